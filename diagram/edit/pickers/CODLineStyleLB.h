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
    void SetColor(COLORREF crColor);
    COLORREF GetColor() const { return m_crColor; }

protected:
    int GetTextLeft(int h) const override { return m_nTextHeight / 4 + 3 * h; }
    void DrawSample(CDC* pDC, const CRect& rcItem, int nValue) override;

private:
    COLORREF m_crColor = 0;
};
