/*
 * Computes the mapping between device and logical units, and the zooming and scrolling built on
 * it. GetScale is the centre: it combines the stored extents with the zoom factors, and the size,
 * point and rectangle conversions all take their scale from it. Zooming changes only the factors,
 * and scrolling changes only the logical origin, so the visible area is derived anew at each
 * request.
 */
#include "diagram/view/mvc/CMvcLogicalPart.h"
#include "platform/gdi/CDC.h"

#include <cmath>
#include <cstdlib>

namespace {

// Truncation toward zero into the int range.
int Truncate(double value)
{
    // Converting a double outside the int range is undefined in C++, so such values stop at the
    // limits. Inside it 2.9 gives 2 and -2.9 gives -2.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return int(value);
}

} // namespace

BOOL CMvcLogicalPart::QueryGuid(REFGUID guid, void** ppvObj)
{
    // Each cast picks the exact base, because the bases of a multiply derived object lie at
    // different addresses and the caller gets only a void pointer.
    if (guid == IID_ILogCoordinates) {
        *ppvObj = static_cast<ILogCoordinates*>(this);
        return TRUE;
    }
    if (guid == IID_IZoom) {
        *ppvObj = static_cast<IZoom*>(this);
        return TRUE;
    }
    return CMvcVisualComponent::QueryGuid(guid, ppvObj);
}

// ---- Logical coordinates

CSize CMvcLogicalPart::GetLogSize()
{
    CSize size = GetSize();
    DeviceToLogSize(size);
    // Extents of opposite sign make the converted size negative; the sign is dropped here so that
    // the height's sign comes from GetYAxisDirection alone.
    return CSize(std::abs(size.cx), std::abs(size.cy) * GetYAxisDirection());
}

CSize CMvcLogicalPart::SetLogSize(int cx, int cy)
{
    // Read before SetSize, which changes what GetLogSize answers.
    CSize old = GetLogSize();
    CSize size(cx, cy);
    LogToDeviceSize(size);
    SetSize(std::abs(size.cx), std::abs(size.cy));
    return old;
}

void CMvcLogicalPart::GetScale(float& fScaleX, float& fScaleY)
{
    // A copy, since ApplyZoom changes its argument and the stored extents must stay unzoomed.
    CSize windowExt = m_sizeLogExt;
    ApplyZoom(windowExt, m_sizeViewportExt);
    // Logical units per device unit: a logical extent of 100 at zoom 2 over a viewport extent of
    // 400 gives 200 / 400 = 0.5. A zero viewport extent counts as scale 1.
    fScaleX = m_sizeViewportExt.cx != 0 ? float(windowExt.cx) / float(m_sizeViewportExt.cx) : 1.0f;
    fScaleY = m_sizeViewportExt.cy != 0 ? float(windowExt.cy) / float(m_sizeViewportExt.cy) : 1.0f;
}

void CMvcLogicalPart::LogToDeviceSize(CSize& size)
{
    float sx, sy;
    GetScale(sx, sy);
    // The divisor is not zero, because ApplyZoom turns a zero window extent into 1.
    size.cx = Truncate(size.cx / double(sx));
    size.cy = Truncate(size.cy / double(sy));
}

void CMvcLogicalPart::DeviceToLogSize(CSize& size)
{
    float sx, sy;
    GetScale(sx, sy);
    size.cx = Truncate(size.cx * double(sx));
    size.cy = Truncate(size.cy * double(sy));
}

void CMvcLogicalPart::LogToDevicePoints(POINT* pPoints, int nCount)
{
    float sx, sy;
    GetScale(sx, sy);
    CPoint d = GetOrigin();
    for (int i = 0; i < nCount; ++i) {
        // Subtracting in double keeps distant points from overflowing int. With logical origin 10,
        // scale 0.5 and device origin 5, logical 30 becomes (30 - 10) / 0.5 + 5 = 45, and
        // DeviceToLogPoints takes 45 back to 30.
        pPoints[i].x = Truncate((double(pPoints[i].x) - m_ptLogOrigin.x) / sx + d.x);
        pPoints[i].y = Truncate((double(pPoints[i].y) - m_ptLogOrigin.y) / sy + d.y);
    }
}

void CMvcLogicalPart::DeviceToLogPoints(POINT* pPoints, int nCount)
{
    float sx, sy;
    GetScale(sx, sy);
    CPoint d = GetOrigin();
    for (int i = 0; i < nCount; ++i) {
        pPoints[i].x = Truncate((double(pPoints[i].x) - d.x) * sx + m_ptLogOrigin.x);
        pPoints[i].y = Truncate((double(pPoints[i].y) - d.y) * sy + m_ptLogOrigin.y);
    }
}

// A rectangle is laid out as two points, left-top and right-bottom. They are converted separately
// and not reordered, so a negative scale leaves top greater than bottom.
void CMvcLogicalPart::LogToDeviceRect(CRect& rc) { LogToDevicePoints(reinterpret_cast<POINT*>(&rc), 2); }

void CMvcLogicalPart::DeviceToLogRect(CRect& rc) { DeviceToLogPoints(reinterpret_cast<POINT*>(&rc), 2); }

// ---- Zoom

CSize CMvcLogicalPart::SetMagnification(int nPercentX, int nPercentY)
{
    // A magnification of 0 or less has no zoom factor.
    if (nPercentX <= 0 || nPercentY <= 0)
        return GetLogSize();
    // The zoom is the inverse of the magnification: 200 percent stores 0.5, which halves the
    // logical area in view.
    return SetZoom(100.0f / float(nPercentX), 100.0f / float(nPercentY));
}

CSize CMvcLogicalPart::GetMagnification()
{
    // 100 / (100 / p) in floats can land a hair below p (44.99999 for 45): truncating that would lose
    // a percent at every read, so a thousandth is added before the truncation.
    double fx = 100.0 / double(m_fZoomX) + 0.001;
    double fy = 100.0 / double(m_fZoomY) + 0.001;
    return CSize(Truncate(fx), Truncate(fy));
}

CSize CMvcLogicalPart::IncreaseMagnification(int dx, int dy)
{
    CSize mag = GetMagnification();
    // A step down to 0 or below, such as 10 - 25 through DecreaseMagnification, is refused by
    // SetMagnification and leaves the zoom as it was.
    return SetMagnification(mag.cx + dx, mag.cy + dy);
}

CSize CMvcLogicalPart::DecreaseMagnification(int dx, int dy)
{
    CSize mag = GetMagnification();
    return SetMagnification(mag.cx - dx, mag.cy - dy);
}

void CMvcLogicalPart::ApplyZoom(CSize& windowExt, const CSize&)
{
    windowExt.cx = Truncate(windowExt.cx * double(m_fZoomX));
    windowExt.cy = Truncate(windowExt.cy * double(m_fZoomY));
    if (windowExt.cx == 0)
        windowExt.cx = 1;
    if (windowExt.cy == 0)
        windowExt.cy = 1;
}

// ---- Operations

CRect CMvcLogicalPart::CenterOn(int x, int y)
{
    CSize size = GetLogSize();
    CPoint origin = GetLogOrigin();
    // ScrollTo takes an offset, so the wanted top-left corner is made relative to the origin: for
    // x = 80, a width of 100 and origin 0 it is 80 - 50 - 0 = 30.
    return ScrollTo(x - size.cx / 2 - origin.x, y - size.cy / 2 - origin.y);
}

void CMvcLogicalPart::SetExtents(int nAxis, int nLogical, int nDevice)
{
    if (nAxis == 0) {
        m_sizeLogExt.cx = nLogical;
        m_sizeViewportExt.cx = nDevice;
    } else {
        m_sizeLogExt.cy = nLogical;
        m_sizeViewportExt.cy = nDevice;
    }
}

void CMvcLogicalPart::GetExtents(int nAxis, int& nLogical, int& nDevice)
{
    nLogical = nAxis == 0 ? m_sizeLogExt.cx : m_sizeLogExt.cy;
    nDevice = nAxis == 0 ? m_sizeViewportExt.cx : m_sizeViewportExt.cy;
}

CSize CMvcLogicalPart::SetZoom(float fZoomX, float fZoomY)
{
    m_fZoomX = fZoomX;
    m_fZoomY = fZoomY;
    return GetLogSize();
}

void CMvcLogicalPart::ScaleSize(CSize& size) const
{
    size.cx = Truncate(double(size.cx) * double(m_fZoomX));
    size.cy = Truncate(double(size.cy) * double(m_fZoomY));
}

