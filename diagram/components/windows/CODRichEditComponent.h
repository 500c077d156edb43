#pragma once
// A rich-text edit box on the canvas. Creating it first loads the rich-edit library ("Riched20.dll"),
// which the platform has built in.
#include "diagram/components/windows/CODControlComponent.h"

class CODRichEditComponent : public CODControlComponent {
    DECLARE_SERIAL(CODRichEditComponent)

public:
    explicit CODRichEditComponent(UINT nControlId = 1);
    // A copy has the control id 1, whatever the source's.
    CODRichEditComponent(const CODRichEditComponent& src);

    // FALSE, nothing changed, when the rich-edit library cannot be loaded.
    BOOL Create(const CRect& rc) override;
    // The "RichEdit20A" control at the component's bounds.
    BOOL CreateWnd(CWnd* pParentWnd) override;
    CODComponent* Clone() const override;
    // Record: the window component's (the control id is not stored), schema 1.
    void Serialize(CArchive& ar) override;
};
