/*
 * Wraps the edit control's messages in typed methods: each call becomes a message to the window,
 * which holds the text, selection, limit and undo state, so nothing is cached here and the window
 * must exist first.
 */
#include "platform/ui/CEdit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, WPARAM(nStartChar), LPARAM(nEndChar));
    // Sent after the selection is set, so that the view scrolls to the new caret position.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The control writes both ends through these pointers; starting at 0 gives an empty selection
    // at the start if it writes nothing.
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    nStartChar = int(start);
    nEndChar = int(end);
}

// Passes no addresses, so both ends must fit in the one returned DWORD; use the two-argument form
// for long texts.
DWORD CEdit::GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, WPARAM(bCanUndo), LPARAM(lpszNewText));
}

void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }

UINT CEdit::GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }

void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // Both margins travel in one value, 16 bits each: left 4 and right 6 give 0x00060004.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(nLeft, nRight));
}

DWORD CEdit::GetMargins() const { return DWORD(SendMessage(EM_GETMARGINS)); }

BOOL CEdit::FmtLines(BOOL bAddEOL) { return BOOL(SendMessage(EM_FMTLINES, WPARAM(bAddEOL))); }

int CEdit::GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }

BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(bReadOnly))); }

BOOL CEdit::GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }

void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, WPARAM(bModified)); }

BOOL CEdit::CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }

BOOL CEdit::Undo() { return BOOL(SendMessage(EM_UNDO)); }

void CEdit::Cut() { SendMessage(WM_CUT); }

void CEdit::Copy() { SendMessage(WM_COPY); }

void CEdit::Paste() { SendMessage(WM_PASTE); }

void CEdit::Clear() { SendMessage(WM_CLEAR); }
