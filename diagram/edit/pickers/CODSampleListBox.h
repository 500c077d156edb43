#pragma once
// The owner-drawn lists whose items show a sample of what they stand for beside their text (hatches,
// pen styles, pen widths). Each item's value is its item data. The background, selection, focus and
// text of an item are drawn here; the sample by the list.
#include "platform/ui/controls/CListBox.h"

class CDC;

class CODSampleListBox : public CListBox {
    DECLARE_DYNAMIC(CODSampleListBox)

public:
    // An item's text (a string resource) and value.
    struct Item {
        UINT nText;
        int nValue;
    };

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The ground of an owner-drawn item in its state (ODS_): rcItem in the window colour, rcMark in the
    // highlight colour when selected (inset by a pixel when focused) and framed by the focus rectangle
    // when focused. Answers the colour its text takes: grey when disabled, the highlight text colour
    // when selected, else the window text colour.
    static COLORREF DrawItemGround(CDC* pDC, const CRect& rcItem, const CRect& rcMark, UINT nState);

protected:
    // The text height stored, then the items added in order.
    void AddItems(const Item* pItems, int nCount);
    // The value of the selected item, or nDefault when none is.
    int GetSelectedValue(int nDefault) const;
    // Selects the first item of the value, or clears the selection when none has it.
    void SelectValue(int nValue);
    // Stores the text height of the list's font (of its device context's own font when it has none).
    void StoreTextHeight();
    void AddItem(LPCTSTR lpszText, int nValue);
    // The colour the samples are drawn in; a change repaints the list.
    void SetSampleColor(COLORREF crColor);
    COLORREF GetSampleColor() const { return m_crSample; }
    void Repaint();
    // Where an item's text starts, for items h pixels high: after a sample three heights long.
    virtual int GetTextLeft(int h) const { return m_nTextHeight / 4 + 3 * h; }
    virtual void DrawSample(CDC* pDC, const CRect& rcItem, int nValue) = 0;

    int m_nTextHeight = 0;

private:
    COLORREF m_crSample = 0;
};
