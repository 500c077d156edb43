#pragma once
// A length with a unit of measure. Units convert through one fixed table of single-precision factors,
// used as stored (some are not the exactly rounded ratio: a foot converted to inches and back is
// 0.999999583 ft), because stored charts and the rulers rely on those very values.
#include "platform/base/CSize.h"
#include "platform/base/WinTypes.h"

enum ODMeasureUnit : WORD {
    OD_INCHES = 0,
    OD_FEET = 1,
    OD_YARDS = 2,
    OD_MILES = 3,
    OD_MILLIMETERS = 4,
    OD_CENTIMETERS = 5,
    OD_METERS = 6,
    OD_KILOMETERS = 7,
    OD_POINTS = 8,
};

class CODMeasure {
public:
    static constexpr int kUnitCount = 9;

    // 0 inches.
    CODMeasure() : CODMeasure(OD_INCHES) { }
    explicit CODMeasure(WORD nUnit, float fValue = 0.0f) : m_fValue(fValue), m_nUnit(nUnit) { }
    // The other measure converted into nUnit.
    CODMeasure(WORD nUnit, const CODMeasure& other);
    CODMeasure(const CODMeasure&) = default;
    CODMeasure& operator=(const CODMeasure&) = default;
    virtual ~CODMeasure() = default;

    // Both keep this measure's unit and store the given length converted into it.
    virtual void SetValue(WORD nUnit, float fValue);
    virtual void SetMeasure(const CODMeasure& other);

    float GetValue() const { return m_fValue; }
    WORD GetUnit() const { return m_nUnit; }
    // This length in another unit.
    float GetValueIn(WORD nUnit) const { return m_fValue * Factor(nUnit, m_nUnit); }

    // Each compares this value with the other converted into this unit.
    bool operator==(const CODMeasure& other) const;
    bool operator!=(const CODMeasure& other) const { return !(*this == other); }
    bool operator<(const CODMeasure& other) const;
    bool operator>(const CODMeasure& other) const;
    bool operator<=(const CODMeasure& other) const { return !(*this > other); }
    bool operator>=(const CODMeasure& other) const { return !(*this < other); }

    // The factor turning a value in the source unit into the target unit. A unit outside 0..8 (a
    // damaged setting) is taken as inches.
    static float Factor(WORD nTarget, WORD nSource);
    // The string resource naming the unit: 22118 ("Inches") + unit. The names are in the string table
    // once this has been called.
    static UINT GetUnitNameId(WORD nUnit);
    static BOOL IsMetric(WORD nUnit) { return nUnit >= OD_MILLIMETERS && nUnit <= OD_KILOMETERS; }
    // The real width and height of one logical unit of a device context with the mapping mode and
    // extents; the outputs are left as they are for an unknown mode.
    static void GetLogicalUnitSize(int nMapMode, const CSize& windowExt, const CSize& viewportExt, CODMeasure& x,
        CODMeasure& y);

private:
    float Converted(const CODMeasure& other) const { return other.GetValueIn(m_nUnit); }

    float m_fValue;
    WORD m_nUnit;
};
