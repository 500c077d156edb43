#pragma once
// The status bar control: a row of parts, each with a text, given by their right edges.
#include "platform/base/CString.h"
#include "platform/ui/CWnd.h"

class CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)

public:
    CStatusBarCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The right edges of the parts (-1: to the end); at most 256.
    BOOL SetParts(int nParts, const int* pWidths);
    // Copies at most nParts right edges (none when pParts is null); answers the number of parts.
    int GetParts(int nParts, int* pParts) const;
    BOOL SetText(LPCTSTR lpszText, int nPane, int nType);
    CString GetText(int nPane, int* pType = nullptr) const;
    int GetTextLength(int nPane, int* pType = nullptr) const;
    BOOL GetRect(int nPane, LPRECT lpRect) const;
    BOOL GetBorders(int& nHorz, int& nVert, int& nSpacing) const;
    void SetMinHeight(int nMin);

private:
    using CWnd::Create; // a control is made with the Create above
};
