/*
 * Checks unit conversion, comparison and unit names of CODMeasure, and the size it reports for one
 * logical unit in the GDI mapping modes. Units serve as indexes from 0 to kUnitCount - 1, so the
 * tables of lengths and names here must keep the same order as the unit constants.
 */
#include "diagram/components/page/CODMeasure.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"
#include <gtest/gtest.h>

namespace {

// Each unit's length in metres, exactly.
const double kMetres[CODMeasure::kUnitCount] = { 0.0254, 0.3048, 0.9144, 1609.344, 0.001, 0.01, 1.0, 1000.0,
    0.0254 / 72 };

TEST(CODMeasure, FactorsAgreeWithTheUnitsLengthsForEveryPair)
{
    for (WORD target = 0; target < CODMeasure::kUnitCount; ++target) {
        for (WORD source = 0; source < CODMeasure::kUnitCount; ++source) {
            SCOPED_TRACE(testing::Message() << "to " << target << " from " << source);
            // One source unit expressed in target units: from inches to feet this is 0.0254 /
            // 0.3048, about 0.08333. The tolerance is scaled by the expected value, since results
            // range from far below 1 to over a million.
            double expected = kMetres[source] / kMetres[target];
            CODMeasure converted(target, CODMeasure(source, 1.0f));
            EXPECT_NEAR(converted.GetValue(), expected, expected * 1e-5);
            EXPECT_EQ(converted.GetUnit(), target);
        }
    }
}

TEST(CODMeasure, StoredFactorsAreUsedAsTheyStand)
{
    // The target unit comes first: one foot is 12 inches.
    EXPECT_EQ(CODMeasure::Factor(OD_INCHES, OD_FEET), 12.0f);
    EXPECT_EQ(CODMeasure::Factor(OD_FEET, OD_INCHES), 0.0833332986f);
    EXPECT_NE(CODMeasure::Factor(OD_FEET, OD_INCHES), 1.0f / 12.0f);
    CODMeasure inches(OD_INCHES, CODMeasure(OD_FEET, 1.0f));
    CODMeasure back(OD_FEET, inches);
    // The stored inch-to-foot factor is slightly below 1/12, so a round trip doesn't return
    // exactly 1: 12 * 0.0833332986 gives 0.999999583.
    EXPECT_EQ(back.GetValue(), 0.999999583f);
}

TEST(CODMeasure, SettersKeepTheirUnitAndComparisonsConvert)
{
    CODMeasure mm(OD_MILLIMETERS, 0.0f);
    // The value arrives in centimetres and is converted to the measure's own unit: 2.5 * 10 = 25
    // mm.
    mm.SetValue(OD_CENTIMETERS, 2.5f);
    EXPECT_EQ(mm.GetUnit(), OD_MILLIMETERS);
    EXPECT_FLOAT_EQ(mm.GetValue(), 25.0f);
    mm.SetMeasure(CODMeasure(OD_INCHES, 1.0f));
    EXPECT_FLOAT_EQ(mm.GetValue(), 25.4f);

    CODMeasure foot(OD_FEET, 1.0f);
    CODMeasure twelve(OD_INCHES, 12.0f);
    EXPECT_TRUE(twelve == foot) << "12 in against 1 ft converted into inches";
    EXPECT_TRUE(foot < CODMeasure(OD_YARDS, 1.0f));
    // The right side is converted to kilometres first: 2 is compared with about 1.609.
    EXPECT_TRUE(CODMeasure(OD_KILOMETERS, 2.0f) > CODMeasure(OD_MILES, 1.0f));
    // The lengths are equal, so this holds as long as one inch converts to no more than 72 points.
    EXPECT_TRUE(CODMeasure(OD_POINTS, 72.0f) >= CODMeasure(OD_INCHES, 1.0f));
}

TEST(CODMeasure, UnitNamesAndMetricUnits)
{
    const char* names[] = { "Inches", "Feet", "Yards", "Miles", "Millimeters", "Centimeters", "Meters",
        "Kilometers", "Points" };
    for (WORD unit = 0; unit < CODMeasure::kUnitCount; ++unit) {
        SCOPED_TRACE(names[unit]);
        CString text;
        ASSERT_TRUE(text.LoadString(CODMeasure::GetUnitNameId(unit)));
        EXPECT_STREQ(text, names[unit]);
        // The metric units form one block, 4 (millimetres) to 7 (kilometres); points, at 8, lie
        // outside it.
        EXPECT_EQ(CODMeasure::IsMetric(unit), unit >= 4 && unit <= 7);
    }
}

TEST(CODMeasure, LogicalUnitSizeOfEachMappingMode)
{
    struct Row {
        int mode;
        CSize window, viewport;
        WORD unit;
        float x, y;
    };
    // In the scalable modes the size is viewport / window / 96 inches: 100 / 200 gives 0.5 / 96
    // and 300 / 100 gives 3 / 96. A window extent of 0 counts as 1, so 96 / 1 / 96 = 1 inch.
    const Row rows[] = {
        { MM_TEXT, { 0, 0 }, { 0, 0 }, OD_INCHES, 1.0f / 96, 1.0f / 96 },
        { MM_LOMETRIC, { 0, 0 }, { 0, 0 }, OD_MILLIMETERS, 0.1f, 0.1f },
        { MM_HIMETRIC, { 0, 0 }, { 0, 0 }, OD_MILLIMETERS, 0.01f, 0.01f },
        { MM_LOENGLISH, { 0, 0 }, { 0, 0 }, OD_INCHES, 0.01f, 0.01f },
        { MM_HIENGLISH, { 0, 0 }, { 0, 0 }, OD_INCHES, 0.001f, 0.001f },
        { MM_TWIPS, { 0, 0 }, { 0, 0 }, OD_INCHES, 0.000694444461f, 0.000694444461f },
        { MM_ANISOTROPIC, { 0, 0 }, { 96, 96 }, OD_INCHES, 1.0f, 1.0f },
        { MM_ANISOTROPIC, { 200, 100 }, { 100, 300 }, OD_INCHES, 0.5f / 96, 3.0f / 96 },
        { MM_ISOTROPIC, { 10, 10 }, { 20, 20 }, OD_INCHES, 2.0f / 96, 2.0f / 96 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode);
        CODMeasure x, y;
        CODMeasure::GetLogicalUnitSize(row.mode, row.window, row.viewport, x, y);
        EXPECT_EQ(x.GetUnit(), row.unit);
        EXPECT_EQ(y.GetUnit(), row.unit);
        EXPECT_FLOAT_EQ(x.GetValue(), row.x);
        EXPECT_FLOAT_EQ(y.GetValue(), row.y);
    }
    // An unknown mapping mode leaves both output measures as they were, which is why they start
    // with recognisable values.
    CODMeasure untouched(OD_FEET, 3.0f), other(OD_YARDS, 4.0f);
    CODMeasure::GetLogicalUnitSize(99, CSize(1, 1), CSize(1, 1), untouched, other);
    EXPECT_EQ(untouched.GetValue(), 3.0f);
    EXPECT_EQ(other.GetUnit(), OD_YARDS);
}

} // namespace
