// Mouse capture, keyboard focus, cursors and the state of keys.
#include "platform/ui/user/InputTranslation.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include "platform/gdi/GdiIconData.h"
#include "platform/sys/ModuleResource.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWindow>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Keeps the capture, focus and hover windows and the current cursor in globals, and carries
// changes over to the Qt widgets with the Win32 messages that belong to them. A change updates its
// global before sending, so a handler that asks, or Qt events that follow, meet the new state. The
// window handles are held raw: GetCapture and GetFocus answer null for a dead one, and
// ForgetWindow drops a window from all three. Cursors come from two tables, standard shapes and
// program pictures, and are built when first loaded.
HWND g_capture = nullptr;
HWND g_focus = nullptr;
HWND g_hover = nullptr;
HCURSOR g_cursor = nullptr;

Qt::CursorShape StandardShape(UINT_PTR id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// The arrow is also StandardShape's answer for unknown ids, so its own id 32512 has to be accepted
// by number. 32513 passes because it maps to the I-beam; 1 falls to the arrow and is refused.
bool IsStandardCursor(UINT_PTR id) { return id == 32512 || StandardShape(id) != Qt::ArrowCursor; }

// The capture window goes before the hovered one, since it receives the mouse wherever the pointer
// is. A null cursor hides the pointer, as under Win32, instead of restoring the arrow.
void ApplyCursor()
{
    HWND target = g_capture ? g_capture : g_hover;
    if (!IsLiveWindow(target) || !target->widget)
        return;
    if (g_cursor)
        target->widget->setCursor(g_cursor->cursor);
    else
        target->widget->setCursor(Qt::BlankCursor);
}

// Qt's grab of a widget also takes the pointer from the window system, which keeps the mouse from
// every other program until the grab ends. Win32's capture reaches another program's windows only
// while a button is down, which the window system's own hold of a pressed button gives already; with
// every button up only the program's own windows send their mouse to the capture window, and a press
// on another program's window reaches it.
void LetOtherProgramsHaveTheMouse(QWidget* grabber)
{
    // With a button still down the grab stays; ButtonsReleased calls here again once the buttons
    // are up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // A widget without a native window of its own is drawn in that of an ancestor, and the window
    // system's grab belongs to that QWindow.
    QWidget* native = grabber->internalWinId() ? grabber : grabber->nativeParentWidget();
    if (QWindow* window = native ? native->windowHandle() : nullptr)
        window->setMouseGrabEnabled(false);
}

} // namespace

void SetHoverWindow(HWND hwnd) { g_hover = hwnd; }

void ButtonsReleased()
{
    // Nothing is loosened when some other widget holds Qt's grab.
    if (HWND capture = GetCapture(); capture && capture->widget && QWidget::mouseGrabber() == capture->widget)
        LetOtherProgramsHaveTheMouse(capture->widget);
}

void ForgetWindow(HWND hwnd)
{
    // Capture is given up through ReleaseCapture, so Qt's grab ends too and a window still live
    // hears of it. Focus and hover are just cleared, without messages.
    if (g_capture == hwnd)
        ReleaseCapture();
    if (g_focus == hwnd)
        g_focus = nullptr;
    if (g_hover == hwnd)
        g_hover = nullptr;
}

