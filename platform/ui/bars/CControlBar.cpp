/*
 * Ties a bar window to the frame that holds it: creation enters the bar in a CFrameWnd parent, and
 * the end of the window or of the object takes it out again. m_dwStyle keeps the bar bits as they
 * were asked for, while side and floating state are read from the Qt widget on demand. An idle
 * message ends in the derived class's OnUpdateCmdUI.
 */
#include "platform/ui/bars/CControlBar.h"
#include "platform/ui/bars/BarWindowClasses.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/ui/user/WindowHandle.h"

#include <QMainWindow>
#include <QToolBar>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_DESTROY()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // Covers an object that goes before its window; after OnDestroy m_pDockSite is null and
    // nothing is removed twice.
    if (m_pDockSite && m_hWnd)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(LPCTSTR lpszClassName, CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    InitCommonControls();
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS_* bits share their values with window style bits, so they are kept in m_dwStyle and
    // masked out here; WS_VISIBLE lies outside CBRS_ALL and passes through.
    if (!CreateEx(0, lpszClassName, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
    return TRUE;
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    CWnd::OnDestroy();
}

DWORD CControlBar::GetBarStyle()
{
    // The stored side is dropped and the present one put in: 0x2010 (top, tool tips) becomes
    // 0x0010, and 0x1010 once the bar lies on the left.
    DWORD style = m_dwStyle & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING);
    QToolBar* bar = ToolBarWidget(m_hWnd);
    QMainWindow* frame = m_pDockSite ? m_pDockSite->GetMainWindowWidget() : nullptr;
    if (!bar || !frame)
        return m_dwStyle;
    if (bar->isWindow())
        return style | CBRS_FLOATING;
    switch (frame->toolBarArea(bar)) {
    case Qt::LeftToolBarArea:
        return style | CBRS_ALIGN_LEFT;
    case Qt::RightToolBarArea:
        return style | CBRS_ALIGN_RIGHT;
    case Qt::BottomToolBarArea:
        return style | CBRS_ALIGN_BOTTOM;
    default:
        return style | CBRS_ALIGN_TOP;
    }
}

void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    QToolBar* bar = ToolBarWidget(m_hWnd);
    if (!bar)
        return;
    Qt::ToolBarAreas areas;
    if (m_dwDockStyle & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (m_dwDockStyle & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    // A bar that may not dock stays where it was put.
    bar->setMovable(m_dwDockStyle != 0);
    // With no side given the areas stay open, and setMovable(false) alone holds the bar.
    bar->setAllowedAreas(areas ? areas : Qt::AllToolBarAreas);
}

BOOL CControlBar::IsFloating() const
{
    QToolBar* bar = ToolBarWidget(m_hWnd);
    return bar && bar->isWindow();
}

BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE); }

CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite; }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A bar whose parent was no CFrameWnd has no dock site and asks its parent frame instead.
    // Hidden bars are skipped.
    CFrameWnd* target = m_pDockSite ? m_pDockSite : GetParentFrame();
    if (target && IsVisible())
        OnUpdateCmdUI(target, BOOL(wParam));
    return 0;
}
