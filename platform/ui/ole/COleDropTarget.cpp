/*
 * Lets a window receive drops by filtering the Qt drag events of its widget. Register installs the
 * filter, which passes events to HandleDragEvent; that attaches the event's data to m_dataObject,
 * calls the virtual handlers and turns their DROPEFFECT into the Qt answer. The data object is
 * released again on a leave, on a drop and by Revoke, since it does not own what it points to.
 */
#include "platform/ui/ole/COleDropTarget.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/InputTranslation.h"
#include "platform/ui/user/WindowHandle.h"

#include <QDropEvent>

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

class COleDropTarget::CEventFilter : public QObject {
public:
    CEventFilter(COleDropTarget& target, QObject* parent)
        : QObject(parent)
        , m_target(target)
    {
    }

protected:
    // True stops the event here, so the widget's own drag handlers do not see what the target has
    // dealt with.
    bool eventFilter(QObject*, QEvent* e) override { return m_target.HandleDragEvent(e); }

private:
    COleDropTarget& m_target;
};

namespace {

DROPEFFECT AllowedEffects(Qt::DropActions actions)
{
    return ((actions & Qt::CopyAction) ? DROPEFFECT_COPY : 0) | ((actions & Qt::MoveAction) ? DROPEFFECT_MOVE : 0)
        | ((actions & Qt::LinkAction) ? DROPEFFECT_LINK : 0);
}

// The effect the target wants, within what the source allows.
DROPEFFECT Filtered(DROPEFFECT wanted, DROPEFFECT allowed)
{
    // The scroll bit passes whatever the source allows, since it reports scrolling and not a kind
    // of transfer. Without it, a wanted DROPEFFECT_MOVE (2) against an allowed DROPEFFECT_COPY (1)
    // shares no bit and falls through to the copy case below.
    if (wanted & (allowed | DROPEFFECT_SCROLL))
        return wanted;
    if (wanted == DROPEFFECT_COPY && (allowed & DROPEFFECT_MOVE))
        return DROPEFFECT_MOVE;
    if (wanted == DROPEFFECT_MOVE && (allowed & DROPEFFECT_COPY))
        return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

Qt::DropAction ActionOf(DROPEFFECT effect)
{
    // Qt takes a single action, so with several bits set move wins over copy and copy over link.
    // The scroll bit alone gives IgnoreAction.
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Answers a drag-move (or enter) event with an effect: a drop is allowed here only for a real one.
void Answer(QDragMoveEvent* e, DROPEFFECT effect)
{
    Qt::DropAction action = ActionOf(effect);
    if (action == Qt::IgnoreAction) {
        e->ignore();
        return;
    }
    e->setDropAction(action);
    e->accept();
}

} // namespace

// In a destructor the call reaches this class's Revoke; an override in a derived class does not
// run.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // m_filter is a QPointer and becomes null when the widget takes the filter with it, so a
    // target whose window is gone can be registered again.
    if (!pWnd || !IsLiveWindow(pWnd->m_hWnd) || !pWnd->m_hWnd->widget || m_filter)
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    QWidget* widget = m_hWnd->widget;
    widget->setAcceptDrops(true);
    m_filter = new CEventFilter(*this, widget); // goes with the widget
    widget->installEventFilter(m_filter);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // With the filter gone the widget is gone too, and there is nothing to undo on it.
    if (m_filter) {
        if (IsLiveWindow(m_hWnd) && m_hWnd->widget)
            m_hWnd->widget->setAcceptDrops(false);
        delete m_filter.data();
    }
    m_hWnd = nullptr;
    m_dataObject.Release();
}

bool COleDropTarget::HandleDragEvent(QEvent* e)
{
    QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop)
        return false;
    CWnd* wnd = CWnd::FromHandle(m_hWnd);
    if (!wnd)
        return false;
    // A leave is handled before the cast below, because QDragLeaveEvent is not a QDropEvent and
    // carries neither data nor position.
    if (type == QEvent::DragLeave) {
        OnDragLeave(wnd);
        m_dataObject.Release();
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(e);
    m_dataObject.Attach(drop->mimeData());
    DWORD keys = DWORD(MouseKeyFlags(drop->buttons(), drop->modifiers()));
    QPoint at = drop->position().toPoint();
    CPoint point(at.x(), at.y());
    DROPEFFECT allowed = AllowedEffects(drop->possibleActions());
    if (type == QEvent::Drop) {
        DROPEFFECT effect = Filtered(OnDragOver(wnd, &m_dataObject, keys, point), allowed);
        DROPEFFECT chosen = OnDropEx(wnd, &m_dataObject, effect, allowed, point);
        // Anything but -1 from OnDropEx is final, even DROPEFFECT_NONE, and neither OnDrop nor
        // OnDragLeave follows. After -1, OnDrop runs if there is an effect, and its FALSE turns
        // the effect into none; without an effect the target gets OnDragLeave, so it can take down
        // what it showed during the drag.
        if (chosen != DROPEFFECT(-1))
            effect = chosen;
        else if (effect != DROPEFFECT_NONE && !OnDrop(wnd, &m_dataObject, effect, point))
            effect = DROPEFFECT_NONE;
        else if (effect == DROPEFFECT_NONE)
            OnDragLeave(wnd);
        m_dataObject.Release();
        Qt::DropAction action = ActionOf(effect);
        if (action == Qt::IgnoreAction)
            drop->ignore();
        else {
            drop->setDropAction(action);
            drop->accept();
        }
        return true;
    }
    DROPEFFECT effect = OnDragScroll(wnd, keys, point);
    // An answer without the scroll bit is dropped, and the enter or move handler decides instead.
    if (!(effect & DROPEFFECT_SCROLL))
        effect = type == QEvent::DragEnter ? OnDragEnter(wnd, &m_dataObject, keys, point)
                                           : OnDragOver(wnd, &m_dataObject, keys, point);
    effect = Filtered(effect, allowed);
    if (type == QEvent::DragEnter) {
        // Entering is always accepted, so that the moves that follow are offered too.
        drop->setDropAction(ActionOf(effect));
        drop->accept();
    } else {
        Answer(static_cast<QDragMoveEvent*>(drop), effect);
    }
    return true;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

// The default refuses the drag. A target that overrides only OnDrop is not asked to drop, since
// OnDrop needs an effect from this method first.
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return DROPEFFECT(-1); }

void COleDropTarget::OnDragLeave(CWnd*) { }

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }
