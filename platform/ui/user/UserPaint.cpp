// Painting: device contexts on a window's image, the update region and WM_PAINT.
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/ui/user/WindowClass.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QAbstractScrollArea>
#include <algorithm>

namespace {

// Lets windows draw into their image through CDCs and turns invalid areas into WM_ERASEBKGND and
// WM_PAINT. AddToUpdate gathers the area in updateRegion, SendPaintMessage asks the window to
// paint, BeginPaintOn erases and takes the region as the clip, and EndPaintOn flushes the drawing
// and has Qt update the widget. Between attaching and detaching, a CDC is listed in the window's
// dcs, so that FlushWindowDCs can reach it. Windows that do not paint themselves skip the region
// and are updated by Qt.
QRect ToQRect(const RECT& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

RECT ToRect(const QRect& r)
{
    // RECT's right and bottom lie one past the last pixel, QRect's on it: left 5 and width 10 give
    // right() 14 and a RECT right of 15.
    return r.isEmpty() ? RECT { 0, 0, 0, 0 } : RECT { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
}

bool PaintsItself(HWND hwnd) { return hwnd->windowClass->PaintsItself(); }

void EraseNow(HWND hwnd)
{
    if (!hwnd->erasePending || hwnd->updateRegion.isEmpty())
        return;
    // Cleared before sending, so that a handler asking GetUpdateRect to erase does not start a
    // second erase. The update region stays, since the window still has to paint.
    hwnd->erasePending = false;
    CDC dc;
    AttachWindowDC(dc, hwnd, hwnd->updateRegion);
    SendMessage(hwnd, WM_ERASEBKGND, WPARAM(&dc), 0);
    if (IsLiveWindow(hwnd))
        DetachWindowDC(dc, hwnd);
}

void AddToUpdate(HWND hwnd, const QRegion& region, bool erase)
{
    if (!PaintsItself(hwnd)) {
        if (hwnd->widget)
            hwnd->widget->update();
        // A list or an edit draws its items in a viewport of its own.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(hwnd->widget.data()))
            area->viewport()->update();
        return;
    }
    // Areas outside the client never count, so a rectangle wholly outside leaves the window valid.
    QRegion r = region.intersected(hwnd->ClientRect());
    if (r.isEmpty())
        return;
    hwnd->updateRegion += r;
    // A pending erase sticks: invalidating again without erase does not cancel it.
    hwnd->erasePending = hwnd->erasePending || erase;
    if (hwnd->widget)
        hwnd->widget->update(r);
}

} // namespace

void AttachWindowDC(CDC& dc, HWND hwnd, const QRegion& clip)
{
    dc.CreateForImage(&WindowImage(hwnd));
    dc.SetSystemClip(clip);
    // The list keeps the address, so the CDC must neither move nor go away before DetachWindowDC.
    hwnd->dcs.push_back(&dc);
}

void DetachWindowDC(CDC& dc, HWND hwnd)
{
    if (!IsLiveWindow(hwnd))
        return;
    auto& dcs = hwnd->dcs;
    auto it = std::find(dcs.begin(), dcs.end(), &dc);
    if (it == dcs.end())
        return;
    dcs.erase(it);
    // Flushed before the widget update, so that the image holds the finished drawing when Qt shows
    // it.
    if (CDCBackend* backend = dc.GetBackend())
        backend->Flush();
    if (hwnd->widget)
        hwnd->widget->update(hwnd->ClientRect());
}

void FlushWindowDCs(HWND hwnd)
{
    for (CDC* dc : hwnd->dcs)
        if (CDCBackend* backend = dc->GetBackend())
            backend->Flush();
}

void BeginPaintOn(CDC& dc, HWND hwnd, PAINTSTRUCT& ps)
{
    ps = PAINTSTRUCT {};
    ps.hdc = &dc;
    // Erasing has to come first: it is clipped to the update region and does nothing once that is
    // empty.
    EraseNow(hwnd);
    // Copied after the erase, so areas its handler invalidated are painted too. Emptying the
    // region then validates the window.
    QRegion region = hwnd->updateRegion;
    hwnd->updateRegion = QRegion();
    hwnd->erasePending = false;
    AttachWindowDC(dc, hwnd, region);
    ps.rcPaint = ToRect(region.boundingRect());
}

void EndPaintOn(CDC& dc, HWND hwnd, const PAINTSTRUCT& ps)
{
    DetachWindowDC(dc, hwnd);
    if (IsLiveWindow(hwnd) && hwnd->widget)
        hwnd->widget->update(ToQRect(ps.rcPaint));
}

void SendPaintMessage(HWND hwnd)
{
    // A hidden window keeps its region and is asked only when a later call finds it visible.
    if (hwnd->updateRegion.isEmpty() || !hwnd->widget || !hwnd->widget->isVisible())
        return;
    SendMessage(hwnd, WM_PAINT, 0, 0);
    // A handler that did not validate would be asked again and again.
    if (IsLiveWindow(hwnd)) {
        hwnd->updateRegion = QRegion();
        hwnd->erasePending = false;
    }
}

HDC GetDC(HWND hwnd)
{
    if (!IsLiveWindow(hwnd))
        return nullptr;
    auto* dc = new CDC;
    // The clip is the whole client area, whatever is invalid. The caller owns the CDC and gives it
    // back through ReleaseDC.
    AttachWindowDC(*dc, hwnd, QRegion(hwnd->ClientRect()));
    return dc;
}

HDC GetWindowDC(HWND hwnd)
{
    if (!IsLiveWindow(hwnd))
        return nullptr;
    auto* dc = new CDC;
    // The clip is the whole image instead of the client area.
    AttachWindowDC(*dc, hwnd, QRegion(WindowImage(hwnd).rect()));
    return dc;
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    if (!dc)
        return 0;
    // For a dead window this does nothing, but the CDC is still deleted.
    DetachWindowDC(*dc, hwnd);
    delete dc;
    return 1;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!IsLiveWindow(hwnd) || !paint)
        return nullptr;
    auto* dc = new CDC;
    BeginPaintOn(*dc, hwnd, *paint);
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->hdc)
        return FALSE;
    EndPaintOn(*paint->hdc, hwnd, *paint);
    // Frees the CDC that BeginPaint made, so the structure must come back with hdc unchanged and
    // only once.
    delete paint->hdc;
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    AddToUpdate(hwnd, rect ? QRegion(ToQRect(*rect)) : QRegion(hwnd->ClientRect()), erase);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    AddToUpdate(hwnd, region ? region->m_region : QRegion(hwnd->ClientRect()), erase);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    if (rect)
        hwnd->updateRegion -= ToQRect(*rect);
    else
        hwnd->updateRegion = QRegion();
    // With nothing left to paint, a pending erase has no area and is dropped.
    if (hwnd->updateRegion.isEmpty())
        hwnd->erasePending = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    if (erase)
        EraseNow(hwnd);
    // The erase handler may have destroyed the window.
    if (!IsLiveWindow(hwnd))
        return FALSE;
    if (rect)
        *rect = ToRect(hwnd->updateRegion.boundingRect());
    return !hwnd->updateRegion.isEmpty();
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsLiveWindow(hwnd) || !hwnd->widget)
        return FALSE;
    if (!PaintsItself(hwnd)) {
        if (hwnd->widget->isVisible())
            hwnd->widget->repaint();
        return TRUE;
    }
    // Noted beforehand, because SendPaintMessage leaves the region empty and Qt must still be told
    // what to show.
    QRect painted = hwnd->updateRegion.boundingRect();
    SendPaintMessage(hwnd);
    if (IsLiveWindow(hwnd) && hwnd->widget)
        hwnd->widget->update(painted);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags)
{
    if (!IsLiveWindow(hwnd))
        return FALSE;
    // A region goes before a rectangle; with neither, the whole client area is meant.
    QRegion area = region ? region->m_region : rect ? QRegion(ToQRect(*rect)) : QRegion(hwnd->ClientRect());
    if (flags & RDW_INVALIDATE)
        AddToUpdate(hwnd, area, flags & RDW_ERASE);
    if (flags & RDW_VALIDATE) {
        hwnd->updateRegion -= area;
        if (hwnd->updateRegion.isEmpty())
            hwnd->erasePending = false;
    }
    if (flags & RDW_ALLCHILDREN) {
        for (HWND child : ChildWindows(hwnd)) {
            if (!child->widget)
                continue;
            // Children get the bounding box in their own coordinates: a box starting at (50, 50)
            // starts at (-10, -20) for a child at (60, 70), and AddToUpdate clips the overhang.
            // With RDW_UPDATENOW they paint before their parent.
            QRect inChild = area.boundingRect().translated(-child->widget->pos());
            RECT r = ToRect(inChild);
            RedrawWindow(child, &r, nullptr, flags);
        }
    }
    if (flags & RDW_ERASENOW)
        EraseNow(hwnd);
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}
