// The grid: spacing limits, drawing as dots at the crossings and snapping.
#include "diagram/edit/CODRuler.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <cmath>

namespace {

// Positions of one batch of grid lines along an axis.
constexpr int kGridBatch = 100;

int CollectSteps(float& fNext, float fStep, int nEnd, int* pOut)
{
    int n = 0;
    for (int pos = RoundToInt(fNext); pos < nEnd && n < kGridBatch; pos = RoundToInt(fNext)) {
        pOut[n++] = pos;
        fNext += fStep;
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

    CPoint origin = GetVirtualOrigin();
    float x0 = std::ceil(float(rcLogical.left - origin.x) / gx) * gx + float(origin.x);
    float y0 = std::ceil(float(rcLogical.top - origin.y) / gy) * gy + float(origin.y);
    int columns[kGridBatch], rows[kGridBatch];
    float fColumn = x0;
    for (int nColumns; (nColumns = CollectSteps(fColumn, gx, rcLogical.right, columns)) > 0;) {
        float fRow = y0;
        for (int nRows; (nRows = CollectSteps(fRow, gy, rcLogical.bottom, rows)) > 0;) {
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
