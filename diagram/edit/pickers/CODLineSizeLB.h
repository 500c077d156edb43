#pragma once
// The pen width picker: "0 Point (1 Pixel)" and 1 to 8 points, each with a sample line of that width
// on the screen in the sample colour.
#include "diagram/edit/pickers/CODSampleListBox.h"

class CODLineSizeLB : public CODSampleListBox {
    DECLARE_DYNAMIC(CODLineSizeLB)

public:
    void AddItems();
    // 1 point when nothing is selected.
    int GetWidth() const { return GetSelectedValue(1); }
    void SelectWidth(int nPoints) { SelectValue(nPoints); }
    // Repaints the list.
    void SetColor(COLORREF crColor) { SetSampleColor(crColor); }
    COLORREF GetColor() const { return GetSampleColor(); }

protected:
    void DrawSample(CDC* pDC, const CRect& rcItem, int nValue) override;
};
