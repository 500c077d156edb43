/*
 * Turns calls into CB_ messages for the window, which holds the items, their data and the
 * selection; this code stores none of it. Answers come back through SendMessage and are cast to
 * the declared type, so an error such as CB_ERR (-1) reaches the caller as a plain return value.
 * In the other direction, owner-draw requests arrive at OnChildNotify, which passes them to the
 * virtual methods.
 */
#include "platform/ui/controls/CComboBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return int(SendMessage(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }

int CComboBox::SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return int(SendMessage(CB_GETLBTEXT, WPARAM(nIndex), LPARAM(lpszText)));
}

// Measures first, because CB_GETLBTEXT is not told the size of the buffer; a failed length, below
// zero, leaves rString empty.
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int length = GetLBTextLen(nIndex);
    if (length < 0) {
        rString.Empty();
        return;
    }
    // Room for the text, its terminator and one DWORD_PTR: in Win32 an owner-drawn combo box
    // without CBS_HASSTRINGS copies the item data instead of text. On a 64-bit build a length of 5
    // gives 5 + 8 + 1 = 14 bytes.
    std::string text(size_t(length) + sizeof(DWORD_PTR) + 1, '\0');
    GetLBText(nIndex, text.data());
    // c_str() ends at the first zero byte, which drops the spare room.
    rString = CString(text.c_str());
}

int CComboBox::GetLBTextLen(int nIndex) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(nIndex))); }

int CComboBox::AddString(LPCTSTR lpszString) { return int(SendMessage(CB_ADDSTRING, 0, LPARAM(lpszString))); }

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), LPARAM(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return int(SendMessage(CB_FINDSTRING, WPARAM(nStartAfter), LPARAM(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), LPARAM(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return int(SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), LPARAM(lpszString)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(nIndex))); }

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
}

// CB_ERR (-1) turns into a pointer with all bits set, so a null test does not detect a bad index.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }

int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, DWORD_PTR(pData)); }

int CComboBox::GetItemHeight(int nIndex) const { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(nIndex))); }

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(nIndex), LPARAM(cyItemHeight)));
}

BOOL CComboBox::LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }

DWORD CComboBox::GetEditSel() const { return DWORD(SendMessage(CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Start goes in the low word and end in the high word, 16 bits each; an end of -1 travels as
    // 0xFFFF.
    return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}

void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, WPARAM(bShowIt)); }

BOOL CComboBox::GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { }

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { }

// Ranks any two items equal, so a sorted owner-drawn combo box needs an override to get an order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) { }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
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
        // The order travels through pResult, as the return value only says that the message was
        // handled.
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
