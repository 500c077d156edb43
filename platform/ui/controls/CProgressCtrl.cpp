/*
 * Drives the bar through PBM_ messages; range, position and step live in the window.
 */
#include "platform/ui/controls/CProgressCtrl.h"
#include "platform/ui/controls/CommCtrl.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The lower limit goes in the low word and the upper in the high word, 16 bits each; SetRange32
// sends whole ints.
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }

void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper)); }

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // Zeroed first, so both limits read 0 if the message fills nothing in; TRUE only picks which
    // limit is returned, and that answer is not used.
    PBRANGE range {};
    SendMessage(PBM_GETRANGE, TRUE, LPARAM(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

int CProgressCtrl::SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }

int CProgressCtrl::GetPos() const { return int(SendMessage(PBM_GETPOS)); }

int CProgressCtrl::OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }

int CProgressCtrl::SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }

int CProgressCtrl::StepIt() { return int(SendMessage(PBM_STEPIT)); }
