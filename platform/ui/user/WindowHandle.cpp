/*
 * Keeps the list of existing windows and the map from Qt widgets to them. A handle joins the list
 * in NewWindowHandle, gets its widget through BindWidget and leaves both in FreeWindowHandle,
 * which also deletes it. Other code tests a handle with IsLiveWindow after sending messages,
 * because a handler may have freed it.
 */
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/ScrollBarModel.h"

#include <QTimer>
#include <algorithm>
#include <unordered_map>

namespace {

// Never destroyed, as the windows may outlive them: a window held by a static object is destroyed at
// exit, after the statics made later, and still looks itself up here.
std::vector<HWND>& LiveWindows()
{
    static auto* live = new std::vector<HWND>; // in creation order
    return *live;
}

std::unordered_map<const QWidget*, HWND>& WidgetWindows()
{
    static auto* map = new std::unordered_map<const QWidget*, HWND>;
    return *map;
}

} // namespace

HWND__::HWND__() = default;

HWND__::~HWND__()
{
    for (auto& [id, timer] : timers)
        delete timer.timer;
}

// Shown bars take their thickness off the right and bottom. A widget 10 wide with a bar of 16
// would get a negative width, so an empty rectangle is returned instead.
QRect HWND__::ClientRect() const
{
    if (!widget)
        return QRect();
    QRect r = widget->rect();
    if (bars[SB_VERT] && bars[SB_VERT]->IsShown())
        r.setRight(r.right() - bars[SB_VERT]->Thickness());
    if (bars[SB_HORZ] && bars[SB_HORZ]->IsShown())
        r.setBottom(r.bottom() - bars[SB_HORZ]->Thickness());
    return r.isValid() ? r : QRect(r.topLeft(), QSize(0, 0));
}

HWND NewWindowHandle()
{
    HWND hwnd = new HWND__;
    LiveWindows().push_back(hwnd);
    return hwnd;
}

void FreeWindowHandle(HWND hwnd)
{
    auto& live = LiveWindows();
    live.erase(std::remove(live.begin(), live.end(), hwnd), live.end());
    if (hwnd->widget)
        WidgetWindows().erase(hwnd->widget.data());
    // Searches by window as well, to remove entries whose widget has already been deleted.
    for (auto it = WidgetWindows().begin(); it != WidgetWindows().end();)
        it = it->second == hwnd ? WidgetWindows().erase(it) : std::next(it);
    delete hwnd;
}

// Compares the pointer without dereferencing it, so a handle already freed can be asked about.
bool IsLiveWindow(HWND hwnd)
{
    if (!hwnd)
        return false;
    const auto& live = LiveWindows();
    return std::find(live.begin(), live.end(), hwnd) != live.end();
}

void BindWidget(HWND hwnd, QWidget* widget)
{
    hwnd->widget = widget;
    WidgetWindows()[widget] = hwnd;
}

// Climbs the parents, so a widget nested inside a control yields that control's window.
HWND WindowFromWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        auto it = WidgetWindows().find(widget);
        if (it != WidgetWindows().end())
            return it->second;
    }
    return nullptr;
}

// Returns a snapshot in creation order; handles in it can die while the caller works through it.
std::vector<HWND> ChildWindows(HWND hwnd)
{
    std::vector<HWND> children;
    for (HWND h : LiveWindows())
        if (h->parent == hwnd && (h->style & WS_CHILD))
            children.push_back(h);
    return children;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> result;
    for (HWND h : LiveWindows())
        if (!(h->style & WS_CHILD))
            result.push_back(h);
    return result;
}
