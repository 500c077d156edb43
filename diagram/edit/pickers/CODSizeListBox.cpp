/*
 * Lists point sizes as text with the font height as item data, and turns a selection or typed text
 * back into a height. Insertion keeps the sizes in order, so no list sorting is needed.
 */
#include "diagram/edit/pickers/CODSizeListBox.h"
#include "diagram/geometry/ODGeometry.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CODSizeListBox, CListBox)

namespace {

// a * b / c rounded, halves away from zero.
int Scaled(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

// At 96 pixels an inch, 12 points give 96 * 12 / 72 = 16, so -16.
int HeightOfPoints(int nPoints) { return -Scaled(kScreenPixelsPerInch, nPoints, 72); }

} // namespace

int CODSizeListBox::GetHeight(int nIndex) const
{
    if (nIndex == -1) {
        nIndex = GetCurSel();
        if (nIndex == LB_ERR) {
            CString strText;
            GetWindowText(strText);
            // Text that matches an item yields that item's stored height, which may differ from
            // the one computed from its points.
            nIndex = strText.IsEmpty() ? LB_ERR : FindStringExact(-1, strText);
            // A size no item offers is drawn at that size.
            int nPoints = nIndex == LB_ERR ? std::atoi(strText) : 0;
            if (nPoints > 0)
                return HeightOfPoints(nPoints);
        }
        if (nIndex == LB_ERR)
            nIndex = 0;
    }
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return int(GetItemData(nIndex));
}

int CODSizeListBox::AddSize(int nPoints, int nHeight)
{
    if (nHeight == 0)
        nHeight = HeightOfPoints(nPoints);
    int nAt = GetCount();
    for (int i = 0; i < GetCount(); ++i) {
        int b = int(GetItemData(i));
        if (b == nHeight)
            return -1;
        // Character heights are negative: a larger size has the smaller height.
        if (nHeight <= 0 ? nHeight > b : nHeight < b) {
            // The new size goes before the first larger one: -16 is inserted ahead of -19, since
            // -16 > -19.
            nAt = i;
            break;
        }
    }
    CString strText;
    strText.Format("%d", nPoints);
    int nIndex = InsertString(nAt, strText);
    if (nIndex >= 0)
        SetItemData(nIndex, DWORD_PTR(nHeight));
    return nIndex;
}

// At 96 pixels an inch, a height of 16 is listed as 12 and keeps 16 as its data.
int CODSizeListBox::AddHeight(int nHeight) { return AddSize(Scaled(nHeight, 72, kScreenPixelsPerInch), nHeight); }
