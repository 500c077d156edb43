#pragma once
// The point size picker: items are sizes in points ("%d") in ascending order, each holding the font
// height it stands for on the screen (negative: a character height).
#include "platform/ui/controls/CListBox.h"

class CODSizeListBox : public CListBox {
    DECLARE_DYNAMIC(CODSizeListBox)

public:
    // For -1 the current item; without one the item whose text is the list's window text, else the
    // window text read as a size in points, else the first item. 0 in an empty list.
    int GetHeight(int nIndex = -1) const;
    // nHeight 0: the height of the points on the screen. The index of the new item; -1 when an item of
    // that height is listed already.
    int AddSize(int nPoints, int nHeight = 0);
    // A height (positive: a cell height) added with its size in points.
    int AddHeight(int nHeight);
};
