// The dialog side of a window object: its items by id, data exchange and centring.
#include "platform/base/CException.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/dialogs/CDataExchange.h"
#include "platform/ui/user/WindowHandle.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

// Picks the window a modal dialog holds, moves values between controls and members, reaches child
// controls by id and centres a top-level window. The item functions pass this window's handle and
// a control id to the window functions, so they keep no state here. UpdateData does share state:
// it puts its window in the static behind LockoutNotifyWindow, and OnCommand and OnNotify compare
// their own window with it to drop notifications.
CWnd* CWnd::GetSafeOwner(CWnd* pParent)
{
    if (pParent && pParent->m_hWnd)
        return pParent->GetTopLevelParent();
    if (HWND active = ::GetActiveWindow())
        return FromHandle(active);
    CWnd* pMain = AfxGetMainWnd();
    return pMain && pMain->m_hWnd ? pMain->GetTopLevelParent() : nullptr;
}

HWND& CWnd::LockoutNotifyWindow()
{
    static HWND window = nullptr;
    return window;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // The earlier value is put back afterwards, so an UpdateData run from inside another window's
    // exchange does not end that window's lockout early.
    HWND previous = LockoutNotifyWindow();
    LockoutNotifyWindow() = m_hWnd;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        // Reached only when the whole exchange ran; a CUserException thrown midway leaves ok
        // FALSE.
        ok = TRUE;
    } catch (CUserException&) {
        // the user has been told what was wrong
    }
    LockoutNotifyWindow() = previous;
    return ok;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return int(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so an id without a control gives an empty string and length 0, not the
    // caller's old text.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // Both ends are included and the lowest checked id wins: for 100 to 102 with 101 checked the
    // answer is 101.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // A child window's position counts from its parent, while the sums below are in screen
    // coordinates.
    if (!m_hWnd || (GetStyle() & WS_CHILD))
        return;
    CRect area;
    HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or destroyed owner is no use as a centre, so the primary screen's free area takes
    // its place.
    if (IsLiveWindow(owner) && ::IsWindowVisible(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // QRect::right() is left + width - 1, so the exclusive right and bottom edges are worked
        // out from the size.
        area = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    CRect mine;
    GetWindowRect(&mine);
    // An area from 100 to 900 and a window 300 wide give 100 + (800 - 300) / 2 = 350.
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