// Factors multiply the zoom, not the magnification: ZoomBy(2, 2) at zoom 1 shows twice the width
// and height, which is 50 percent.
CSize CMvcLogicalPart::ZoomBy(float fFactorX, float fFactorY) { return SetZoom(m_fZoomX * fFactorX, m_fZoomY * fFactorY); }

CRect CMvcLogicalPart::ScrollTo(int dx, int dy)
{
    CRect rcVisible = GetLogBounds();
    CPoint v = GetVirtualOrigin();
    CSize w = GetVirtualSize();
    // In 64 bits: an offset from a scroll message may be anywhere in the int range.
    LONGLONG x = dx, y = dy;
    LONGLONG right = LONGLONG(v.x) + w.cx, bottom = LONGLONG(v.y) + std::abs(w.cy);
    // The far edge is limited first and the near edge second, so the near one wins. With a virtual
    // area of 0 to 100 and a view of 0 to 150, an offset of 10 becomes -50 here and then 0 below.
    if (rcVisible.right + x > right)
        x = right - rcVisible.right;
    if (rcVisible.left + x < v.x)
        x = LONGLONG(v.x) - rcVisible.left;
    if (rcVisible.bottom + y > bottom)
        y = bottom - rcVisible.bottom;
    if (rcVisible.top + y < v.y)
        y = LONGLONG(v.y) - rcVisible.top;
    if (x != 0 || y != 0) {
        CPoint origin = GetLogOrigin();
        SetLogOrigin(Truncate(double(origin.x) + double(x)), Truncate(double(origin.y) + double(y)));
    }
    return GetLogBounds();
}

CRect CMvcLogicalPart::ScrollBy(int nAxis, int nSign, bool bPage)
{
    // Steps follow the visible logical size, so they shrink as the view is magnified: a width of
    // 450 scrolls 10 per line. A negative height gives a negative step.
    CSize size = GetLogSize();
    int nStep = 0;
    if (nAxis == 0)
        nStep = bPage ? size.cx : size.cx / 45;
    else if (nAxis == 1)
        nStep = bPage ? size.cy : size.cy / 25;
    return nAxis == 0 ? ScrollTo(nSign * nStep, 0) : ScrollTo(0, nSign * nStep);
}

CRect CMvcLogicalPart::ScrollLineBack(int nAxis) { return ScrollBy(nAxis, -1, false); }

CRect CMvcLogicalPart::ScrollLineForward(int nAxis) { return ScrollBy(nAxis, 1, false); }

CRect CMvcLogicalPart::ScrollPageBack(int nAxis) { return ScrollBy(nAxis, -1, true); }

CRect CMvcLogicalPart::ScrollPageForward(int nAxis) { return ScrollBy(nAxis, 1, true); }

BOOL CMvcLogicalPart::ScaleExtentForDevice(CDC* pDC, CSize& extent)
{
    // The other mapping modes already tie logical units to physical lengths.
    if (!pDC || (m_nMapMode != MM_TEXT && m_nMapMode != MM_ISOTROPIC && m_nMapMode != MM_ANISOTROPIC))
        return FALSE;
    CDC screen;
    // A null source gives a memory context compatible with the screen, whose resolution is the
    // reference.
    if (!screen.CreateCompatibleDC(nullptr))
        return FALSE;
    int nScreenX = screen.GetDeviceCaps(LOGPIXELSX), nScreenY = screen.GetDeviceCaps(LOGPIXELSY);
    int nDeviceX = pDC->GetDeviceCaps(LOGPIXELSX), nDeviceY = pDC->GetDeviceCaps(LOGPIXELSY);
    if ((nScreenX == nDeviceX && nScreenY == nDeviceY) || nScreenX <= 0 || nScreenY <= 0)
        return FALSE;
    // The 64-bit product comes before the division, for range and precision: 100 at 96 dpi becomes
    // 100 * 600 / 96 = 625 at 600 dpi.
    extent.cx = Truncate(double(LONGLONG(extent.cx) * nDeviceX / nScreenX));
    extent.cy = Truncate(double(LONGLONG(extent.cy) * nDeviceY / nScreenY));
    return TRUE;
}

void CMvcLogicalPart::InvalidatePart(CMvcVisualComponent* pPart, BOOL bErase, BOOL bUpdate)
{
    CRect rc;
    if (pPart == this)
        rc = GetLogBounds();
    else if (pPart)
        rc = pPart->GetBounds();
    InvalidateRect(rc, bErase, bUpdate);
}
