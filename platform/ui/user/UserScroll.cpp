// The scroll-bar functions on window handles.
#include "platform/ui/user/ScrollBarModel.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

// Finds the scroll-bar model behind a window handle and bar code, through which the functions here
// read and change ranges, positions and visibility. A control answers its own model; a window's
// bars are made on first use, hidden, and only for windows that paint themselves. Functions that
// set something ask for a missing bar to be made, while reading, hiding and enabling do not, so
// they fail on a bar that was never used.
CScrollBarModel* BarModel(HWND hwnd, int bar, bool create)
{
    if (!IsLiveWindow(hwnd))
        return nullptr;
    if (bar == SB_CTL)
        return hwnd->controlBar.get();
    if (bar != SB_HORZ && bar != SB_VERT)
        return nullptr;
    if (!hwnd->bars[bar] && create && hwnd->widget && hwnd->windowClass->PaintsItself()) {
        Qt::Orientation orientation = bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical;
        auto* view = new CScrollBarWidget(orientation, hwnd->widget);
        view->hide();
        hwnd->bars[bar] = std::make_unique<CScrollBarModel>(hwnd, bar, orientation, view);
    }
    return hwnd->bars[bar].get();
}

void PlaceWindowBars(HWND hwnd)
{
    QRect all = hwnd->widget->rect();
    QRect client = hwnd->ClientRect();
    // The bars fill the strips between the client area and the widget's edge. With a widget 200
    // wide and a client 183 wide, right() is 199 and 182, so the bar starts at 183 and is 17 wide.
    // When both show, the corner between them stays free.
    if (CScrollBarModel* v = hwnd->bars[SB_VERT].get(); v && v->IsShown())
        v->View()->setGeometry(client.right() + 1, 0, all.right() - client.right(), client.height());
    if (CScrollBarModel* h = hwnd->bars[SB_HORZ].get(); h && h->IsShown())
        h->View()->setGeometry(0, client.bottom() + 1, client.width(), all.bottom() - client.bottom());
}

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    CScrollBarModel* model = info ? BarModel(hwnd, bar, true) : nullptr;
    return model ? model->Set(*info, redraw) : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    CScrollBarModel* model = info ? BarModel(hwnd, bar, false) : nullptr;
    if (!model)
        return FALSE;
    model->Get(*info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    CScrollBarModel* model = BarModel(hwnd, bar, true);
    if (!model)
        return 0;
    // SIF_POS limits both calls to the position: Get fills in the old one, and Set changes it
    // without touching range or page.
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
    model->Get(info);
    int previous = info.nPos;
    info.nPos = pos;
    model->Set(info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
    // A missing bar also gives 0, so the result does not tell it from a bar at position 0.
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0 };
    CScrollBarModel* model = BarModel(hwnd, bar, true);
    if (!model)
        return FALSE;
    model->Set(info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0 };
    // On failure the caller's variables stay untouched; on success either pointer may be null.
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    // The comma drops ShowWindow's result, which tells the earlier visibility and not success.
    if (bar == SB_CTL)
        return IsLiveWindow(hwnd) && (ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE);
    bool done = false;
    for (int which : { SB_HORZ, SB_VERT }) {
        if (bar != which && bar != SB_BOTH)
            continue;
        // A missing bar is made only to be shown; hiding one that was never made does nothing and
        // does not count as done.
        if (CScrollBarModel* model = BarModel(hwnd, which, show)) {
            model->Show(show);
            done = true;
        }
    }
    return done;
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows)
{
    bool done = false;
    for (int which : { SB_HORZ, SB_VERT, SB_CTL }) {
        // SB_BOTH covers the window's two bars but not a control, which has to be named by SB_CTL.
        if (bar != which && !(bar == SB_BOTH && which != SB_CTL))
            continue;
        if (CScrollBarModel* model = BarModel(hwnd, which, false)) {
            // The bar is switched as a whole: disabling a single arrow still leaves it enabled.
            model->Enable(arrows != ESB_DISABLE_BOTH);
            done = true;
        }
    }
    return done;
}
