// Creating, destroying, placing and naming windows.
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/user/ScrollBarModel.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QPainter>
#include <cstring>

namespace {

// The CWnd that the next CreateWindowEx call attaches to its new window; that call takes it and
// resets it to null.
CWnd* g_creatingWnd = nullptr;
bool g_topLevelShowSuppressed = false;

// CW_USEDEFAULT is replaced for each value separately: x = CW_USEDEFAULT with width 300 gives a
// window at 0 that is 300 wide.
QRect ToQRect(int x, int y, int width, int height)
{
    return QRect(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y, width == CW_USEDEFAULT ? 640 : width,
        height == CW_USEDEFAULT ? 480 : height);
}

} // namespace

// Returns the window's drawing surface, replacing it when the widget's size has changed. The old
// pixels stay at the top left and newly uncovered area is white. The reference is to the handle's
// own field, so a later resize changes the image behind it. A window without a widget gets
// whatever image it last had.
QImage& WindowImage(HWND hwnd)
{
    if (!hwnd->widget)
        return hwnd->image;
    QSize size = hwnd->widget->size().expandedTo(QSize(1, 1));
    if (hwnd->image.size() == size)
        return hwnd->image;
    FlushWindowDCs(hwnd);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!hwnd->image.isNull()) {
        // The painter lives in this block so that it has ended before the image is moved below.
        QPainter p(&image);
        p.drawImage(0, 0, hwnd->image);
    }
    hwnd->image = std::move(image);
    return hwnd->image;
}

void SetCreatingWnd(CWnd* wnd) { g_creatingWnd = wnd; }

