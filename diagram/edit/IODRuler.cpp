/*
 * Converts between logical lengths and measures through one quantity, the scaled length of a
 * logical unit along an axis. ScaledUnit multiplies the unit size a derived ruler supplies by its
 * scale factor; MeasureToLogical divides by the result and LogicalToMeasure multiplies by it. The
 * component queries send bounds and handle points down the same path, x with the horizontal unit
 * and y with the vertical.
 */
#include "diagram/edit/IODRuler.h"
#include "diagram/model/CODComponent.h"

float IODRuler::ScaleFactor(const CODMeasure& drawing, const CODMeasure& real, float fFallback)
{
    // The quotient has no unit only if both lengths share one: 1 inch drawn for 10 feet real gives
    // 10 / (1/12) = 120.
    const float fDrawing = drawing.GetValueIn(real.GetUnit());
    return fDrawing != 0.0f ? real.GetValue() / fDrawing : fFallback;
}

CODMeasure IODRuler::ScaledUnit(BOOL bVertical) const
{
    CODMeasure x, y;
    GetLogicalUnitSize(x, y);
    const CODMeasure& unit = bVertical ? y : x;
    return CODMeasure(unit.GetUnit(), unit.GetValue() * GetScaleFactor());
}

void IODRuler::MeasureToLogical(const CODMeasure& measure, float& fLogical, BOOL bVertical) const
{
    CODMeasure unit = ScaledUnit(bVertical);
    // A mapping without a unit length (zero extents) has no logical length to give.
    fLogical = unit.GetValue() != 0.0f ? measure.GetValueIn(unit.GetUnit()) / unit.GetValue() : 0.0f;
}

void IODRuler::LogicalToMeasure(float fLogical, CODMeasure& measure, BOOL bVertical) const
{
    CODMeasure unit = ScaledUnit(bVertical);
    measure.SetMeasure(CODMeasure(unit.GetUnit(), unit.GetValue() * fLogical));
}

void IODRuler::GetComponentSize(const CODComponent* pComp, CODMeasure& width, CODMeasure& height) const
{
    CRect rc = pComp->GetBounds();
    LogicalToMeasure(float(rc.right - rc.left), width, FALSE);
    LogicalToMeasure(float(rc.bottom - rc.top), height, TRUE);
}

void IODRuler::GetComponentPosition(CODComponent* pComp, CODMeasure& x, CODMeasure& y, int nHandle) const
{
    CPoint pt = pComp->GetBoundsHandle(nHandle);
    LogicalToMeasure(float(pt.x), x, FALSE);
    LogicalToMeasure(float(pt.y), y, TRUE);
}
