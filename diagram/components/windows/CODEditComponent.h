#pragma once
// An edit box on the canvas. Its first text is the button's, "Button".
#include "diagram/components/windows/CODControlComponent.h"

class CODEditComponent : public CODControlComponent {
    DECLARE_SERIAL(CODEditComponent)

public:
    explicit CODEditComponent(UINT nControlId = 1);
    // A copy has the control id 1, whatever the source's.
    CODEditComponent(const CODEditComponent& src);

    // The "EDIT" control at the component's bounds.
    BOOL CreateWnd(CWnd* pParentWnd) override;
    CODComponent* Clone() const override;
    // Record: the window component's (the control id is not stored), schema 1.
    void Serialize(CArchive& ar) override;
};
