#pragma once
// The pen style picker: solid, dashed, dotted, dash-dot and dash-dot-dot, each with a sample line in
// the sample colour.
#include "diagram/edit/pickers/CODSampleListBox.h"

class CODLineStyleLB : public CODSampleListBox {
    DECLARE_DYNAMIC(CODLineStyleLB)

public:
    void AddItems();
    // PS_SOLID (0) when nothing is selected.
    int GetStyle() const { return GetSelectedValue(0); }
    void SelectStyle(int nStyle) { SelectValue(nStyle); }
    // Repaints the list.
    void SetColor(COLORREF crColor) { SetSampleColor(crColor); }
    COLORREF GetColor() const { return GetSampleColor(); }

protected:
    void DrawSample(CDC* pDC, const CRect& rcItem, int nValue) override;
};
