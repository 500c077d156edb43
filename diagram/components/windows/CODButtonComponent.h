#pragma once
// A push button on the canvas; its clicks reach the view as BN_CLICKED with the control id.
#include "diagram/components/windows/CODControlComponent.h"

class CODButtonComponent : public CODControlComponent {
    DECLARE_SERIAL(CODButtonComponent)

public:
    explicit CODButtonComponent(UINT nControlId = 1);
    // A copy has the control id 1, whatever the source's.
    CODButtonComponent(const CODButtonComponent& src);

    // The "BUTTON" control at the component's bounds.
    BOOL CreateWnd(CWnd* pParentWnd) override;
    CODComponent* Clone() const override;
    // Record: the window component's (the control id is not stored), schema 1.
    void Serialize(CArchive& ar) override;
};
