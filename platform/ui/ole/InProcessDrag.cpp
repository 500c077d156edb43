/*
 * Runs a drag inside the application by watching its mouse and key events. Exec installs the
 * object as an event filter on the application and waits in a nested event loop. Each move finds
 * the drop site under the mouse and sends it enter, move or leave events, and a button release or
 * Escape ends the loop. m_target is the site that has accepted the enter, and m_action is its
 * latest answer, which decides whether a release becomes a drop.
 */
#include "platform/ui/ole/InProcessDrag.h"
#include "platform/ui/user/InputTranslation.h"

#include <QApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Climbs from the innermost widget to the first that takes drops, but not past its window, so a
// dialog does not pass the drag to the window that owns it.
QWidget* DropSiteAt(const QPointF& global)
{
    QWidget* widget = QApplication::widgetAt(global.toPoint());
    while (widget && !widget->acceptDrops())
        widget = widget->isWindow() ? nullptr : widget->parentWidget();
    return widget;
}

} // namespace

bool CInProcessDrag::IsNeeded()
{
    QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// The object takes ownership of data and deletes it with itself.
CInProcessDrag::CInProcessDrag(QMimeData* data, Qt::DropActions allowed, std::function<void(Qt::DropAction)> actionChanged)
    : m_data(data)
    , m_allowed(allowed)
    , m_actionChanged(std::move(actionChanged))
{
}

CInProcessDrag::~CInProcessDrag() = default;

Qt::DropAction CInProcessDrag::Exec()
{
    QEventLoop loop;
    m_loop = &loop;
    m_running = true;
    // A filter on the application sees events before the widgets they are meant for.
    QApplication::instance()->installEventFilter(this);
    loop.exec();
    QApplication::instance()->removeEventFilter(this);
    m_loop = nullptr;
    return m_result;
}

void CInProcessDrag::Finish()
{
    // Cleared before the loop has unwound, so that events arriving until the filter is removed
    // pass through untouched.
    m_running = false;
    if (m_loop)
        m_loop->quit();
}

bool CInProcessDrag::eventFilter(QObject*, QEvent* e)
{
    if (!m_running)
        return false;
    // The drag takes the mouse from the windows, which would otherwise keep the button state GetKeyState
    // reports: after the drop it must say the button is up.
    if (auto* mouse = dynamic_cast<QMouseEvent*>(e))
        NoteInputState(*mouse);
    switch (e->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(e);
        MoveTo(mouse->globalPosition(), mouse->buttons(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(e);
        Drop(mouse->globalPosition(), mouse->buttons(), mouse->modifiers());
        Finish();
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
            return false;
        // m_result is still IgnoreAction here, so Exec answers that for a cancelled drag.
        Leave();
        Finish();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true; // the drag has the mouse
    default:
        return false;
    }
}

void CInProcessDrag::SetAction(Qt::DropAction action)
{
    if (action == m_action)
        return;
    m_action = action;
    if (m_actionChanged)
        m_actionChanged(action);
}

void CInProcessDrag::MoveTo(const QPointF& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget* site = DropSiteAt(global);
    if (site != m_target) {
        Leave();
        m_target = site;
        if (!site)
            return;
        QDragEnterEvent enter(site->mapFromGlobal(global).toPoint(), m_allowed, m_data.get(), buttons, modifiers);
        QCoreApplication::sendEvent(site, &enter);
        // A site that refuses is not kept as the target, so the next move over it sends a new
        // enter and it may change its answer.
        if (!enter.isAccepted()) {
            m_target = nullptr;
            SetAction(Qt::IgnoreAction);
            return;
        }
    }
    if (!m_target)
        return;
    // This also follows an accepted enter at once, so the action is known without waiting for
    // another mouse move.
    QDragMoveEvent move(m_target->mapFromGlobal(global).toPoint(), m_allowed, m_data.get(), buttons, modifiers);
    QCoreApplication::sendEvent(m_target, &move);
    SetAction(move.isAccepted() ? move.dropAction() : Qt::IgnoreAction);
}

void CInProcessDrag::Drop(const QPointF& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The release may come at a point no move reported, so target and action are brought up to
    // date first.
    MoveTo(global, buttons, modifiers);
    if (!m_target || m_action == Qt::IgnoreAction) {
        Leave();
        return;
    }
    QDropEvent drop(m_target->mapFromGlobal(global), m_allowed, m_data.get(), buttons, modifiers);
    QCoreApplication::sendEvent(m_target, &drop);
    m_result = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    // The drop ends the visit, so the target is forgotten without a leave event.
    m_target = nullptr;
}

void CInProcessDrag::Leave()
{
    if (m_target) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_target, &leave);
    }
    m_target = nullptr;
    SetAction(Qt::IgnoreAction);
}
