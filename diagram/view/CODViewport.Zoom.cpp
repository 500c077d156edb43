// The viewport's mapping: preparing device contexts, zooming, scrolling to components and converting
// between the fixed mapping modes, points, inches and the viewport's logical units.
#include "diagram/edit/CODRuler.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Narrows to int by cutting off the fraction and holds values outside the int range at its ends,
// because the plain cast is undefined there: 3.9 gives 3, 3e9 gives 2147483647.
int Truncate(double value)
{
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return int(value);
}

// The union of the members' regions as a rectangle; empty for no members.
CRect RegionBounds(const CODComponentSet* pComps)
{
    CODRgn rgn;
    for (int i = 0; pComps && i < pComps->GetCount(); ++i)
        rgn.AddRgn(pComps->GetAt(i)->GetRegion());
    return rgn.GetBounds();
}

} // namespace

void CODViewport::SetupDC(CDC* pDC, BOOL bApplyZoom)
{
    pDC->SetMapMode(m_nMapMode);
    pDC->SetWindowOrg(m_ptLogOrigin.x, m_ptLogOrigin.y);
    CPoint origin = GetOrigin();
    pDC->SetViewportOrg(origin.x, origin.y);
    CSize windowExt = m_sizeLogExt;
    CSize viewportExt = m_sizeViewportExt;
    // The fixed modes ignore SetWindowExt and SetViewportExt. Switching to MM_ANISOTROPIC keeps
    // the extents that the fixed mode has just set, so they can be read here and scaled below; the
    // first SetMapMode must therefore come before this.
    if (m_nMapMode != MM_ANISOTROPIC && m_nMapMode != MM_ISOTROPIC) {
        pDC->SetMapMode(MM_ANISOTROPIC);
        windowExt = pDC->GetWindowExt();
        viewportExt = pDC->GetViewportExt();
    }
    // A direction of 1 means y grows downwards, which needs vertical extents of the same sign.
    // Whichever of the two is negative is turned.
    if (m_nYAxisDirection == 1) {
        if (windowExt.cy < 0 && viewportExt.cy > 0) {
            windowExt.cy = -windowExt.cy;
            pDC->SetWindowExt(windowExt);
        } else if (windowExt.cy > 0 && viewportExt.cy < 0) {
            viewportExt.cy = -viewportExt.cy;
            pDC->SetViewportExt(viewportExt);
        }
    }
    if (bApplyZoom)
        ApplyZoom(windowExt, viewportExt);
    ScaleExtentForDevice(pDC, viewportExt);
    // The window extent goes first: in MM_ISOTROPIC, GDI adjusts the viewport extent to the window
    // extent already set.
    pDC->SetWindowExt(windowExt);
    pDC->SetViewportExt(viewportExt);
}

// Overwrites the log origin and the size, so the caller must save and restore both, as DrawModel
// does. Without a model nothing changes and the result is FALSE.
BOOL CODViewport::FitBoundsToModel()
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return FALSE;
    CRect rcModel = pModel->GetBounds();
    // Directly, not through the wrappers: the fit lasts for one off-screen rendering.
    ILogCoordinatesImpl::SetLogOrigin(rcModel.left, rcModel.top);
    CSize size = rcModel.Size();
    LPtoDPSize(size);
    CMvcVisualComponent::SetSize(std::abs(size.cx), std::abs(size.cy));
    return TRUE;
}

// Gives the logical units per pixel of the two axes as a ratio, with the divisions multiplied out.
// Log extents of 100 by 100 over viewport extents of 200 by 100 give 10000 to 20000, so a pixel
// covers half as many units in x as in y.
void CODViewport::GetAspectRatio(SIZE& aspect)
{
    if (m_nMapMode == MM_ANISOTROPIC) {
        aspect.cx = m_sizeViewportExt.cy * m_sizeLogExt.cx;
        aspect.cy = m_sizeViewportExt.cx * m_sizeLogExt.cy;
    } else {
        aspect.cx = aspect.cy = 1;
    }
}

// Reports the visible logical area in hundredths of a millimetre, so 12.5 mm becomes 1250. Without
// a ruler the rectangle is all zeros.
void CODViewport::GetVisibleAreaMetric(RECT& rc)
{
    rc = RECT { 0, 0, 0, 0 };
    if (!m_pRuler)
        return;
    CRect rcVisible = GetLogBounds();
    auto toHundredths = [&](int value, BOOL bVertical) {
        CODMeasure measure(OD_MILLIMETERS);
        m_pRuler->LogicalToMeasure(float(value), measure, bVertical);
        return Truncate(double(measure.GetValue()) * 100.0);
    };
    rc.left = toHundredths(rcVisible.left, FALSE);
    rc.right = toHundredths(rcVisible.right, FALSE);
    rc.top = toHundredths(rcVisible.top, TRUE);
    rc.bottom = toHundredths(rcVisible.bottom, TRUE);
}

