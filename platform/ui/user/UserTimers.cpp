// Timers: a QTimer per window and id that posts WM_TIMER.
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>

// Calling this again for an id that is already running reuses its QTimer: the new proc replaces
// the old one and the interval starts over.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return 0;
    HWND__::Timer& entry = hwnd->timers[id];
    if (!entry.timer) {
        entry.timer = new QTimer;
        // The QTimer is also the connection's context object, so deleting it drops the lambda with
        // its raw hwnd.
        QObject::connect(entry.timer, &QTimer::timeout, entry.timer, [hwnd, id] {
            auto it = hwnd->timers.find(id);
            // Like Win32, at most one WM_TIMER of a timer waits in the queue.
            if (it == hwnd->timers.end() || it->second.pending)
                return;
            it->second.pending = true;
            QCoreApplication::postEvent(hwnd->widget, new CPostedMessageEvent(MSG { hwnd, WM_TIMER, id, 0, 0, {} }, true));
        });
    }
    entry.proc = proc;
    // Intervals below 10 ms are raised to 10, so an elapse of 1 or 0 ticks at 10.
    entry.timer->start(int(std::max<UINT>(elapse, 10)));
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    auto it = hwnd->timers.find(id);
    if (it == hwnd->timers.end())
        return FALSE;
    delete it->second.timer;
    hwnd->timers.erase(it);
    return TRUE;
}

void KillAllTimers(HWND hwnd)
{
    for (auto& [id, entry] : hwnd->timers)
        delete entry.timer;
    hwnd->timers.clear();
}

void TimerMessage(const MSG& msg)
{
    HWND hwnd = msg.hwnd;
    auto it = hwnd->timers.find(msg.wParam);
    if (it == hwnd->timers.end())
        return; // killed while its message waited
    // Cleared before the callback runs: proc may kill this timer, which erases the entry, so the
    // iterator must not be used after the call.
    it->second.pending = false;
    if (TIMERPROC proc = it->second.proc) {
        proc(hwnd, WM_TIMER, msg.wParam, DWORD(QDateTime::currentMSecsSinceEpoch()));
        return;
    }
    // DeliverInput takes a modifiable message, hence the copy.
    MSG copy = msg;
    DeliverInput(copy);
}
