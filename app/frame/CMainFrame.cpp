/*
 * Builds the main window's bars, shows and hides them on command, and carries their state and the
 * window's placement from one session to the next. OnCreate makes and docks the bars in a default
 * layout, then applies the stored one; OnClose writes everything back. The tables below drive
 * this: one index selects a bar's entry, its CToolBar and its visibility switch. While a command
 * file runs, OnCmdMsg swallows commands and OnClose does nothing.
 */
#include "app/frame/CMainFrame.h"
#include "app/frame/CKelApp.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/bars/CommCtrl.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/frames/WindowPlacement.h"
#include "resources/KelResource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
#define KEL_BAR_COMMAND(id) ON_COMMAND_RANGE(id, id, OnToggleBar) ON_UPDATE_COMMAND_UI_RANGE(id, id, OnUpdateBar)
KEL_BAR_COMMAND(ID_VIEW_TOOLBAR)
KEL_BAR_COMMAND(ID_VIEW_ZOOMPAN_BAR)
KEL_BAR_COMMAND(ID_VIEW_SYMBOLS_BAR)
KEL_BAR_COMMAND(ID_VIEW_DRAWING_BAR)
KEL_BAR_COMMAND(ID_VIEW_ALIGN_BAR)
KEL_BAR_COMMAND(ID_VIEW_NUDGE_BAR)
KEL_BAR_COMMAND(ID_VIEW_ROTATE_BAR)
KEL_BAR_COMMAND(ID_VIEW_STRUCTURE_BAR)
KEL_BAR_COMMAND(ID_VIEW_LAYOUT_BAR)
KEL_BAR_COMMAND(ID_VIEW_CANVAS_BAR)
KEL_BAR_COMMAND(ID_VIEW_STATUS_BAR)
ON_COMMAND(ID_VIEW_ALL_ON, OnAllOn)
ON_COMMAND(ID_VIEW_ALL_OFF, OnAllOff)
ON_COMMAND(ID_VIEW_FULLSCREEN, OnFullScreen)
ON_COMMAND(ID_HELP_FINDER, CMDIFrameWnd::OnHelpFinder)
ON_COMMAND(ID_HELP, CMDIFrameWnd::OnHelp)
ON_COMMAND(ID_CONTEXT_HELP, CMDIFrameWnd::OnContextHelp)
END_MESSAGE_MAP()

namespace {

// One row per tool bar. Its index is also the bar's index in m_toolBars and m_bVisible, so
// creation, commands and profile all follow from the same row.
struct ToolBarEntry {
    UINT titleString;
    UINT controlId;
    UINT resource;
    UINT command; // the View menu's command that shows and hides it
    // Name of the value in the profile's "ToolBar" section; under a changed name the stored switch
    // is no longer found and the bar counts as visible.
    const char* profileValue;
};

// In the order the bars are made.
const ToolBarEntry kToolBars[CMainFrame::kToolBarCount] = {
    { IDS_TITLE_STANDARD, AFX_IDW_TOOLBAR, IDR_MAINFRAME, ID_VIEW_TOOLBAR, "ToolBarVisible" },
    { IDS_TITLE_ZOOMPAN, IDR_ZOOMPAN, IDR_ZOOMPAN, ID_VIEW_ZOOMPAN_BAR, "ZoomBarVisible" },
    { IDR_SYMBOLS, IDR_SYMBOLS, IDR_SYMBOLS, ID_VIEW_SYMBOLS_BAR, "GeneBarVisible" },
    { IDS_TITLE_DRAWING, IDW_DRAWING, IDR_DRAWING, ID_VIEW_DRAWING_BAR, "DrawingBarVisible" },
    { IDS_TITLE_ALIGN, IDR_ALIGN, IDR_ALIGN, ID_VIEW_ALIGN_BAR, "AlignBarVisible" },
    { IDS_TITLE_NUDGE, IDR_NUDGE, IDR_NUDGE, ID_VIEW_NUDGE_BAR, "NudgeBarVisible" },
    { IDS_TITLE_ROTATE, IDR_ROTATE, IDR_ROTATE, ID_VIEW_ROTATE_BAR, "RotateBarVisible" },
    { IDS_TITLE_STRUCTURE, IDR_STRUCTURE, IDR_STRUCTURE, ID_VIEW_STRUCTURE_BAR, "StructureBarVisible" },
    { IDS_TITLE_DISTRIBUTION, IDR_LAYOUT, IDR_LAYOUT, ID_VIEW_LAYOUT_BAR, "LayoutBarVisible" },
    { IDS_TITLE_CANVAS, IDR_CANVAS, IDR_CANVAS, ID_VIEW_CANVAS_BAR, "CanvasBarVisible" },
};
// Names for the rows of kToolBars, used by DockToolBars. The order must match the table, or the
// wrong bars are docked.
enum { kStandard, kZoomPan, kSymbols, kDrawing, kAlign, kNudge, kRotate, kStructure, kLayout, kCanvas };

const UINT kIndicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };

