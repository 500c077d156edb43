#pragma once
// The edit control (window class "EDIT"). Its text is UTF-8 with CR LF line breaks, and positions
// count bytes of it. The text read back is the text typed: soft line breaks of a wrapping multi-line
// edit never appear in it, whatever FmtLines asked for. Changes reach the parent as EN_CHANGE in
// WM_COMMAND; the parent chooses the colours by answering WM_CTLCOLOREDIT (ON_WM_CTLCOLOR).
#include "platform/ui/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    CEdit() = default;
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // start -1 removes the selection; (0, -1) selects everything.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // Bytes the user may type; 0 for the largest limit.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax) { LimitText(int(nMax)); }
    UINT GetLimitText() const;
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    BOOL FmtLines(BOOL bAddEOL);
    int GetLineCount() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
};
