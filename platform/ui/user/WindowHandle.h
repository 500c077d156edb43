#pragma once
// What a window handle points to: the window as the window manager keeps it, whichever class-library
// object (if any) is attached to it. It owns the widget that shows it, the image the window draws
// into, the region waiting to be painted, its own scroll bars and its timers.
#include "platform/base/CString.h"
#include "platform/ui/WinUser.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class CDC;
class CWnd;
class CWindowClass;
class CScrollBarModel;
class QTimer;

struct HWND__ {
    HWND__();
    ~HWND__();
    HWND__(const HWND__&) = delete;
    HWND__& operator=(const HWND__&) = delete;

    QPointer<QWidget> widget; // deleted later than the handle, so that its own event code can return
    const CWindowClass* windowClass = nullptr;
    CWnd* wnd = nullptr; // the permanent class-library object, when one is attached
    std::unique_ptr<CWnd> temporaryWnd; // what CWnd::FromHandle made for a window without one
    CString className;
    CString text; // the window text of classes that keep it here
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND parent = nullptr; // the parent of a child window, the owner of a top-level one
    HFONT font = nullptr;
    bool toolTips = false; // its child controls show the tool tips of their ids' strings (EnableToolTips)

    // Painting: the image covers the whole window; the update region is in client coordinates.
    QImage image;
    QRegion updateRegion;
    bool erasePending = false;
    std::vector<CDC*> dcs; // DCs drawing into the image now
    QSize clientSizeSent { -1, -1 }; // the size the last WM_SIZE reported
    bool created = false; // WM_CREATE has been handled; WM_SIZE comes only afterwards
    bool placing = false; // SetWindowPos is moving the widget: the change is no user's
    QRect placed; // the geometry as last placed or sized, for telling which edge the user drags

    // The window's own scroll bars, SB_HORZ and SB_VERT, made on first use.
    std::unique_ptr<CScrollBarModel> bars[2];
    // The bar of a scroll-bar control.
    std::unique_ptr<CScrollBarModel> controlBar;

    struct Timer {
        QTimer* timer = nullptr;
        TIMERPROC proc = nullptr;
        bool pending = false; // a WM_TIMER for it is queued and not yet handled
    };
    std::map<UINT_PTR, Timer> timers;

    // The client area within the window: the widget less the shown scroll bars.
    QRect ClientRect() const;
};

// Registration of live handles; a destroyed window's handle is no longer valid.
HWND NewWindowHandle();
void FreeWindowHandle(HWND hwnd);
bool IsLiveWindow(HWND hwnd);
// The window a widget shows (or null); for widgets inside a control (its viewport), the control's.
HWND WindowFromWidget(const QWidget* widget);
void BindWidget(HWND hwnd, QWidget* widget);
// The child windows of hwnd, in creation order.
std::vector<HWND> ChildWindows(HWND hwnd);
// Every live top-level window.
std::vector<HWND> TopLevelWindows();
