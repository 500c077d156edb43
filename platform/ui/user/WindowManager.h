#pragma once
// What the window manager's files share among themselves (not for callers outside platform/ui).
#include "platform/ui/WinUser.h"

#include <QEvent>
#include <QRegion>

class QImage;

class CDC;
class CWnd;
class CScrollBarModel;
class QCursor;
class QKeyEvent;
class QWidget;

// A message posted with PostMessage (or a timer's WM_TIMER), waiting in Qt's event queue.
class CPostedMessageEvent : public QEvent {
public:
    explicit CPostedMessageEvent(const MSG& msg, bool fromTimer = false);
    static QEvent::Type Type();
    MSG m_msg;
    bool m_fromTimer; // made by SetTimer's timer, not posted by code
};

// ---- Events and messages (WindowEvents.cpp, UserMessages.cpp) ----
// Turns a Qt event of a window's widget into messages. Input is dropped first when the window is
// disabled. Controls drawn by Qt (nativeMouse) keep their own mouse handling. TRUE when consumed.
bool HandleWindowEvent(QWidget* widget, QEvent* e, bool nativeMouse);
// A key event as WM_KEYDOWN / WM_SYSKEYDOWN (or up), then one WM_CHAR / WM_SYSCHAR per character.
void DeliverKey(HWND hwnd, QKeyEvent* e);
// The key event being delivered now, so that a control's built-in procedure can hand it to Qt.
const QKeyEvent* CurrentKeyEvent();
// As the message loop does: pre-translation by the class-library objects of the window and its
// parents, then the window procedure. FALSE when pre-translation took the message.
BOOL DeliverInput(MSG& msg);
// Every handled message except painting and timers asks for an idle update of command states.
void NoteActivity(UINT message);
// While one lives, idle work runs (the idle update of command states, the application's OnIdle): the
// messages it sends answer questions and change nothing, so they ask for no further idle update.
// Otherwise an update that asks a window something (the active chart window) would start the next
// one, and the program would never rest.
class CIdleWorkScope {
public:
    CIdleWorkScope();
    ~CIdleWorkScope();
    CIdleWorkScope(const CIdleWorkScope&) = delete;
    CIdleWorkScope& operator=(const CIdleWorkScope&) = delete;
};

// Copies text into a caller's buffer of size bytes (WM_GETTEXT), never ending inside a UTF-8
// sequence; answers the bytes copied.
LRESULT CopyTextOut(const char* text, size_t length, WPARAM size, LPARAM buffer);

// ---- Painting (UserPaint.cpp) ----
// Makes dc draw into the window's image within clip (client coordinates), and shows what it drew
// when it is detached.
void AttachWindowDC(CDC& dc, HWND hwnd, const QRegion& clip);
void DetachWindowDC(CDC& dc, HWND hwnd);
void BeginPaintOn(CDC& dc, HWND hwnd, PAINTSTRUCT& ps);
void EndPaintOn(CDC& dc, HWND hwnd, const PAINTSTRUCT& ps);
// WM_PAINT when the window has something to paint; the region is validated afterwards in any case.
void SendPaintMessage(HWND hwnd);
void FlushWindowDCs(HWND hwnd);
// The window's image, first brought to the widget's size (white where it grew).
QImage& WindowImage(HWND hwnd);
// After the widget's size or the bars changed: image, bars, WM_SIZE.
void WindowGeometryChanged(HWND hwnd);
// A top-level window resized by the user (not by SetWindowPos): WM_SIZING with the edge dragged lets
// the window correct the new rectangle before it is kept.
void UserResized(HWND hwnd);
// A top-level window moved without a change of size: the place the next WM_SIZING starts from.
void UserMoved(HWND hwnd);

// ---- Windows (UserWindows.cpp) ----
// The class-library object that the next CreateWindowEx attaches to its window before WM_CREATE.
void SetCreatingWnd(CWnd* wnd);
// While on, ShowWindow leaves every top-level window hidden, whatever it is asked (a run that nobody
// watches must not show a window, not even minimised).
void SetTopLevelShowSuppressed(bool suppressed);

// ---- Input (UserInput.cpp) ----
// The window under the mouse, which SetCursor shapes.
void SetHoverWindow(HWND hwnd);
// Qt moved the keyboard focus into or out of the window's widget.
void FocusEvent(HWND hwnd, bool in);
// Capture, focus and hover forget a window that goes.
void ForgetWindow(HWND hwnd);
// Every button is up: the capture window keeps the mouse over the program's own windows only.
void ButtonsReleased();
// The Qt cursor of a cursor handle (the arrow for null).
QCursor QtCursorOf(HCURSOR cursor);

// ---- Timers (UserTimers.cpp) ----
void TimerMessage(const MSG& msg);
void KillAllTimers(HWND hwnd);

// ---- Scroll bars (UserScroll.cpp) ----
// The bar of a window: SB_HORZ / SB_VERT of a plain window (made when create is set), SB_CTL of a
// scroll-bar control.
CScrollBarModel* BarModel(HWND hwnd, int bar, bool create);
// Puts a plain window's own bars along its right and bottom edges.
void PlaceWindowBars(HWND hwnd);