HWND SetCapture(HWND hwnd)
{
    HWND previous = g_capture;
    if (!IsLiveWindow(hwnd) || previous == hwnd)
        return previous;
    if (previous) {
        if (previous->widget)
            previous->widget->releaseMouse();
        // Cleared before the message, so that a handler calling ReleaseCapture finds nothing to
        // release and sends no second WM_CAPTURECHANGED. lParam names the window that gains the
        // capture.
        g_capture = nullptr;
        SendMessage(previous, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    }
    g_capture = hwnd;
    // Qt can grab only for a visible widget. A hidden window is still recorded as the capture
    // window.
    if (hwnd->widget && hwnd->widget->isVisible()) {
        hwnd->widget->grabMouse();
        LetOtherProgramsHaveTheMouse(hwnd->widget);
    }
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = g_capture;
    if (!previous)
        return TRUE;
    // Cleared first, so that a WM_CAPTURECHANGED handler that releases again returns at once
    // instead of recursing.
    g_capture = nullptr;
    if (IsLiveWindow(previous)) {
        if (previous->widget)
            previous->widget->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() { return IsLiveWindow(g_capture) ? g_capture : nullptr; }

// Focus moves at once with its messages, as under Win32; Qt's own focus events that follow find it
// already moved.
HWND SetFocus(HWND hwnd)
{
    HWND previous = GetFocus();
    if (!IsLiveWindow(hwnd) || previous == hwnd)
        return previous;
    // Set before any message: GetFocus inside the WM_KILLFOCUS handler already answers the new
    // window.
    g_focus = hwnd;
    if (previous)
        SendMessage(previous, WM_KILLFOCUS, WPARAM(hwnd), 0);
    // The WM_KILLFOCUS handler may have destroyed this window or moved the focus on; WM_SETFOCUS
    // would then be out of date.
    if (IsLiveWindow(hwnd) && g_focus == hwnd) {
        SendMessage(hwnd, WM_SETFOCUS, WPARAM(previous), 0);
        // Qt follows last. FocusEvent then finds g_focus equal to the new window and different
        // from the old one, and returns both times without repeating the messages.
        if (IsLiveWindow(hwnd) && hwnd->widget)
            hwnd->widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

HWND GetFocus() { return IsLiveWindow(g_focus) ? g_focus : nullptr; }

// Activation is Qt's, made at once as under Win32 (the window system's own activation follows later).
HWND SetActiveWindow(HWND hwnd)
{
    HWND previous = GetActiveWindow();
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return previous;
    // A child stands for its top-level window. While that is hidden, activation is left as it was.
    QWidget* top = hwnd->widget->window();
    if (!top->isVisible())
        return previous;
    top->raise();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    return previous;
}

HWND GetActiveWindow() { return WindowFromWidget(QApplication::activeWindow()); }

// Handles focus that Qt moved by itself, such as by a click. If the old window's loss arrives
// first, it gets WM_KILLFOCUS with wParam 0, and the gaining window then sees no previous one.
void FocusEvent(HWND hwnd, bool in)
{
    if (in) {
        if (g_focus == hwnd)
            return;
        HWND previous = GetFocus();
        g_focus = hwnd;
        if (previous)
            SendMessage(previous, WM_KILLFOCUS, WPARAM(hwnd), 0);
        if (IsLiveWindow(hwnd))
            SendMessage(hwnd, WM_SETFOCUS, WPARAM(previous), 0);
        return;
    }
    if (g_focus != hwnd)
        return;
    g_focus = nullptr;
    SendMessage(hwnd, WM_KILLFOCUS, 0, 0);
}

SHORT GetKeyState(int virtualKey) { return TrackedKeyState(virtualKey); }

SHORT GetAsyncKeyState(int virtualKey)
{
    // Modifiers are asked from the window system at this moment, not taken from the last event
    // handled; other keys fall back to the tracked state.
    Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down;
    switch (virtualKey) {
    case VK_SHIFT: down = modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = modifiers & Qt::ControlModifier; break;
    case VK_MENU: down = modifiers & Qt::AltModifier; break;
    case VK_LBUTTON: down = buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = buttons & Qt::MiddleButton; break;
    default: return TrackedKeyState(virtualKey);
    }
    // The high bit makes the SHORT negative, which callers may test with < 0.
    return down ? SHORT(0x8000) : SHORT(0);
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    QPoint p = QCursor::pos();
    *point = POINT { p.x(), p.y() };
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}

namespace {

// A program cursor keeps its picture until first used: a cursor needs the GUI application, which
// may not exist yet when the cursors are registered.
struct ProgramCursor {
    QImage image;
    int hotX = 0;
    int hotY = 0;
    // Owns the handle that LoadCursor gives out, so the entry must stay in the map as long as the
    // handle is used.
    std::unique_ptr<HCURSOR__> made;
};

std::map<UINT_PTR, ProgramCursor>& ProgramCursors()
{
    static std::map<UINT_PTR, ProgramCursor> cursors;
    return cursors;
}

HCURSOR MadeCursor(ProgramCursor& cursor)
{
    if (!cursor.made)
        cursor.made.reset(new HCURSOR__ { QCursor(QPixmap::fromImage(cursor.image), cursor.hotX, cursor.hotY) });
    return cursor.made.get();
}

} // namespace

void AfxRegisterCursor(UINT id, const char* const* rows, int rowCount, int hotX, int hotY)
{
    // The first registration of an id wins; a later one is ignored.
    if (!rows || rowCount <= 0 || ProgramCursors().count(id))
        return;
    // The first row sets the width. After a first row of three characters, a row "X" leaves
    // columns 1 and 2 transparent, and a row of five loses its last two.
    const int width = int(strlen(rows[0]));
    QImage image(width, rowCount, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and characters other than X and o are never written.
    image.fill(Qt::transparent);
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < width && rows[y][x]; ++x) {
            if (rows[y][x] == 'X')
                image.setPixel(x, y, qRgb(0, 0, 0));
            else if (rows[y][x] == 'o')
                image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    ProgramCursors().emplace(id, ProgramCursor { image, hotX, hotY, nullptr });
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    UINT_PTR id = UINT_PTR(name);
    if (!IS_INTRESOURCE(name))
        return nullptr;
    // The instance picks the table: the program's resource handle the registered pictures, null
    // the standard shapes.
    if (instance) {
        if (instance != AfxGetResourceHandle())
            return nullptr;
        auto found = ProgramCursors().find(id);
        return found == ProgramCursors().end() ? nullptr : MadeCursor(found->second);
    }
    if (!IsStandardCursor(id))
        return nullptr;
    // Addresses of map entries survive later insertions, so handles given out earlier stay valid.
    static std::map<UINT_PTR, HCURSOR__> cursors;
    auto it = cursors.find(id);
    if (it == cursors.end())
        it = cursors.emplace(id, HCURSOR__ { QCursor(StandardShape(id)) }).first;
    return &it->second;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    ApplyCursor();
    return previous;
}

HCURSOR GetCursor() { return g_cursor; }

// Null means the arrow here, unlike in ApplyCursor, where it hides the pointer.
QCursor QtCursorOf(HCURSOR cursor) { return cursor ? cursor->cursor : QCursor(Qt::ArrowCursor); }

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}
