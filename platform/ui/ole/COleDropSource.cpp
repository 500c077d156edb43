/*
 * Decides whether a mouse press turns into a drag. OnBeginDrag runs a nested event loop while an
 * event filter on the application watches the input; the filter ends the loop and notes whether
 * the mouse left the start rectangle. The caller must set m_rectStartDrag beforehand.
 */
#include "platform/ui/ole/COleDropSource.h"
#include "platform/ui/WinUser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

namespace {

// Watches the application's mouse and keys until the press becomes a drag or ends.
class CDragStartWatch : public QObject {
public:
    CDragStartWatch(const CRect& start, QEventLoop& loop)
        : m_start(start)
        , m_loop(loop)
    {
    }
    bool m_started = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove: {
            QPoint p = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            if (!m_start.PtInRect(CPoint(p.x(), p.y()))) {
                m_started = true;
                m_loop.quit();
            }
            return false;
        }
        case QEvent::MouseButtonRelease:
            // The release of any button ends the wait with m_started still false; the event is
            // passed on, so the window under the mouse gets its release.
            m_loop.quit();
            return false;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                m_loop.quit();
                // Escape is swallowed, so that it cancels only the drag and does not also reach
                // the focused window.
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    CRect m_start;
    QEventLoop& m_loop;
};

} // namespace

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

BOOL COleDropSource::OnBeginDrag(CWnd*)
{
    m_bDragStarted = FALSE;
    // GetKeyState sets the high bit while the key is down, which makes the result negative; zero
    // or more means the button is up.
    if (GetKeyState(VK_LBUTTON) >= 0)
        return FALSE; // the button is up already: the press was a click
    QEventLoop loop;
    CDragStartWatch watch(m_rectStartDrag, loop);
    QCoreApplication::instance()->installEventFilter(&watch);
    loop.exec();
    // The filter refers to the local loop, so it is taken off before both go out of scope.
    QCoreApplication::instance()->removeEventFilter(&watch);
    m_bDragStarted = watch.m_started;
    return m_bDragStarted;
}
