// A frame's control bars: taking them in, docking and floating tool bars, showing and hiding bars,
// and keeping their places in the profile.
#include "platform/ui/AfxRes.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/bars/BarWindowClasses.h"
#include "platform/ui/bars/CControlBar.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/ui/user/WindowHandle.h"

#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

namespace {

// With several alignment bits set, the first in the order top, bottom, left, right wins. With none
// the result is NoToolBarArea, which AddControlBar turns into the top side and DockControlBar
// takes as a reason to do nothing.
Qt::ToolBarArea AreaOfAlignment(DWORD align)
{
    if (align & CBRS_ALIGN_TOP)
        return Qt::TopToolBarArea;
    if (align & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (align & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (align & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::NoToolBarArea;
}

// Zero for any other id; DockControlBar then picks a side as if none had been named.
DWORD AlignmentOfDockBar(UINT nDockBarID)
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        return 0;
    }
}

// The tool bars docked on a side of the frame, the bar itself left out.
std::vector<QToolBar*> DockedOn(QMainWindow* frame, Qt::ToolBarArea area, const QToolBar* except)
{
    std::vector<QToolBar*> bars;
    // A floating bar stays a direct child of the frame, so isWindow is what keeps it out of the
    // docked ones.
    for (QToolBar* bar : frame->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (bar != except && !bar->isWindow() && frame->toolBarArea(bar) == area)
            bars.push_back(bar);
    return bars;
}

// The profile's sections of a saved bar state.
CString SummarySection(LPCTSTR name) { return CString(name) + "-Summary"; }

CString BarSection(LPCTSTR name, int index)
{
    CString section;
    section.Format("%s-Bar%d", name, index);
    return section;
}

} // namespace

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
    QMainWindow* frame = GetMainWindowWidget();
    if (!frame)
        return;
    if (QStatusBar* status = StatusBarWidget(pBar->m_hWnd)) {
        frame->setStatusBar(status);
    } else if (QToolBar* bar = ToolBarWidget(pBar->m_hWnd)) {
        Qt::ToolBarArea area = AreaOfAlignment(pBar->m_dwStyle);
        area = area == Qt::NoToolBarArea ? Qt::TopToolBarArea : area;
        // Taken from the window style and applied again after addToolBar, so that placing the bar
        // does not decide whether it shows.
        bool visible = pBar->GetStyle() & WS_VISIBLE;
        if (!DockedOn(frame, area, bar).empty())
            frame->addToolBarBreak(area);
        frame->addToolBar(area, bar);
        bar->setVisible(visible);
    }
    RecalcLayout();
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    // Only the list entry goes: the bar and its widget are left alone.
    m_listControlBars.erase(
        std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar), m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* bar : m_listControlBars)
        if (UINT(bar->GetDlgCtrlID()) == nID)
            return bar;
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    QMainWindow* frame = GetMainWindowWidget();
    QToolBar* bar = pBar ? ToolBarWidget(pBar->m_hWnd) : nullptr;
    if (!frame || !bar)
        return;
    DWORD allowed = pBar->m_dwDockStyle & m_dwDockStyle;
    DWORD align = nDockBarID ? AlignmentOfDockBar(nDockBarID) : 0;
    // The first match sets align, which stops the later sides: a bar allowing left and top in a
    // frame allowing all four goes to the top. A side named by the caller skips this choice.
    for (DWORD side :
        { DWORD(CBRS_ALIGN_TOP), DWORD(CBRS_ALIGN_BOTTOM), DWORD(CBRS_ALIGN_LEFT), DWORD(CBRS_ALIGN_RIGHT) })
        if (!align && (allowed & side))
            align = side;
    Qt::ToolBarArea area = AreaOfAlignment(align);
    if (area == Qt::NoToolBarArea)
        return;
    // Read before the bar moves, because a change of parent hides a Qt widget; ShowWindow below
    // puts the state back.
    bool visible = pBar->IsVisible();
    // Pending layout work is done now, so that the positions tested below are the current ones.
    frame->layout()->activate();
    QToolBar* neighbour = nullptr;
    if (lpRect) {
        QPoint at(lpRect->left, lpRect->top);
        // Only the top-left corner counts: a bar at (100, 60) measuring 200 by 30 is the neighbour
        // for a rectangle starting at (101, 60), whatever that rectangle's size.
        for (QToolBar* docked : DockedOn(frame, area, bar))
            if (docked->isVisibleTo(frame) && QRect(docked->mapToGlobal(QPoint(0, 0)), docked->size()).contains(at))
                neighbour = docked;
    }
    if (neighbour) {
        // Just after the neighbour on its row: put it before, then move the neighbour before it.
        frame->insertToolBar(neighbour, bar);
        // insertToolBar only places a bar before another. For a row A B and a new bar C dropped on
        // A, the first call gives C A B and this one A C B.
        frame->insertToolBar(bar, neighbour);
    } else {
        if (!DockedOn(frame, area, bar).empty())
            frame->addToolBarBreak(area);
        frame->addToolBar(area, bar);
    }
    pBar->m_pDockSite = this;
    ::ShowWindow(pBar->m_hWnd, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    QMainWindow* frame = GetMainWindowWidget();
    QToolBar* bar = pBar ? ToolBarWidget(pBar->m_hWnd) : nullptr;
    if (!frame || !bar)
        return;
    bool visible = pBar->IsVisible();
    // removeToolBar hides the bar without deleting it, so its visibility had to be read first.
    frame->removeToolBar(bar);
    bar->setParent(frame, Qt::Tool);
    // Vertical needs a vertical bit without any horizontal one; a style with both or neither gives
    // a horizontal bar. Set before adjustSize, since the fitting size depends on the direction.
    bar->setOrientation((dwStyle & CBRS_ORIENT_VERT) && !(dwStyle & CBRS_ORIENT_HORZ) ? Qt::Vertical : Qt::Horizontal);
    bar->adjustSize();
    bar->move(point.x, point.y);
    // A floating bar is a window of its own: in a run nobody watches it stays hidden.
    ::ShowWindow(pBar->m_hWnd, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    ::ShowWindow(pBar->m_hWnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // With bDelay the caller has to lay the frame out later; LoadBarState uses this to do it once
    // for all bars.
    if (!bDelay)
        RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CWinApp* app = AfxGetApp();
    QMainWindow* frame = GetMainWindowWidget();
    if (!app || !frame || !lpszProfileName)
        return;
    // The Qt layout holds sides, rows and order; the sections per bar add what is needed to find
    // each bar by id and to float or hide it.
    QByteArray layout = frame->saveState();
    CString summary = SummarySection(lpszProfileName);
    app->WriteProfileInt(summary, "Bars", int(m_listControlBars.size()));
    app->WriteProfileBinary(summary, "Layout", reinterpret_cast<LPBYTE>(layout.data()), UINT(layout.size()));
    for (size_t i = 0; i < m_listControlBars.size(); ++i) {
        CControlBar* bar = m_listControlBars[i];
        // For the name Main these are Main-Bar0, Main-Bar1 and so on. The index is only the list
        // position: LoadBarState matches bars by BarID, so their order may differ then.
        CString section = BarSection(lpszProfileName, int(i));
        CRect window;
        bar->GetWindowRect(&window);
        app->WriteProfileInt(section, "BarID", bar->GetDlgCtrlID());
        app->WriteProfileInt(section, "Visible", bar->IsVisible());
        app->WriteProfileInt(section, "Floating", bar->IsFloating());
        app->WriteProfileInt(section, "XPos", window.left);
        app->WriteProfileInt(section, "YPos", window.top);
        app->WriteProfileInt(section, "Horz", !(const_cast<CControlBar*>(bar)->GetBarStyle() & CBRS_ORIENT_VERT));
    }
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    QMainWindow* frame = GetMainWindowWidget();
    if (!app || !frame || !lpszProfileName)
        return;
    CString summary = SummarySection(lpszProfileName);
    int count = int(app->GetProfileInt(summary, "Bars", 0));
    LPBYTE layout = nullptr;
    UINT size = 0;
    if (count <= 0 || !app->GetProfileBinary(summary, "Layout", &layout, &size))
        return;
    // Floating bars come back to their sides first, so that the saved layout can place them.
    for (CControlBar* bar : m_listControlBars)
        if (bar->IsFloating())
            DockControlBar(bar);
    frame->restoreState(QByteArray(reinterpret_cast<const char*>(layout), int(size)));
    // GetProfileBinary hands over an array to be deleted here; the QByteArray above made its own
    // copy.
    delete[] layout;
    for (int i = 0; i < count && i < 1024; ++i) {
        CString section = BarSection(lpszProfileName, i);
        CControlBar* bar = GetControlBar(app->GetProfileInt(section, "BarID", 0));
        if (!bar)
            continue;
        // Must follow restoreState, as floating takes the bar out of the layout just restored.
        if (app->GetProfileInt(section, "Floating", 0))
            FloatControlBar(bar,
                CPoint(int(app->GetProfileInt(section, "XPos", 0)), int(app->GetProfileInt(section, "YPos", 0))),
                app->GetProfileInt(section, "Horz", 1) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
        // Set last, because docking and floating keep the visibility the bar had before. A missing
        // value counts as visible.
        ShowControlBar(bar, app->GetProfileInt(section, "Visible", 1) != 0, TRUE);
    }
    RecalcLayout();
}

void DockControlBarNextTo(CFrameWnd* pFrame, CControlBar* pBar, CControlBar* pOther)
{
    if (!pFrame || !pBar || !pOther)
        return;
    // Laid out first, since the rectangle read next must be the one pOther has on the screen now.
    pFrame->RecalcLayout(TRUE);
    CRect rect;
    pOther->GetWindowRect(&rect);
    // One pixel keeps the corner inside pOther: (100, 60) becomes (101, 60), so DockControlBar
    // finds pOther as the neighbour.
    rect.OffsetRect(1, 0);
    DWORD style = pOther->GetBarStyle();
    // With no alignment bit the id is 0, and DockControlBar chooses the side.
    UINT dockBar = (style & CBRS_ALIGN_TOP) ? AFX_IDW_DOCKBAR_TOP
        : (style & CBRS_ALIGN_BOTTOM)       ? AFX_IDW_DOCKBAR_BOTTOM
        : (style & CBRS_ALIGN_LEFT)         ? AFX_IDW_DOCKBAR_LEFT
        : (style & CBRS_ALIGN_RIGHT)        ? AFX_IDW_DOCKBAR_RIGHT
                                            : 0;
    pFrame->DockControlBar(pBar, dockBar, &rect);
}
