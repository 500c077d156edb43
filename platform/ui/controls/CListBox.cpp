/*
 * Wraps a list window in typed calls: arguments are packed into LB_ messages and the window's
 * answer is cast back. Items, selection, caret and scroll position stay in the window, so an index
 * held by a caller goes stale once an item before it is inserted or deleted. Owner-draw messages
 * take the opposite path, from the parent into OnChildNotify and on to the virtual methods that a
 * derived class overrides.
 */
#include "platform/ui/controls/CListBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return int(SendMessage(LB_GETCOUNT)); }

int CListBox::GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }

int CListBox::SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }

int CListBox::GetSel(int nIndex) const { return int(SendMessage(LB_GETSEL, WPARAM(nIndex))); }

// The flag goes in wParam and the index in lParam, the other way round from SetItemData and
// SetCaretIndex.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return int(SendMessage(LB_SETSEL, WPARAM(bSelect), nIndex)); }

int CListBox::GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }

// rgIndex needs room for nMaxItems ints; GetSelCount tells how many to provide.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return int(SendMessage(LB_GETSELITEMS, WPARAM(nMaxItems), LPARAM(rgIndex)));
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return int(SendMessage(LB_GETTEXT, WPARAM(nIndex), LPARAM(lpszBuffer)));
}

// Fills rString by way of the buffer overload; an index that the list rejects gives a negative
// length and so an empty string, with no other sign of the error.
void CListBox::GetText(int nIndex, CString& rString) const
{
    int length = GetTextLen(nIndex);
    if (length < 0) {
        rString.Empty();
        return;
    }
    // The extra DWORD_PTR covers an owner-drawn list without LBS_HASSTRINGS, where Win32 copies
    // the item data rather than text. A length of 3 makes 3 + 8 + 1 = 12 bytes on a 64-bit build.
    std::string text(size_t(length) + sizeof(DWORD_PTR) + 1, '\0');
    GetText(nIndex, text.data());
    rString = CString(text.c_str());
}

int CListBox::GetTextLen(int nIndex) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(nIndex))); }

int CListBox::AddString(LPCTSTR lpszItem) { return int(SendMessage(LB_ADDSTRING, 0, LPARAM(lpszItem))); }

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return int(SendMessage(LB_INSERTSTRING, WPARAM(nIndex), LPARAM(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) { return int(SendMessage(LB_DELETESTRING, nIndex)); }

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return int(SendMessage(LB_FINDSTRING, WPARAM(nStartAfter), LPARAM(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(nIndexStart), LPARAM(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), LPARAM(lpszItem)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(nIndex))); }

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return int(SendMessage(LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
}

// LB_ERR (-1) comes out as a non-null pointer, so check the index before using the result.
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }

int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, DWORD_PTR(pData)); }

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return int(SendMessage(LB_GETITEMRECT, WPARAM(nIndex), LPARAM(lpRect)));
}

int CListBox::GetItemHeight(int nIndex) const { return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(nIndex))); }

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height travels in the low word and has to fit 16 bits: 65556 would arrive as 20.
    return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }

int CListBox::SetTopIndex(int nIndex) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(nIndex))); }

int CListBox::GetCaretIndex() const { return int(SendMessage(LB_GETCARETINDEX)); }

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return int(SendMessage(LB_SETCARETINDEX, WPARAM(nIndex), MAKELPARAM(bScroll, 0)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) { }

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { }

// An override answers a negative number, zero or a positive one as the first item sorts before,
// with or after the second.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

// Frees nothing: a derived class that stores pointers it owns with SetItemDataPtr releases them in
// its override.
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) { }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMPAREITEM: {
        int order = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        // Without a place for the result the comparison still runs, but its order is dropped.
        if (pResult)
            *pResult = order;
        return TRUE;
    }
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
}
