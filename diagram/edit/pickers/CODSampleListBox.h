#pragma once
// The owner-drawn lists whose items show a sample of what they stand for beside their text (hatches,
// pen styles, pen widths). Each item's value is its item data. The background, selection, focus and
// text of an item are drawn here; the sample by the list.
#include "platform/ui/controls/CListBox.h"

class CDC;

class CODSampleListBox : public CListBox {
    DECLARE_DYNAMIC(CODSampleListBox)

public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The value of the selected item, or nDefault when none is.
    int GetSelectedValue(int nDefault) const;
    // Selects the first item of the value, or clears the selection when none has it.
    void SelectValue(int nValue);
    // Stores the text height of the list's font (of its device context's own font when it has none).
    void StoreTextHeight();
    void AddItem(LPCTSTR lpszText, int nValue);
    // Where an item's text starts, for items h pixels high.
    virtual int GetTextLeft(int h) const = 0;
    virtual void DrawSample(CDC* pDC, const CRect& rcItem, int nValue) = 0;

    int m_nTextHeight = 0;
};
