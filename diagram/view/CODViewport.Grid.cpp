// The grid: spacing limits, drawing as dots at the crossings and snapping.
#include "diagram/edit/CODRuler.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <cmath>

namespace {

// Positions of one batch of grid lines along an axis: the lines first + n * step from the index on, up
// to the end. Each is computed from its index in double precision, so that a line far from 0 (a canvas
// near the int range's ends) is where it belongs and the walk always moves on.
constexpr int kGridBatch = 100;

int CollectSteps(double first, double step, long long& index, int nEnd, int* pOut)
{
    int n = 0;
    for (; n < kGridBatch; ++n, ++index) {
        const double pos = std::round(first + double(index) * step);
        if (pos >= double(nEnd))
            break;
        pOut[n] = int(pos);
    }
    return n;
}

} // namespace

void CODViewport::GetMinGridSpacing(CODMeasure& spacing)
{
    float fScale = m_pRuler ? m_pRuler->GetScaleFactor() : 1.0f;
    spacing = CODMeasure(OD_INCHES, 0.0625f * fScale);
}

void CODViewport::GetMaxGridSpacing(CODMeasure& spacing)
{
    float fScale = m_pRuler ? m_pRuler->GetScaleFactor() : 1.0f;
    spacing = CODMeasure(OD_INCHES, 6.0f * fScale);
}

void CODViewport::GetMinGridDeviceSize(SIZE& size)
{
    CODMeasure spacing;
    GetMinGridSpacing(spacing);
    size = GridDeviceSize(spacing);
}

void CODViewport::GetMaxGridDeviceSize(SIZE& size)
{
    CODMeasure spacing;
    GetMaxGridSpacing(spacing);
    size = GridDeviceSize(spacing);
}

CSize CODViewport::GridDeviceSize(const CODMeasure& spacing)
{
    float fx = 0, fy = 0;
    m_pRuler->MeasureToLogical(spacing, fx, FALSE);
    m_pRuler->MeasureToLogical(spacing, fy, TRUE);
    CSize size { int(fx), int(fy) };
    DC dc(this, FALSE);
    SetupDC(&dc, FALSE);
    dc.LPtoDP(&size);
    return size;
}

void CODViewport::GetGridStep(float& gx, float& gy)
{
    m_pRuler->MeasureToLogical(m_horzGridSpacing, gx, FALSE);
    m_pRuler->MeasureToLogical(m_vertGridSpacing, gy, TRUE);
}

void CODViewport::DrawGrid(CDC* pDC, const CRect& rcLogical)
{
    if (!m_bGridVisible || pDC->IsPrinting())
        return;
    float gx = 0, gy = 0;
    GetGridStep(gx, gy);
    if (!(gx > 0.0f) || !(gy > 0.0f))
        return;
    CSize step { int(gx), int(gy) };
    pDC->LPtoDP(&step);
    SIZE minSize, maxSize;
    GetMinGridDeviceSize(minSize);
    GetMaxGridDeviceSize(maxSize);
    if (step.cx < minSize.cx || step.cy < minSize.cy || step.cx > maxSize.cx || step.cy > maxSize.cy)
        return;

    // Only the dots of the area asked for are drawn, whatever the canvas around it.
    const CPoint origin = GetVirtualOrigin();
    const double x0 = std::ceil((double(rcLogical.left) - origin.x) / gx) * gx + origin.x;
    const double y0 = std::ceil((double(rcLogical.top) - origin.y) / gy) * gy + origin.y;
    int columns[kGridBatch], rows[kGridBatch];
    long long column = 0;
    for (int nColumns; (nColumns = CollectSteps(x0, gx, column, rcLogical.right, columns)) > 0;) {
        long long row = 0;
        for (int nRows; (nRows = CollectSteps(y0, gy, row, rcLogical.bottom, rows)) > 0;) {
            for (int c = 0; c < nColumns; ++c) {
                for (int r = 0; r < nRows; ++r)
                    pDC->SetPixelV(columns[c], rows[r], m_crGridColor);
            }
        }
    }
}

void CODViewport::DrawAxes(CDC* pDC)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CRect rc = pModel->GetBounds();
    CPen pen(PS_SOLID, 10, RGB(0, 0, 255));
    CPen* pOld = pDC->SelectObject(&pen);
    if (rc.top <= 0 && 0 <= rc.bottom) {
        pDC->MoveTo(rc.left, 0);
        pDC->LineTo(rc.right, 0);
    }
    if (rc.left <= 0 && 0 <= rc.right) {
        pDC->MoveTo(0, rc.bottom);
        pDC->LineTo(0, rc.top);
    }
    pDC->SelectObject(pOld);
}

CPoint CODViewport::SnapToGrid(int x, int y)
{
    float gx = 0, gy = 0;
    GetGridStep(gx, gy);
    CPoint origin = GetVirtualOrigin();
    if (!(gx > 0.0f) || !(gy > 0.0f))
        return CPoint(x, y);
    int n = RoundToInt(float(x - origin.x) / gx);
    int m = RoundToInt(float(y - origin.y) / gy);
    return CPoint(RoundToInt(float(n) * gx) + origin.x, RoundToInt(float(m) * gy) + origin.y);
}