// ---- Zoom

void CODViewport::ZoomIn(const CPoint& ptDevice)
{
    // Converted before the zoom changes, since the same device point would afterwards mean another
    // logical place.
    CPoint pt = ptDevice;
    {
        DC dc(this, TRUE);
        dc.DPtoLP(&pt);
    }
    CSize mag = GetMagnification();
    // A step past the limit on either axis is dropped whole, centring included: at 380 with a step
    // of 50 and a limit of 400, nothing happens.
    if (mag.cx + m_nZoomStep > m_nMaxZoom || mag.cy + m_nZoomStep > m_nMaxZoom)
        return;
    IncreaseMagnification(m_nZoomStep, m_nZoomStep);
    CenterOn(pt.x, pt.y);
}

void CODViewport::ZoomOut(const CPoint& ptDevice)
{
    CPoint pt = ptDevice;
    {
        DC dc(this, TRUE);
        dc.DPtoLP(&pt);
    }
    CSize mag = GetMagnification();
    if (mag.cx - m_nZoomStep < m_nMinZoom || mag.cy - m_nZoomStep < m_nMinZoom)
        return;
    DecreaseMagnification(m_nZoomStep, m_nZoomStep);
    CenterOn(pt.x, pt.y);
}

void CODViewport::ZoomToRect(const CRect& rcLogical)
{
    CPoint modelOrigin = GetVirtualOrigin();
    CSize modelSize = GetVirtualSize();
    CSize visible = GetLogSize();
    // At least 1, so that an empty or reversed rectangle cannot cause a division by zero.
    LONGLONG w = std::max<LONGLONG>(LONGLONG(rcLogical.right) - rcLogical.left, 1);
    LONGLONG h = std::max<LONGLONG>(LONGLONG(rcLogical.bottom) - rcLogical.top, 1);
    LONGLONG zx = std::llabs(LONGLONG(visible.cx) * 100 / w);
    LONGLONG zy = std::llabs(LONGLONG(visible.cy) * 100 / h);
    // The smaller ratio lets the rectangle fit in both directions. A visible area of 800 by 600
    // and a rectangle of 200 by 100 give 400 and 600, so the present magnification is multiplied
    // by 4.
    double z = double(std::min(zx, zy));
    // The magnification that makes the rectangle fill the view, held within the limits: a rectangle
    // that would need more (or less) is shown at the limit rather than not at all.
    CSize mag = GetMagnification();
    auto limited = [&](int m) {
        double target = double(float(m) * float(z) / 100.0f);
        return int(std::clamp<double>(target, m_nMinZoom, m_nMaxZoom));
    };
    SetMagnification(limited(mag.cx), limited(mag.cy));

    CPoint origin = GetLogOrigin();
    // Read again, because the new magnification changes how many logical units are visible. The
    // shifts below centre the rectangle in this new size.
    CSize view = GetLogSize();
    int dx = Truncate(double(LONGLONG(rcLogical.left) - origin.x - (LONGLONG(view.cx) - rcLogical.Width()) / 2));
    int dy = Truncate(double(LONGLONG(rcLogical.top) - origin.y - (LONGLONG(view.cy) - rcLogical.Height()) / 2));
    LONGLONG right = LONGLONG(modelOrigin.x) + modelSize.cx, bottom = LONGLONG(modelOrigin.y) + modelSize.cy;
    // The far edge is checked before the near one, so when the model is smaller than the view, its
    // left and top edges win.
    if (origin.x + LONGLONG(view.cx) + dx > right)
        dx = int(right - origin.x - view.cx);
    if (origin.x + LONGLONG(dx) < modelOrigin.x)
        dx = modelOrigin.x - origin.x;
    if (origin.y + LONGLONG(view.cy) + dy > bottom)
        dy = int(bottom - origin.y - view.cy);
    if (origin.y + LONGLONG(dy) < modelOrigin.y)
        dy = modelOrigin.y - origin.y;
    ScrollTo(dx, dy);
    Invalidate(TRUE, FALSE);
}

// Does nothing when the joint region has no width or no height, as for an empty set.
void CODViewport::ZoomToComponents(const CODComponentSet* pComps)
{
    CRect rc = RegionBounds(pComps);
    if (rc.Width() != 0 && rc.Height() != 0)
        ZoomToRect(rc);
}

