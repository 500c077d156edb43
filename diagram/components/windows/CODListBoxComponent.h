#pragma once
// A list box on the canvas.
#include "diagram/components/windows/CODControlComponent.h"

class CODListBoxComponent : public CODControlComponent {
    DECLARE_SERIAL(CODListBoxComponent)

public:
    explicit CODListBoxComponent(UINT nControlId = 1);
    // A copy has the control id 1, whatever the source's.
    CODListBoxComponent(const CODListBoxComponent& src);

    // The "LISTBOX" control at the component's bounds.
    BOOL CreateWnd(CWnd* pParentWnd) override;
    CODComponent* Clone() const override;
    // Record: the window component's (the control id is not stored), schema 1.
    void Serialize(CArchive& ar) override;
};
