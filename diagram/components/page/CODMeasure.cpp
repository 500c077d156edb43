/*
 * Converts lengths between nine units and gives the real size of a logical unit for a GDI mapping
 * mode. Conversions, comparisons and assignments from another measure go through Factor, which
 * looks up one table by target and source unit, so a change to a table entry shifts them all
 * together. GetLogicalUnitSize uses fixed sizes for the metric, English and twip modes and needs
 * the screen resolution for the others; that is read once and kept in two globals shared by later
 * calls.
 */
#include "diagram/components/page/CODMeasure.h"
#include "platform/gdi/CDC.h"
#include "platform/sys/CStringTable.h"

namespace {

// Row = target unit, column = source unit: in, ft, yd, mi, mm, cm, m, km, pt.
const float kFactors[CODMeasure::kUnitCount][CODMeasure::kUnitCount] = {
    { 1.0f, 12.0f, 36.0f, 63360.0f, 0.0393700786f, 0.393700778f, 39.370079f, 39370.0781f, 0.013888889f },
    { 0.0833332986f, 1.0f, 3.0f, 5280.0f, 0.00328083988f, 0.0328084007f, 3.28083992f, 3280.83984f,
        0.00115740742f },
    { 0.0277776998f, 0.333333313f, 1.0f, 1760.0f, 0.00109361333f, 0.0109361326f, 1.09361327f, 1093.61328f,
        0.000385802472f },
    { 1.5782829e-05f, 0.000189393933f, 0.000568180985f, 1.0f, 6.21371214e-07f, 6.21371191e-06f, 0.000621371204f,
        0.62137121f, 2.19205944e-07f },
    { 25.3999996f, 304.799988f, 914.400024f, 1609344.0f, 1.0f, 10.0f, 1000.0f, 1000000.0f, 0.352777779f },
    { 2.53999996f, 30.4799995f, 91.4400024f, 160934.406f, 0.100000001f, 1.0f, 100.0f, 100000.0f, 0.0352777764f },
    { 0.0253999997f, 0.304800004f, 0.914399981f, 1609.34399f, 0.00100000005f, 0.00999999978f, 1.0f, 1000.0f,
        0.000352777774f },
    { 2.54000006e-05f, 0.000304799993f, 0.000914399978f, 1.60934401f, 9.99999997e-07f, 9.99999975e-06f,
        0.00100000005f, 1.0f, 3.52777789e-07f },
    { 72.0f, 864.0f, 2592.0f, 4561920.0f, 2.83464575f, 28.3464565f, 2834.64575f, 2834645.75f, 1.0f },
};

// GetUnitNameId adds the unit number to this, so the ids below must stay consecutive and in the
// order of ODMeasureUnit.
constexpr UINT kUnitNameBase = 22118;

const StringTableEntry g_unitNames[] = {
    { 22118, "Inches" },
    { 22119, "Feet" },
    { 22120, "Yards" },
    { 22121, "Miles" },
    { 22122, "Millimeters" },
    { 22123, "Centimeters" },
    { 22124, "Meters" },
    { 22125, "Kilometers" },
    { 22126, "Points" },
};

// Keeps table lookups within bounds: unit 12, for example, is looked up as inches.
WORD ValidUnit(WORD nUnit) { return nUnit < CODMeasure::kUnitCount ? nUnit : WORD(OD_INCHES); }

// The screen's resolution, asked of a screen-compatible memory DC until it answers.
int g_nLogPixelsX = 0;
int g_nLogPixelsY = 0;

void ReadScreenResolution()
{
    // Zero means not yet known, so a failed attempt is repeated at the next call, while a
    // successful one is kept.
    if (g_nLogPixelsX != 0 && g_nLogPixelsY != 0)
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    g_nLogPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
    g_nLogPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
}

// (viewport / window) / pixels per inch; a zero window extent leaves the numerator undivided.
float ScaledPixel(int nViewport, int nWindow, int nPixelsPerInch)
{
    float f = float(nViewport);
    if (nWindow != 0)
        f /= float(nWindow);
    // With viewport 200, window 100 and 96 pixels per inch this is 2 / 96, about 0.0208 inch. A
    // resolution still at zero gives length 0 instead of a division by zero.
    return nPixelsPerInch != 0 ? f / float(nPixelsPerInch) : 0.0f;
}

} // namespace

CODMeasure::CODMeasure(WORD nUnit, const CODMeasure& other)
    : m_fValue(other.GetValueIn(nUnit))
    , m_nUnit(nUnit)
{
}

void CODMeasure::SetValue(WORD nUnit, float fValue) { m_fValue = fValue * Factor(m_nUnit, nUnit); }

void CODMeasure::SetMeasure(const CODMeasure& other) { m_fValue = Converted(other); }

// No tolerance is applied: the other length is first converted into this unit, and then the two
// floats must match exactly.
bool CODMeasure::operator==(const CODMeasure& other) const { return m_fValue == Converted(other); }

bool CODMeasure::operator<(const CODMeasure& other) const { return m_fValue < Converted(other); }

bool CODMeasure::operator>(const CODMeasure& other) const { return m_fValue > Converted(other); }

float CODMeasure::Factor(WORD nTarget, WORD nSource) { return kFactors[ValidUnit(nTarget)][ValidUnit(nSource)]; }

UINT CODMeasure::GetUnitNameId(WORD nUnit)
{
    // The initializer of a local static runs once, so the names are registered at the first call
    // and not again.
    static const BOOL bRegistered = CStringTable::Register(g_unitNames);
    (void)bRegistered;
    return kUnitNameBase + nUnit;
}

void CODMeasure::GetLogicalUnitSize(
    int nMapMode, const CSize& windowExt, const CSize& viewportExt, CODMeasure& x, CODMeasure& y)
{
    switch (nMapMode) {
    case MM_TEXT:
        ReadScreenResolution();
        x = CODMeasure(OD_INCHES, ScaledPixel(1, 1, g_nLogPixelsX));
        y = CODMeasure(OD_INCHES, ScaledPixel(1, 1, g_nLogPixelsY));
        return;
    case MM_LOMETRIC:
        x = y = CODMeasure(OD_MILLIMETERS, 0.1f);
        return;
    case MM_HIMETRIC:
        x = y = CODMeasure(OD_MILLIMETERS, 0.01f);
        return;
    case MM_LOENGLISH:
        x = y = CODMeasure(OD_INCHES, 0.01f);
        return;
    case MM_HIENGLISH:
        x = y = CODMeasure(OD_INCHES, 0.001f);
        return;
    case MM_TWIPS:
        // A twip is 1/1440 inch.
        x = y = CODMeasure(OD_INCHES, 0.000694444461f);
        return;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        ReadScreenResolution();
        // Scaled modes have no fixed unit size, so it follows from how many pixels the extents
        // give one logical unit, separately for each axis.
        x = CODMeasure(OD_INCHES, ScaledPixel(viewportExt.cx, windowExt.cx, g_nLogPixelsX));
        y = CODMeasure(OD_INCHES, ScaledPixel(viewportExt.cy, windowExt.cy, g_nLogPixelsY));
        return;
    default:
        return;
    }
}
