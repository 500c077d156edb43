#include "diagram/edit/CODRuler.h"
#include "diagram/model/CODComponent.h"
#include "platform/gdi/CDC.h"

void CODRuler::SetDrawingScale(const CODMeasure& drawing, const CODMeasure& real)
{
    m_drawing = drawing;
    m_real = real;
    // A zero drawing length stands for nothing: the factor it would give is infinite.
    float fDrawing = drawing.GetValueIn(real.GetUnit());
    if (fDrawing != 0.0f)
        m_fScale = real.GetValue() / fDrawing;
}

void CODRuler::GetScale(CODMeasure& drawing, CODMeasure& real) const
{
    drawing = m_drawing;
    real = m_real;
}

void CODRuler::SetMapping(int nMapMode, const CSize& windowExt, const CSize& viewportExt)
{
    m_nMapMode = nMapMode;
    m_windowExt = windowExt;
    m_viewportExt = viewportExt;
}

void CODRuler::GetLogicalUnitSize(CODMeasure& x, CODMeasure& y) const
{
    CODMeasure::GetLogicalUnitSize(m_nMapMode, m_windowExt, m_viewportExt, x, y);
}

void CODRuler::SetLogicalUnitSize(const CODMeasure& x, const CODMeasure& y)
{
    CDC dc;
    int nPixelsX = 96, nPixelsY = 96;
    if (dc.CreateCompatibleDC(nullptr)) {
        nPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
        nPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    }
    if (nPixelsX <= 0 || nPixelsY <= 0)
        return;
    SetMapping(MM_ANISOTROPIC, CSize(10000 / nPixelsX, 10000 / nPixelsY),
        CSize(int(x.GetValueIn(OD_INCHES) * 10000.0f), int(y.GetValueIn(OD_INCHES) * 10000.0f)));
}

CODMeasure CODRuler::ScaledUnit(BOOL bVertical) const
{
    CODMeasure x, y;
    GetLogicalUnitSize(x, y);
    const CODMeasure& unit = bVertical ? y : x;
    return CODMeasure(unit.GetUnit(), unit.GetValue() * m_fScale);
}

void CODRuler::MeasureToLogical(const CODMeasure& measure, float& fLogical, BOOL bVertical) const
{
    CODMeasure unit = ScaledUnit(bVertical);
    // A mapping without a unit length (zero extents) has no logical length to give.
    fLogical = unit.GetValue() != 0.0f ? measure.GetValueIn(unit.GetUnit()) / unit.GetValue() : 0.0f;
}

void CODRuler::LogicalToMeasure(float fLogical, CODMeasure& measure, BOOL bVertical) const
{
    CODMeasure unit = ScaledUnit(bVertical);
    measure.SetMeasure(CODMeasure(unit.GetUnit(), unit.GetValue() * fLogical));
}

void CODRuler::GetComponentSize(const CODComponent* pComp, CODMeasure& width, CODMeasure& height) const
{
    CRect rc = pComp->GetBounds();
    LogicalToMeasure(float(rc.right - rc.left), width, FALSE);
    LogicalToMeasure(float(rc.bottom - rc.top), height, TRUE);
}

void CODRuler::GetComponentPosition(CODComponent* pComp, CODMeasure& x, CODMeasure& y, int nHandle) const
{
    CPoint pt = pComp->GetBoundsHandle(nHandle);
    LogicalToMeasure(float(pt.x), x, FALSE);
    LogicalToMeasure(float(pt.y), y, TRUE);
}
