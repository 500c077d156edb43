/*
 * Switches a frame's main window into full screen and back. SetFSMode does both: entering records
 * the maximized state, the menu's visibility and the bars it hides, and leaving restores the
 * window from these records. They live in the object, so the same object must serve both calls;
 * the frame passed when leaving is ignored in favour of the remembered one.
 */
#include "platform/ui/frames/CFullScreenView.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

// The main window may have deleted its child bar already; the QPointer is then null and delete
// does nothing.
CFullScreenView::~CFullScreenView() { delete m_closeBar.data(); }

void CFullScreenView::SetFSMode(CFrameWnd* pFrame, BOOL bOn, LPCTSTR lpszBarTitle, UINT nStyle, UINT nCloseCommand)
{
    if (bool(bOn) == bool(m_bOn))
        return;
    CFrameWnd* frame = bOn ? pFrame : m_pFrame;
    QMainWindow* window = frame && frame->GetSafeHwnd() ? frame->GetMainWindowWidget() : nullptr;
    m_bOn = bOn;
    m_pFrame = bOn ? pFrame : nullptr;
    if (!window) {
        m_hiddenBars.clear();
        return;
    }
    if (!bOn) {
        delete m_closeBar.data();
        // Bars deleted in the meantime have become null and are skipped.
        for (const QPointer<QWidget>& bar : m_hiddenBars)
            if (bar)
                bar->show();
        m_hiddenBars.clear();
        if (window->menuBar())
            window->menuBar()->setVisible(m_menuShown);
        window->setWindowState((window->windowState() & ~Qt::WindowFullScreen)
            | (m_wasMaximized ? Qt::WindowMaximized : Qt::WindowNoState));
        frame->RecalcLayout();
        return;
    }
    m_wasMaximized = window->isMaximized();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QToolBar*>(child) || qobject_cast<QStatusBar*>(child)) && child->isVisibleTo(window)) {
            // Only bars showing now are recorded, so one that was already hidden stays hidden
            // afterwards.
            m_hiddenBars.emplace_back(child);
            child->hide();
        }
    // Read before the menu is hidden, or leaving would keep it hidden.
    m_menuShown = window->menuWidget() && window->menuWidget()->isVisibleTo(window);
    if ((nStyle & FSVIEW_HIDEMENU) && window->menuWidget())
        window->menuWidget()->hide();
    // Only the state changes while the frame is hidden: a run nobody watches shows nothing.
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    if (nStyle & FSVIEW_CLOSEBAR) {
        auto* bar = new QToolBar(QString::fromUtf8(lpszBarTitle ? lpszBarTitle : ""), window);
        bar->setWindowFlags(Qt::Tool);
        HWND hwnd = frame->GetSafeHwnd();
        // With the bar as context object, the connection ends when the bar is deleted.
        QObject::connect(bar->addAction(bar->windowTitle()), &QAction::triggered, bar, [this, hwnd, nCloseCommand] {
            if (nCloseCommand)
                ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(nCloseCommand, 0), 0);
            else
                SetFSMode(nullptr, FALSE);
        });
        m_closeBar = bar;
        if (window->isVisible())
            bar->show();
    }
    frame->RecalcLayout();
}