const char kBarState[] = "KLDBarState";
// RestorePlacement and SavePlacement both address these by index, so their arrays must keep this
// order. Note that left and right come before top and bottom.
const char* const kPlacementValues[] = { "wp.showCmd", "wp.flags", "wp.ptMinPosition.x", "wp.ptMinPosition.y",
    "wp.ptMaxPosition.x", "wp.ptMaxPosition.y", "wp.left", "wp.right", "wp.top", "wp.bottom" };

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1, here and below, makes the creation of the window fail.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The 4 is the number of entries in kIndicators and must change with it.
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    if (!CreateToolBars())
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    // The default docking comes first and LoadBarState last, so a stored layout overrides it and a
    // first start keeps it. ReadVisibility only fills the switches; it shows or hides nothing.
    DockToolBars();
    ReadVisibility();
    LoadBarState(kBarState);
    return 0;
}

BOOL CMainFrame::CreateToolBars()
{
    for (int i = 0; i < kToolBarCount; ++i) {
        CToolBar& bar = m_toolBars[i];
        const ToolBarEntry& entry = kToolBars[i];
        DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
        if (!bar.CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), entry.controlId) || !bar.LoadToolBar(entry.resource))
            return FALSE;
        const char* title = CStringTable::Find(entry.titleString);
        // A title missing from the string table gives an empty caption instead of a null pointer.
        bar.SetWindowText(title ? title : "");
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        bar.EnableDocking(CBRS_ALIGN_ANY);
    }
    return TRUE;
}

// The docking order: each bar of a row after the bar before it.
void CMainFrame::DockToolBars()
{
    // A plain DockControlBar starts a row, and each DockControlBarNextTo needs its neighbour
    // docked already. The rows are standard, zoom, rotate, nudge; then symbols, drawing; then
    // layout, canvas, align, structure.
    DockControlBar(&m_toolBars[kStandard]);
    DockControlBarNextTo(this, &m_toolBars[kZoomPan], &m_toolBars[kStandard]);
    DockControlBarNextTo(this, &m_toolBars[kRotate], &m_toolBars[kZoomPan]);
    DockControlBarNextTo(this, &m_toolBars[kNudge], &m_toolBars[kRotate]);
    DockControlBar(&m_toolBars[kSymbols]);
    DockControlBarNextTo(this, &m_toolBars[kDrawing], &m_toolBars[kSymbols]);
    DockControlBar(&m_toolBars[kLayout]);
    DockControlBarNextTo(this, &m_toolBars[kCanvas], &m_toolBars[kLayout]);
    DockControlBarNextTo(this, &m_toolBars[kAlign], &m_toolBars[kCanvas]);
    DockControlBarNextTo(this, &m_toolBars[kStructure], &m_toolBars[kAlign]);
}

void CMainFrame::ReadVisibility()
{
    CWinApp* pApp = AfxGetApp();
    // With nothing stored yet, each bar counts as visible and m_bAllOff as off.
    for (int i = 0; i < kToolBarCount; ++i)
        m_bVisible[i] = pApp->GetProfileInt("ToolBar", kToolBars[i].profileValue, 1);
    m_bStatusBarVisible = pApp->GetProfileInt("ToolBar", "StatusBarVisible", 1);
    m_bAllOff = pApp->GetProfileInt("ToolBar", "AllOff", 0);
}

void CMainFrame::WriteVisibility()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < kToolBarCount; ++i)
        pApp->WriteProfileInt("ToolBar", kToolBars[i].profileValue, m_bVisible[i] ? 1 : 0);
    pApp->WriteProfileInt("ToolBar", "StatusBarVisible", m_bStatusBarVisible ? 1 : 0);
    pApp->WriteProfileInt("ToolBar", "AllOff", m_bAllOff ? 1 : 0);
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A running command file owns the program: commands are swallowed until it ends.
    CKelApp* pApp = KelApp();
    // A null pHandlerInfo means the command is to be carried out, not just its handler looked up.
    // Lookups and menu updates still pass, and TRUE reports the command as handled.
    if (pApp && pApp->IsRunningCommandFile() && nCode == CN_COMMAND && !pHandlerInfo)
        return TRUE;
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Sets *ppVisible only when a bar is found, so callers must test the result before they use the
// switch.
CControlBar* CMainFrame::BarOfCommand(UINT nID, BOOL** ppVisible)
{
    if (nID == ID_VIEW_STATUS_BAR) {
        *ppVisible = &m_bStatusBarVisible;
        return &m_wndStatusBar;
    }
    for (int i = 0; i < kToolBarCount; ++i)
        if (kToolBars[i].command == nID) {
            *ppVisible = &m_bVisible[i];
            return &m_toolBars[i];
        }
    return nullptr;
}

