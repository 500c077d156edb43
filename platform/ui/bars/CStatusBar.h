#pragma once
// The status bar of a frame: panes given by ids (SetIndicators). ID_SEPARATOR makes the message pane,
// which stretches; any other id is an indicator pane as wide as its string-table text (CAP, NUM ...),
// which shows that text while its command's CCmdUI handler enables it and is blank otherwise. The
// window text is the message pane's text.
#include "platform/ui/AfxRes.h"
#include "platform/ui/bars/CControlBar.h"
#include "platform/ui/bars/CStatusBarCtrl.h"

#include <vector>

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
    DECLARE_MESSAGE_MAP()

public:
    CStatusBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
        UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return int(m_panes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // The control behind the bar (the same window), for its parts.
    CStatusBarCtrl& GetStatusBarCtrl() const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // Sets the parts from the panes' widths (the stretching pane takes what is left) and the texts.
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);

    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int cx = 0;
        CString text;
    };
    std::vector<Pane> m_panes;
    mutable CStatusBarCtrl m_ctrl; // borrows the bar's handle
    using CWnd::Create; // a bar is made with the Create above
    using CWnd::CreateEx;
};
