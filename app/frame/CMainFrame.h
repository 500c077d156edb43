#pragma once
// The program's main window: the chart windows inside it, ten tool bars and the status bar, each with a
// visibility switch kept in the profile ("ToolBar"), the bar layout ("KLDBarState"), the window's
// placement ("Settings") and the full-screen view. While a command file runs it takes no commands and
// refuses to close.
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/bars/CToolBar.h"
#include "platform/ui/frames/CFullScreenView.h"
#include "platform/ui/frames/CMDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    CMainFrame() = default;

    static constexpr int kToolBarCount = 10;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The stored placement when its normal rectangle meets the screen; otherwise the show command.
    void RestorePlacement(int nCmdShow);
    void SavePlacement();

    CToolBar* GetToolBar(int nIndex) { return &m_toolBars[nIndex]; }
    CStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    BOOL IsAllOff() const { return m_bAllOff; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnToggleBar(UINT nID);
    void OnUpdateBar(CCmdUI* pCmdUI);
    void OnAllOn();
    void OnAllOff();
    void OnFullScreen();

private:
    BOOL CreateToolBars();
    void DockToolBars();
    // The bar of a menu command (a tool bar or the status bar), or null.
    CControlBar* BarOfCommand(UINT nID, BOOL** ppVisible);
    void ShowAllBars(BOOL bShow);
    void ReadVisibility();
    void WriteVisibility();

    CStatusBar m_wndStatusBar;
    CToolBar m_toolBars[kToolBarCount];
    CFullScreenView m_fullScreen;
    BOOL m_bVisible[kToolBarCount] = { };
    BOOL m_bStatusBarVisible = TRUE;
    BOOL m_bAllOff = FALSE;
};
