/*
 * Wraps the status bar control's SB_* messages in typed calls, packing arguments into wParam and
 * unpacking two-part answers. It keeps no state besides the window handle, so it works equally on
 * a control it created or on a handle lent to it, as CStatusBar does.
 */
#include "platform/ui/bars/CStatusBarCtrl.h"
#include "platform/ui/bars/CommCtrl.h"

#include <string>

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommonControls();
    return CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::SetParts(int nParts, const int* pWidths)
{
    return nParts > 0 && BOOL(SendMessage(SB_SETPARTS, WPARAM(nParts), LPARAM(pWidths)));
}

int CStatusBarCtrl::GetParts(int nParts, int* pParts) const
{
    // With a null pParts the count sent is 0, so nothing is copied and the answer still tells the
    // number of parts.
    return int(SendMessage(SB_GETPARTS, WPARAM(pParts ? std::max(nParts, 0) : 0), LPARAM(pParts)));
}

BOOL CStatusBarCtrl::SetText(LPCTSTR lpszText, int nPane, int nType)
{
    // The low byte is the pane and the high byte the drawing type: pane 2 with 0x0100 gives
    // 0x0102.
    return BOOL(SendMessage(SB_SETTEXT, WPARAM((nPane & 0xFF) | (nType & 0xFF00)), LPARAM(lpszText)));
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const
{
    LRESULT answer = SendMessage(SB_GETTEXTLENGTH, WPARAM(nPane), 0);
    if (pType)
        *pType = HIWORD(answer);
    return LOWORD(answer);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    // One more byte than the length, because SB_GETTEXT also writes the closing zero; the resize
    // below cuts it off again.
    std::string text(size_t(GetTextLength(nPane)) + 1, '\0');
    LRESULT answer = SendMessage(SB_GETTEXT, WPARAM(nPane), LPARAM(text.data()));
    if (pType)
        *pType = HIWORD(answer);
    text.resize(LOWORD(answer));
    return CString(text);
}

BOOL CStatusBarCtrl::GetRect(int nPane, LPRECT lpRect) const
{
    return BOOL(SendMessage(SB_GETRECT, WPARAM(nPane), LPARAM(lpRect)));
}

BOOL CStatusBarCtrl::GetBorders(int& nHorz, int& nVert, int& nSpacing) const
{
    // Zeroed first, so the results are 0 when the message fills in nothing.
    int borders[3] = {};
    BOOL ok = BOOL(SendMessage(SB_GETBORDERS, 0, LPARAM(borders)));
    nHorz = borders[0];
    nVert = borders[1];
    nSpacing = borders[2];
    return ok;
}

void CStatusBarCtrl::SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, WPARAM(nMin)); }
