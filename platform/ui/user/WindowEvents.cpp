// Qt's events of a window's widget as the messages Win32 would deliver.
#include "platform/sys/CStringTable.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/InputTranslation.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

namespace {

const QKeyEvent* g_currentKey = nullptr;

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The window that held the mouse let go of it on a press aimed at another widget (a tool bar button,
// the menu bar, a scroll bar): the press goes on to that widget, as Qt passes on a press that closed a
// popup. It goes at once: the release may already wait behind this press, and a widget that saw the
// release before the press would stay down.
void PassOnPress(const QWidget* holder, const QMouseEvent& e)
{
    QWidget* target = QApplication::widgetAt(e.globalPosition().toPoint());
    QWindow* window = target && target != holder ? target->window()->windowHandle() : nullptr;
    if (!window)
        return;
    const QPointF local = window->mapFromGlobal(e.globalPosition());
    QMouseEvent press(
        QEvent::MouseButtonPress, local, local, e.globalPosition(), e.button(), e.buttons(), e.modifiers());
    press.setTimestamp(e.timestamp());
    QCoreApplication::sendEvent(window, &press);
}

void DeliverMouse(HWND hwnd, QMouseEvent* e)
{
    NoteInputState(*e);
    MSG msg { hwnd, 0, 0, 0, DWORD(e->timestamp()), {} };
    if (!MouseMessage(*e, msg))
        return;
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN
        || msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDBLCLK || msg.message == WM_MBUTTONDBLCLK;
    bool setsCursor = msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN
        || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN;
    // Without capture, the window under the mouse chooses the cursor before each move and press.
    if (setsCursor && !GetCapture()) {
        SetHoverWindow(hwnd);
        SendMessage(hwnd, WM_SETCURSOR, WPARAM(hwnd), MAKELPARAM(HTCLIENT, msg.message));
        if (!IsLiveWindow(hwnd))
            return;
    }
    const bool held = GetCapture() == hwnd;
    const QPointer<QWidget> holder = hwnd->widget;
    DeliverInput(msg);
    if (press && held && GetCapture() != hwnd)
        PassOnPress(holder, *e);
    if (e->type() == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton)
        ButtonsReleased();
}

void DeliverWheel(HWND hwnd, QWheelEvent* e)
{
    NoteInputState(*e);
    for (MSG& msg : WheelMessages(*e, hwnd)) {
        if (!IsLiveWindow(hwnd))
            return;
        DeliverInput(msg);
    }
}

// A tool-tip request that came up from a child control (or the window itself, which shows none): the
// control's tip when the window enabled tool tips.
bool ShowChildToolTip(HWND hwnd, QWidget* widget, QHelpEvent* e)
{
    if (!hwnd->toolTips)
        return false;
    QWidget* under = widget->childAt(e->pos());
    while (under && !WindowFromWidget(under))
        under = under->parentWidget();
    HWND child = under ? WindowFromWidget(under) : nullptr;
    const CString tip = child && child != hwnd ? AfxToolTipText(child->id) : CString();
    if (tip.IsEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPos(), QString::fromUtf8(tip.GetString()), widget);
    return true;
}

} // namespace

const QKeyEvent* CurrentKeyEvent() { return g_currentKey; }

BOOL DeliverInput(MSG& msg)
{
    if (AfxPreTranslateMessage(&msg))
        return FALSE;
    if (IsLiveWindow(msg.hwnd))
        SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return TRUE;
}

void DeliverKey(HWND hwnd, QKeyEvent* e)
{
    NoteInputState(*e);
    bool up = e->type() == QEvent::KeyRelease;
    UINT vk = VirtualKey(*e);
    bool sys = (e->modifiers() & Qt::AltModifier) || vk == VK_F10;
    const QKeyEvent* previous = g_currentKey;
    g_currentKey = e;
    MSG msg { hwnd, UINT(up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN)), vk, KeyData(*e, up),
        DWORD(e->timestamp()), {} };
    bool dispatched = vk == 0 || DeliverInput(msg);
    // As TranslateMessage does for a key that was dispatched: its characters follow.
    if (dispatched && !up) {
        for (char32_t c : e->text().toUcs4()) {
            if (!IsLiveWindow(hwnd))
                break;
            MSG ch { hwnd, UINT(sys ? WM_SYSCHAR : WM_CHAR), WPARAM(c), msg.lParam, msg.time, {} };
            DeliverInput(ch);
        }
    }
    g_currentKey = previous;
}

bool HandleWindowEvent(QWidget* widget, QEvent* e, bool nativeMouse)
{
    HWND hwnd = WindowFromWidget(widget);
    if (!hwnd || hwnd->widget != widget)
        return false;
    QEvent::Type type = e->type();
    if (type == CPostedMessageEvent::Type()) {
        auto* posted = static_cast<CPostedMessageEvent*>(e);
        const MSG& msg = posted->m_msg;
        if (posted->m_fromTimer)
            TimerMessage(msg);
        else {
            MSG copy = msg;
            DeliverInput(copy);
        }
        return true;
    }
    if (IsInputEvent(type) && !widget->isEnabled())
        return true; // a disabled window takes no input
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (nativeMouse)
            return false;
        DeliverMouse(hwnd, static_cast<QMouseEvent*>(e));
        return true;
    case QEvent::Wheel:
        if (nativeMouse)
            return false;
        DeliverWheel(hwnd, static_cast<QWheelEvent*>(e));
        return true;
    case QEvent::ContextMenu:
        // Plain windows make WM_CONTEXTMENU themselves from WM_RBUTTONUP and the keyboard.
        return !nativeMouse;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        DeliverKey(hwnd, static_cast<QKeyEvent*>(e));
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        FocusEvent(hwnd, type == QEvent::FocusIn);
        return false;
    case QEvent::ToolTip:
        return ShowChildToolTip(hwnd, widget, static_cast<QHelpEvent*>(e));
    case QEvent::Close:
        e->ignore(); // WM_CLOSE decides; its default destroys the window
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}
