#pragma once
// Windows for the window-layer tests: one that records the messages it gets, and real Qt input
// events sent into a window's widget.
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <set>
#include <vector>

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
};

// Records the messages of the kinds it watches (all when none are named), then handles them as a
// plain window does.
class CRecordingWnd : public CWnd {
public:
    explicit CRecordingWnd(std::set<UINT> watched = {}) : m_watched(std::move(watched)) { }

    std::vector<Message> m_messages;

    // A shown top-level window of 200 x 150 at (100, 100) of the screen.
    BOOL CreateTopLevel(DWORD style = 0)
    {
        return CreateEx(0, "KelTestWindow", "test", WS_OVERLAPPED | WS_VISIBLE | style, CRect(100, 100, 300, 250),
            nullptr, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_watched.empty() || m_watched.count(message))
            m_messages.push_back(Message { message, wParam, lParam });
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::set<UINT> m_watched;
};

inline QWidget* WidgetOf(const CWnd& wnd) { return wnd.m_hWnd->widget; }

inline void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

inline void SendWheel(QWidget* w, QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), angleDelta, Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

inline void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    const QString& text = QString())
{
    QKeyEvent e(type, key, modifiers, text);
    QCoreApplication::sendEvent(w, &e);
}

inline void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        SendKey(w, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        SendKey(w, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    }
}

// Runs the event loop (so that it waits for events, as a real run does) for ms milliseconds.
inline void RunEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds or the deadline passes; a loaded machine may deliver late,
// so tests wait on what they expect instead of a fixed time.
template <class Done>
inline bool RunEventLoopUntil(Done done, int deadlineMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < deadlineMs)
        RunEventLoop(5);
    return done();
}
