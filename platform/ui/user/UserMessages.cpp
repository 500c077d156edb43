// Sending and posting messages, and the idle update of command states.
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

int g_nIdleWork = 0; // idle work under way, nested

void SendToTree(HWND hwnd, UINT message, WPARAM wParam)
{
    if (!IsLiveWindow(hwnd))
        return;
    SendMessage(hwnd, message, wParam, 0);
    for (HWND child : ChildWindows(hwnd))
        SendToTree(child, message, wParam);
}

// Once the queue has been worked off after a change, every shown window and its children get
// WM_IDLEUPDATECMDUI, so that tool bars and status panes show the command states.
void RunIdleUpdate()
{
    CIdleWorkScope idle;
    for (HWND hwnd : TopLevelWindows())
        if (IsWindowVisible(hwnd))
            SendToTree(hwnd, WM_IDLEUPDATECMDUI, TRUE);
}

QTimer* IdleTimer()
{
    // Owned by Qt's application object: a program that ends and starts another one (AfxWinMain run
    // again) gets a new timer instead of the one that went with the old application.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, RunIdleUpdate);
    }
    return timer;
}

} // namespace

CPostedMessageEvent::CPostedMessageEvent(const MSG& msg, bool fromTimer)
    : QEvent(Type())
    , m_msg(msg)
    , m_fromTimer(fromTimer)
{
}

QEvent::Type CPostedMessageEvent::Type()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

CIdleWorkScope::CIdleWorkScope() { ++g_nIdleWork; }

CIdleWorkScope::~CIdleWorkScope() { --g_nIdleWork; }

void NoteActivity(UINT message)
{
    if (g_nIdleWork > 0 || message == WM_PAINT || message == WM_ERASEBKGND || message == WM_IDLEUPDATECMDUI
        || !QCoreApplication::instance())
        return;
    if (!IdleTimer()->isActive())
        IdleTimer()->start();
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    NoteActivity(message);
    if (hwnd->wnd)
        return AfxCallWndProc(hwnd->wnd, hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL SendNotifyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    SendMessage(hwnd, message, wParam, lParam);
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return FALSE;
    QCoreApplication::postEvent(hwnd->widget, new CPostedMessageEvent(MSG { hwnd, message, wParam, lParam, 0, {} }));
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    return hwnd->windowClass->Procedure(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}
