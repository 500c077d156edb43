/*
 * Passes range, position, number base and buddy window to the up-down control as UDM_ messages.
 * The plain range and position calls work in 16-bit halves, while the 32 variants carry whole
 * ints, so values outside -32768 to 32767 need the latter.
 */
#include "platform/ui/controls/CSpinButtonCtrl.h"
#include "platform/ui/controls/CommCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The upper limit goes in the low word and the lower in the high word: SetRange(-5, 100) sends
// 0xFFFB0064.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD range = DWORD(SendMessage(UDM_GETRANGE));
    // The cast to short restores the sign: 0xFFFB becomes -5, not 65531.
    lower = short(HIWORD(range));
    upper = short(LOWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    SendMessage(UDM_GETRANGE32, WPARAM(&lower), LPARAM(&upper));
}

int CSpinButtonCtrl::SetPos(int nPos) { return short(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)))); }

int CSpinButtonCtrl::SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, LPARAM(nPos))); }

int CSpinButtonCtrl::GetPos() const { return int(SendMessage(UDM_GETPOS)); }

int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const { return int(SendMessage(UDM_GETPOS32, 0, LPARAM(lpbError))); }

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // A null pWndBuddy goes out as a null handle; the handle that comes back is mapped to a CWnd.
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, WPARAM(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

int CSpinButtonCtrl::SetBase(int nBase) { return int(SendMessage(UDM_SETBASE, WPARAM(nBase))); }

UINT CSpinButtonCtrl::GetBase() const { return UINT(SendMessage(UDM_GETBASE)); }
