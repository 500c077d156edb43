#pragma once
// Converts between lengths a person reads (a measure in a unit, at the drawing scale) and the logical
// units of a viewport's mapping. The conversions are the same for every ruler: they need only the
// length of one logical unit and the scale factor.
#include "diagram/components/page/CODMeasure.h"

class CODComponent;

class IODRuler {
public:
    virtual ~IODRuler() = default;
    virtual void SetUnits(WORD nUnit) = 0;
    // The unit (0..8) in which the diagram is measured.
    virtual WORD GetUnits() const = 0;
    // The drawing length stands for the real length.
    virtual void SetDrawingScale(const CODMeasure& drawing, const CODMeasure& real) = 0;
    // Real length over drawing length, both in the real length's unit: 1.0 at 1 : 1.
    virtual float GetScaleFactor() const = 0;
    // The measure's length in logical units along x, or along y when bVertical.
    virtual void MeasureToLogical(const CODMeasure& measure, float& fLogical, BOOL bVertical) const;
    // A logical length as a measure in the out measure's own unit.
    virtual void LogicalToMeasure(float fLogical, CODMeasure& measure, BOOL bVertical) const;
    // The component's bounds measured; each out measure keeps its unit.
    virtual void GetComponentSize(const CODComponent* pComp, CODMeasure& width, CODMeasure& height) const;
    virtual void GetComponentPosition(CODComponent* pComp, CODMeasure& x, CODMeasure& y, int nHandle) const;
    // The real length of one logical unit along x and y, before the drawing scale.
    virtual void GetLogicalUnitSize(CODMeasure& x, CODMeasure& y) const = 0;

    // Real over drawing in the real length's unit; the fallback for a drawing length of zero, which
    // stands for nothing.
    static float ScaleFactor(const CODMeasure& drawing, const CODMeasure& real, float fFallback);

private:
    // The logical unit size along the axis with the drawing scale applied.
    CODMeasure ScaledUnit(BOOL bVertical) const;
};
