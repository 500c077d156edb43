/*
 * Keeps a value in each item's data, so lists are searched and read by value and not by position,
 * and paints items in a fixed order: ground, text, then the derived class's sample. Filling a list
 * also measures its font, because the text position depends on that height.
 */
#include "diagram/edit/pickers/CODSampleListBox.h"
#include "diagram/edit/pickers/ODPickerResources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNAMIC(CODSampleListBox, CListBox)

int CODSampleListBox::GetSelectedValue(int nDefault) const
{
    int nIndex = GetCurSel();
    return nIndex == LB_ERR ? nDefault : int(GetItemData(nIndex));
}

void CODSampleListBox::SelectValue(int nValue)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (int(GetItemData(i)) == nValue) {
            SetCurSel(i);
            return;
        }
    }
    SetCurSel(-1);
}

void CODSampleListBox::StoreTextHeight()
{
    CDC* pDC = GetDC();
    if (!pDC)
        return;
    // A fresh device context does not carry the list's font, so it is selected for the measurement
    // and the old one put back before the release.
    CFont* pOld = GetFont() ? pDC->SelectObject(GetFont()) : nullptr;
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    m_nTextHeight = tm.tmHeight;
    if (pOld)
        pDC->SelectObject(pOld);
    ReleaseDC(pDC);
}

void CODSampleListBox::AddItems(const Item* pItems, int nCount)
{
    ODRegisterPickerResources();
    StoreTextHeight();
    for (int i = 0; i < nCount; ++i)
        AddItem(CStringTable::Find(pItems[i].nText), pItems[i].nValue);
}

void CODSampleListBox::SetSampleColor(COLORREF crColor)
{
    m_crSample = crColor;
    Repaint();
}

void CODSampleListBox::Repaint()
{
    // A colour may be set before the window exists, as the CODHatchLB constructor does; then there
    // is nothing to repaint.
    if (m_hWnd)
        Invalidate();
}

void CODSampleListBox::AddItem(LPCTSTR lpszText, int nValue)
{
    int nIndex = AddString(lpszText);
    // The index comes from AddString because a sorted list may not append; its error results are
    // negative.
    if (nIndex >= 0)
        SetItemData(nIndex, DWORD_PTR(nValue));
}

COLORREF CODSampleListBox::DrawItemGround(CDC* pDC, const CRect& rcItem, const CRect& rcMark, UINT nState)
{
    const BOOL bSelected = (nState & ODS_SELECTED) != 0;
    const BOOL bFocused = (nState & ODS_FOCUS) != 0;
    pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_WINDOW));
    if (bSelected) {
        CRect rcSelected = rcMark;
        // The free pixel lets the inverted focus frame fall on the window colour, not on the
        // highlight.
        if (bFocused)
            rcSelected.DeflateRect(1, 1);
        pDC->FillSolidRect(&rcSelected, GetSysColor(COLOR_HIGHLIGHT));
    }
    if (bFocused)
        pDC->DrawFocusRect(&rcMark);
    if (nState & ODS_DISABLED)
        return GetSysColor(COLOR_GRAYTEXT);
    return bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
}

void CODSampleListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Windows sends item -1 to have the focus drawn in an empty list; no text or data exists for
    // it.
    if (int(lpDIS->itemID) < 0)
        return;
    CDC* pDC = lpDIS->hDC;
    CRect rcItem(lpDIS->rcItem);
    int h = rcItem.Height();
    CRect rcClient;
    GetClientRect(&rcClient);
    // Across, the mark and text follow the client area; only top and bottom come from the item.
    CRect rcText(rcClient.left, rcItem.top, rcClient.right, rcItem.bottom);
    COLORREF crOldText = pDC->SetTextColor(DrawItemGround(pDC, rcItem, rcText, lpDIS->itemState));
    // An opaque background mode would paint a box over the highlight behind the letters.
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString strText;
    GetText(int(lpDIS->itemID), strText);
    rcText.left += GetTextLeft(h);
    pDC->DrawText(strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    DrawSample(pDC, rcItem, int(lpDIS->itemData));
}