void SetTopLevelShowSuppressed(bool suppressed) { g_topLevelShowSuppressed = suppressed; }

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    // Taken and cleared before anything can fail or send a message. Otherwise a window created
    // inside this one's WM_CREATE handler would be attached to the same CWnd.
    CWnd* wnd = g_creatingWnd;
    g_creatingWnd = nullptr;
    if ((style & WS_CHILD) && !IsLiveWindow(parent))
        return nullptr;
    GdiEnsureGuiApplication();
    HWND hwnd = NewWindowHandle();
    hwnd->windowClass = &CWindowClass::Find(className);
    hwnd->className = className ? className : "";
    hwnd->text = windowName ? windowName : "";
    // WS_VISIBLE is not stored; GetWindowLong works it out from the widget whenever it is asked.
    hwnd->style = style & ~WS_VISIBLE;
    hwnd->exStyle = exStyle;
    // For a child the menu argument carries the control id that GetDlgItem searches for; other
    // windows get id 0.
    hwnd->id = (style & WS_CHILD) ? UINT(UINT_PTR(menuOrId)) : 0;
    hwnd->parent = IsLiveWindow(parent) ? parent : nullptr;
    QWidget* parentWidget = (style & WS_CHILD) ? parent->widget.data() : nullptr;
    QWidget* widget = hwnd->windowClass->CreateWidget(hwnd, parentWidget);
    BindWidget(hwnd, widget);
    widget->setGeometry(ToQRect(x, y, width, height));
    // The starting place against which UserResized later works out the dragged edge.
    hwnd->placed = widget->geometry();
    if (!(style & WS_CHILD) && windowName)
        widget->setWindowTitle(QString::fromUtf8(windowName));
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    if ((style & WS_CHILD) && !(style & WS_VISIBLE))
        // A child Qt would otherwise show with its parent; an MDI child's content shows with its frame.
        hwnd->windowClass->FrameWidget(hwnd)->hide();
    if (hwnd->windowClass->PaintsItself()) {
        if (style & WS_HSCROLL)
            BarModel(hwnd, SB_HORZ, true)->Show(true);
        if (style & WS_VSCROLL)
            BarModel(hwnd, SB_VERT, true)->Show(true);
    }
    // Made before WM_CREATE is sent, so that a handler already finds an image of the right size to
    // draw on.
    WindowImage(hwnd);
    if (wnd) {
        // Both directions of the link are set before WM_CREATE, so the handler can use m_hWnd.
        hwnd->wnd = wnd;
        wnd->m_hWnd = hwnd;
    }
    // The CREATESTRUCT reports the geometry the widget really got, with CW_USEDEFAULT already
    // resolved. Its fields run height, width, y, x, hence the order below.
    QRect r = widget->geometry();
    CREATESTRUCT cs { param, instance, menuOrId, parent, r.height(), r.width(), r.y(), r.x(), LONG(style), windowName,
        className, exStyle };
    // A handler refuses the window by returning -1, or may have destroyed it itself. In the second
    // case DestroyWindow finds a dead handle and does nothing.
    if (SendMessage(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1 || !IsLiveWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Until this is set WindowGeometryChanged sends no WM_SIZE, so WM_SIZE from that path follows
    // WM_CREATE. The call below then reports the first client size.
    hwnd->created = true;
    WindowGeometryChanged(hwnd);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

// Sends WM_DESTROY to the window before its children are destroyed and WM_NCDESTROY after they are
// gone. Handlers may destroy the window themselves, so its liveness is tested again after each
// stage; the nested call has then done the rest of the work and this one returns TRUE.
BOOL DestroyWindow(HWND hwnd)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // ChildWindows returns a copy of the list, so children may leave the live list during the
    // loop. A child that is already gone is skipped by the check at the top.
    for (HWND child : ChildWindows(hwnd))
        DestroyWindow(child);
    if (!IsLiveWindow(hwnd))
        return TRUE;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    if (!IsLiveWindow(hwnd))
        return TRUE;
    ForgetWindow(hwnd);
    KillAllTimers(hwnd);
    // DCs still open on the window draw into a scratch surface from now on.
    for (CDC* dc : hwnd->dcs)
        dc->GetBackend()->SetImage(nullptr);
    hwnd->dcs.clear();
    if (CWnd* wnd = hwnd->wnd)
        CWnd::WindowDestroyed(wnd);
    // The widget may be running the event that led here (a key in an edit control): it goes later.
    if (QWidget* widget = hwnd->widget) {
        widget->hide();
        widget->deleteLater();
    }
    // From here hwnd is a dangling pointer. Its widget mappings go too, so events that reach the
    // hidden widget before Qt deletes it no longer find this window.
    FreeWindowHandle(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return IsLiveWindow(hwnd); }

HWND GetParent(HWND hwnd)
{
    if (!IsLiveWindow(hwnd))
        return nullptr;
    // A window that is neither child nor popup reports no parent, even when one was passed at
    // creation.
    return (hwnd->style & (WS_CHILD | WS_POPUP)) ? hwnd->parent : nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    if (!IsLiveWindow(parent) || !IsLiveWindow(hwnd))
        return FALSE;
    // Climbs through child windows and stops at the first one without WS_CHILD, so a popup does
    // not count as a child of its owner. A window is not its own child.
    for (HWND h = hwnd; h && (h->style & WS_CHILD); h = h->parent)
        if (h->parent == parent)
            return TRUE;
    return FALSE;
}

// Searches direct children in creation order; if two share an id, the older one is returned.
HWND GetDlgItem(HWND parent, int id)
{
    for (HWND child : ChildWindows(parent))
        if (int(child->id) == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return IsLiveWindow(hwnd) ? int(hwnd->id) : 0; }

LONG GetWindowLong(HWND hwnd, int index)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    switch (index) {
    case GWL_STYLE: {
        DWORD style = hwnd->style & ~(WS_VISIBLE | WS_DISABLED);
        QWidget* frame = hwnd->widget ? hwnd->windowClass->FrameWidget(hwnd) : nullptr;
        // Visibility is asked relative to the parent, so a child that was shown keeps WS_VISIBLE
        // while its parent is hidden. IsWindowVisible, in contrast, needs the ancestors to be
        // visible as well.
        if (frame && frame->isVisibleTo(frame->parentWidget()))
            style |= WS_VISIBLE;
        if (hwnd->widget && !hwnd->widget->isEnabledTo(nullptr))
            style |= WS_DISABLED;
        return LONG(style);
    }
    case GWL_EXSTYLE: return LONG(hwnd->exStyle);
    case GWL_ID: return LONG(hwnd->id);
    default: return 0;
    }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    if (!IsLiveWindow(hwnd))
        return 0;
    // Read before the change, so for GWL_STYLE the result carries the live visible and disabled
    // bits.
    LONG previous = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        // Setting or clearing WS_VISIBLE here neither shows nor hides the window; that takes
        // ShowWindow. WS_DISABLED does take effect, through the widget.
        hwnd->style = DWORD(value) & ~WS_VISIBLE;
        if (hwnd->widget)
            hwnd->widget->setEnabled(!(value & WS_DISABLED));
        hwnd->windowClass->StyleChanged(hwnd);
        break;
    case GWL_EXSTYLE: hwnd->exStyle = DWORD(value); break;
    case GWL_ID: hwnd->id = UINT(value); break;
    default: return 0;
    }
    return previous;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    if (!IsLiveWindow(hwnd) || !buffer || size <= 0)
        return 0;
    // Leaves room for the terminator: "BUTTON" with size 5 copies "BUTT" and returns 4.
    int n = std::min(hwnd->className.GetLength(), size - 1);
    std::memcpy(buffer, hwnd->className.GetString(), size_t(n));
    buffer[n] = 0;
    return n;
}

// Returns whether the window was shown before, not whether the command worked. Commands act on the
// frame widget, which for an MDI child is the decoration around its content.
BOOL ShowWindow(HWND hwnd, int command)
{
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return FALSE;
    QWidget* w = hwnd->windowClass->FrameWidget(hwnd);
    BOOL wasVisible = w->isVisibleTo(w->parentWidget());
    // Suppression holds back showing top-level windows; hiding them and showing children still
    // work.
    if (command != SW_HIDE && g_topLevelShowSuppressed && w->isWindow())
        return wasVisible;
    w->setAttribute(Qt::WA_ShowWithoutActivating, command == SW_SHOWNOACTIVATE || command == SW_SHOWNA
            || command == SW_SHOWMINNOACTIVE);
    // Top-level windows and MDI children have a state of their own; other children are shown or not.
    bool framed = w->isWindow() || w->windowType() == Qt::SubWindow;
    // A child without a frame cannot be minimised or maximised: minimising hides it, and
    // maximising or restoring simply shows it.
    switch (command) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: framed ? w->showMaximized() : w->show(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: framed ? w->showMinimized() : w->hide(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: framed ? w->showNormal() : w->show(); break;
    default: w->show(); break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) { return IsLiveWindow(hwnd) && hwnd->widget && hwnd->widget->isVisible(); }

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return FALSE;
    BOOL wasDisabled = !hwnd->widget->isEnabledTo(nullptr);
    hwnd->widget->setEnabled(enable);
    // The window is already in the requested state, so no WM_ENABLE is sent.
    if (wasDisabled == BOOL(!enable))
        return wasDisabled;
    if (enable)
        hwnd->style &= ~WS_DISABLED;
    else
        hwnd->style |= WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, WPARAM(enable), 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) { return IsLiveWindow(hwnd) && hwnd->widget && hwnd->widget->isEnabled(); }

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return FALSE;
    QWidget* w = hwnd->widget;
    QRect r = w->geometry();
    if (!(flags & SWP_NOMOVE))
        r.moveTo(x, y);
    // Negative sizes become 0.
    if (!(flags & SWP_NOSIZE))
        r.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
    // While placing is set, UserResized and UserMoved ignore the events this setGeometry causes,
    // so a move by the program is not taken for a drag by the user.
    hwnd->placing = true;
    w->setGeometry(r);
    hwnd->placing = false;
    // Read back from the widget, because Qt may have limited the size to the widget's minimum or
    // maximum.
    hwnd->placed = w->geometry();
    if (!(flags & SWP_NOZORDER)) {
        // The special values are compared before insertAfter is treated as a handle and
        // dereferenced.
        if (insertAfter == HWND_BOTTOM)
            w->lower();
        else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
            w->raise();
        else if (IsLiveWindow(insertAfter) && insertAfter->widget)
            w->stackUnder(insertAfter->widget);
    }
    // This may send WM_SIZE, whose handler can destroy the window; hence the check that follows.
    WindowGeometryChanged(hwnd);
    if (!IsLiveWindow(hwnd))
        return TRUE;
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

// Turns a size change by the user into WM_SIZING, so the program can correct the rectangle after
// Qt has applied it. Acts on top-level windows that are fully created and not being placed by the
// program.
void UserResized(HWND hwnd)
{
    QWidget* w = hwnd->widget;
    if (!w || !w->isWindow() || hwnd->placing || !hwnd->created)
        return;
    QRect now = w->geometry();
    QRect before = hwnd->placed;
    hwnd->placed = now;
    bool wider = now.width() != before.width();
    bool taller = now.height() != before.height();
    if (!wider && !taller)
        return;
    // The edge dragged is the one that moved while its opposite stayed.
    bool left = now.left() != before.left() && now.right() == before.right();
    bool top = now.top() != before.top() && now.bottom() == before.bottom();
    // With a window from 100 to 299 that now runs from 80 to 299, the right edge stayed and the
    // left moved, so this gives WMSZ_LEFT. If the left edge stayed at 100, it gives WMSZ_RIGHT.
    int horizontal = !wider ? 0 : left ? WMSZ_LEFT : WMSZ_RIGHT;
    int vertical = !taller ? 0 : top ? WMSZ_TOP : WMSZ_BOTTOM;
    // WMSZ_TOPLEFT and the other corners are the sum of their sides' values.
    int edge = horizontal + vertical;
    // QRect::right() is the last pixel inside, while a RECT's right is one past it, so the edges
    // are built from left plus width.
    RECT r { now.left(), now.top(), now.left() + now.width(), now.top() + now.height() };
    // The handler edits r in place; what it leaves there becomes the new geometry.
    SendMessage(hwnd, WM_SIZING, WPARAM(edge), LPARAM(&r));
    if (!IsLiveWindow(hwnd))
        return;
    QRect corrected(r.left, r.top, std::max<LONG>(r.right - r.left, 0), std::max<LONG>(r.bottom - r.top, 0));
    if (corrected == now)
        return;
    hwnd->placing = true;
    w->setGeometry(corrected);
    hwnd->placing = false;
    hwnd->placed = w->geometry();
}

// Keeps placed current after a pure move. Without it, a window moved from 100..299 to 50..249 and
// then widened to 50..299 would seem to have kept its right edge, and UserResized would report the
// left one.
void UserMoved(HWND hwnd)
{
    QWidget* w = hwnd->widget;
    // A move that also sizes comes before its resize event, which must still see the old place.
    if (w && w->isWindow() && !hwnd->placing && w->size() == hwnd->placed.size())
        hwnd->placed = w->geometry();
}

void WindowGeometryChanged(HWND hwnd)
{
    if (!hwnd->widget)
        return;
    // A hidden window's image is sized when it is next drawn on: a frame laid out bar by bar while
    // hidden would otherwise make and fill a new image for each bar.
    if (hwnd->widget->isVisible())
        WindowImage(hwnd);
    // Bars are placed before the client area is measured.
    PlaceWindowBars(hwnd);
    QSize client = hwnd->ClientRect().size();
    if (!hwnd->created || client == hwnd->clientSizeSent)
        return;
    // Recorded before sending, so a WM_SIZE handler that leads back here with the same client size
    // does not get another WM_SIZE.
    hwnd->clientSizeSent = client;
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.width(), client.height()));
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!IsLiveWindow(hwnd) || !rect)
        return FALSE;
    QRect r = hwnd->ClientRect();
    *rect = RECT { 0, 0, r.width(), r.height() };
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!IsLiveWindow(hwnd) || !rect || !hwnd->widget)
        return FALSE;
    QWidget* w = hwnd->widget;
    // A top-level window's rectangle includes the title bar and borders; a child's is its widget
    // alone, in screen coordinates.
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rect = RECT { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!IsLiveWindow(hwnd) || !point || !hwnd->widget)
        return FALSE;
    QPoint p = hwnd->widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT { p.x(), p.y() };
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!IsLiveWindow(hwnd) || !point || !hwnd->widget)
        return FALSE;
    QPoint p = hwnd->widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT { p.x(), p.y() };
    return TRUE;
}

int SetWindowText(HWND hwnd, LPCSTR text)
{
    // Null is sent as an empty string, since the default WM_SETTEXT handling reads lParam as text.
    return int(SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : "")));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves an empty string for the caller if no handler writes to the buffer.
    buffer[0] = 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
