#pragma once
// The hatch picker: "No Hatch" (255, a solid fill) and the six hatch styles, each with a swatch of the
// brush in the foreground colour over the background colour (over nothing while the background is
// transparent).
#include "diagram/edit/pickers/CODSampleListBox.h"

class CODHatchLB : public CODSampleListBox {
    DECLARE_DYNAMIC(CODHatchLB)

public:
    enum { kNoHatch = 255 };

    CODHatchLB() { SetSampleColor(0xC00000); }
    void AddItems();
    // 255 when nothing is selected.
    int GetHatch() const { return GetSelectedValue(kNoHatch); }
    void SelectHatch(int nHatch) { SelectValue(nHatch); }
    // Each repaints the whole list.
    void SetForeColor(COLORREF crColor) { SetSampleColor(crColor); }
    void SetBackColor(COLORREF crColor);
    void SetTransparent(BOOL bTransparent);
    COLORREF GetForeColor() const { return GetSampleColor(); }
    COLORREF GetBackColor() const { return m_crBack; }
    BOOL GetTransparent() const { return m_bTransparent; }

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    int GetTextLeft(int h) const override { return h + (h - m_nTextHeight) / 4; }
    void DrawSample(CDC* pDC, const CRect& rcItem, int nValue) override;

private:
    BOOL m_bTransparent = FALSE;
    COLORREF m_crBack = 0xFFFFFF;
};