void CMainFrame::OnToggleBar(UINT nID)
{
    BOOL* pVisible = nullptr;
    CControlBar* pBar = BarOfCommand(nID, &pVisible);
    if (!pBar)
        return;
    // Goes by the window itself, not the stored switch, so a bar that was closed in some other way
    // is shown again by the first command.
    BOOL bShow = !pBar->IsWindowVisible();
    ShowControlBar(pBar, bShow, FALSE);
    *pVisible = bShow;
}

void CMainFrame::OnUpdateBar(CCmdUI* pCmdUI)
{
    // Besides setting the check mark, this copies the bar's real state into its switch, so
    // WriteVisibility also stores a change not made through OnToggleBar.
    BOOL* pVisible = nullptr;
    CControlBar* pBar = BarOfCommand(pCmdUI->m_nID, &pVisible);
    if (!pBar) {
        pCmdUI->Enable(FALSE);
        return;
    }
    *pVisible = pBar->IsWindowVisible();
    pCmdUI->SetCheck(*pVisible ? 1 : 0);
}

void CMainFrame::ShowAllBars(BOOL bShow)
{
    for (int i = 0; i < kToolBarCount; ++i) {
        ShowControlBar(&m_toolBars[i], bShow, FALSE);
        m_bVisible[i] = bShow;
    }
    ShowControlBar(&m_wndStatusBar, bShow, FALSE);
    m_bStatusBarVisible = bShow;
    // Only this method and ReadVisibility set the flag; toggling a single bar later leaves it as
    // it was.
    m_bAllOff = !bShow;
}

void CMainFrame::OnAllOn() { ShowAllBars(TRUE); }

void CMainFrame::OnAllOff() { ShowAllBars(FALSE); }

void CMainFrame::OnFullScreen()
{
    // The same command enters and leaves the full screen, as the new mode is the opposite of the
    // present one.
    m_fullScreen.SetFSMode(this, !m_fullScreen.GetFSMode(), "Close Full Screen", 3, ID_VIEW_FULLSCREEN);
}

void CMainFrame::RestorePlacement(int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    int values[10];
    for (int i = 0; i < 10; ++i)
        values[i] = int(pApp->GetProfileInt("Settings", kPlacementValues[i], 0));
    WINDOWPLACEMENT wp {};
    wp.length = sizeof(wp);
    wp.showCmd = UINT(values[0]);
    wp.flags = UINT(values[1]);
    wp.ptMinPosition = CPoint(values[2], values[3]);
    wp.ptMaxPosition = CPoint(values[4], values[5]);
    // CRect takes left, top, right, bottom, while the stored order is left, right, top, bottom;
    // hence 6, 8, 7, 9.
    wp.rcNormalPosition = CRect(values[6], values[8], values[7], values[9]);
    CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CRect common;
    // With nothing stored the rectangle is empty and meets nothing, so the show command is used.
    // The same happens to a window last at 2000 to 2800 across when the screen is now 1920 wide.
    if (common.IntersectRect(&screen, &wp.rcNormalPosition))
        SetWindowPlacement(&wp);
    else
        ShowWindow(nCmdShow);
}

void CMainFrame::SavePlacement()
{
    WINDOWPLACEMENT wp {};
    wp.length = sizeof(wp);
    // A minimised window stores nothing: the earlier values stay, and the next start does not come
    // up minimised.
    if (!GetWindowPlacement(&wp) || wp.showCmd == SW_SHOWMINIMIZED)
        return;
    const int values[10] = { int(wp.showCmd), int(wp.flags), int(wp.ptMinPosition.x), int(wp.ptMinPosition.y),
        int(wp.ptMaxPosition.x), int(wp.ptMaxPosition.y), int(wp.rcNormalPosition.left),
        int(wp.rcNormalPosition.right), int(wp.rcNormalPosition.top), int(wp.rcNormalPosition.bottom) };
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < 10; ++i)
        pApp->WriteProfileInt("Settings", kPlacementValues[i], values[i]);
}

void CMainFrame::OnClose()
{
    CKelApp* pApp = KelApp();
    if (pApp && pApp->IsRunningCommandFile())
        return;
    // Full screen is left before anything is saved, so that its temporary window size and bars are
    // not stored as the normal ones.
    if (m_fullScreen.GetFSMode())
        m_fullScreen.SetFSMode(this, FALSE);
    SavePlacement();
    WriteVisibility();
    SaveBarState(kBarState);
    // Comes last, because the base class may destroy the window and its bars, whose state the
    // calls above still read.
    CMDIFrameWnd::OnClose();
}