void CODViewport::ScrollToComponents(const CODComponentSet* pComps)
{
    if (!pComps || pComps->GetCount() == 0)
        return;
    CRect rc = RegionBounds(pComps);
    CSize view = GetLogSize();
    CPoint modelOrigin = GetVirtualOrigin();
    CSize modelSize = GetVirtualSize();
    // Kept within the model as it lies, from its own origin.
    LONGLONG x = rc.left - (LONGLONG(view.cx) - rc.Width()) / 2;
    // Centres the region at the present magnification: a top of 300, a height of 100 and a view of
    // 200 give 250. The limits below then keep the view inside the model.
    LONGLONG y = rc.top - (LONGLONG(view.cy) - rc.Height()) / 2;
    if (x + view.cx > LONGLONG(modelOrigin.x) + modelSize.cx)
        x = LONGLONG(modelOrigin.x) + modelSize.cx - view.cx;
    if (x < modelOrigin.x)
        x = modelOrigin.x;
    if (y + view.cy > LONGLONG(modelOrigin.y) + modelSize.cy)
        y = LONGLONG(modelOrigin.y) + modelSize.cy - view.cy;
    if (y < modelOrigin.y)
        y = modelOrigin.y;
    CPoint origin = GetLogOrigin();
    ScrollTo(Truncate(double(x - origin.x)), Truncate(double(y - origin.y)));
    Invalidate(TRUE, FALSE);
}

// ---- Conversions

BOOL CODViewport::ConvertToLogical(int nMapMode, int& x, int& y)
{
    if (nMapMode == m_nMapMode || nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC)
        return FALSE;
    // Read once and kept for later calls; 96 per inch stands in when no DC can be created.
    static const CSize screen = [] {
        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr))
            return CSize(96, 96);
        return CSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    }();
    // Twips, 1440 to the inch, are the common middle step: 254 in MM_LOMETRIC become 1440 twips,
    // and those become 100 in MM_LOENGLISH.
    auto toTwips = [&](LONGLONG v, LONGLONG pixels) -> LONGLONG {
        switch (nMapMode) {
        case MM_TEXT:
            return pixels ? v * 1440 / pixels : v;
        case MM_LOMETRIC:
            return v * 1440 / 254;
        case MM_HIMETRIC:
            return v * 1440 / 2540;
        case MM_LOENGLISH:
            return v * 1440 / 100;
        case MM_HIENGLISH:
            return v * 1440 / 1000;
        default:
            return v;
        }
    };
    auto fromTwips = [&](LONGLONG v, LONGLONG pixels, int nAxis) -> LONGLONG {
        switch (m_nMapMode) {
        case MM_TEXT:
            return v * pixels / 1440;
        case MM_LOMETRIC:
            return v * 254 / 1440;
        case MM_HIMETRIC:
            return v * 2540 / 1440;
        case MM_LOENGLISH:
            return v * 100 / 1440;
        case MM_HIENGLISH:
            return v * 1000 / 1440;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC: {
            // These modes have no fixed unit, so the way leads through pixels: 1440 twips at 96
            // per inch are 96 pixels, and a log extent of 200 over a viewport extent of 100 makes
            // them 192 units.
            LONGLONG logical = v * pixels / 1440;
            int nWindow = nAxis == 0 ? m_sizeLogExt.cx : m_sizeLogExt.cy;
            int nViewport = nAxis == 0 ? m_sizeViewportExt.cx : m_sizeViewportExt.cy;
            logical *= nWindow;
            return nViewport != 0 ? logical / nViewport : logical;
        }
        default:
            return v;
        }
    };
    x = Truncate(double(fromTwips(toTwips(x, screen.cx), screen.cx, 0)));
    y = Truncate(double(fromTwips(toTwips(y, screen.cy), screen.cy, 1)));
    return TRUE;
}

int CODViewport::PointsToLogical(int nPoints, BOOL bVertical)
{
    // Set up without zoom, so that the result does not depend on the magnification. The global
    // function has to be qualified, as the member of the same name hides it.
    DC dc(this, FALSE);
    SetupDC(&dc, FALSE);
    return ::PointsToLogical(nPoints, &dc, bVertical);
}

int CODViewport::LogicalToPoints(int nLogical, BOOL bVertical)
{
    DC dc(this, FALSE);
    SetupDC(&dc, FALSE);
    return ::LogicalToPoints(nLogical, &dc, bVertical);
}

float CODViewport::DeviceToInches(int nPixels, BOOL bHorizontal)
{
    DC dc(this, TRUE);
    int nPerInch = dc.GetDeviceCaps(bHorizontal ? LOGPIXELSX : LOGPIXELSY);
    // 48 pixels at 96 per inch give 0.5; a resolution of 0 gives 0 instead of a division by zero.
    return nPerInch ? float(nPixels) / float(nPerInch) : 0.0f;
}

int CODViewport::InchesToDevice(float fInches, BOOL bHorizontal)
{
    DC dc(this, FALSE);
    return RoundToInt(float(dc.GetDeviceCaps(bHorizontal ? LOGPIXELSX : LOGPIXELSY)) * fInches);
}
