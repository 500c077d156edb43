/*
 * Checks how the ruler turns logical units into measures and back. A length goes through the
 * window and viewport extents of its axis into pixels, 96 to the inch, then through the drawing
 * scale into real units. The BOOL argument picks the axis, FALSE across and TRUE down. Mapping and
 * scale stay set between calls, so each test builds its own ruler.
 */
#include "diagram/edit/CODRuler.h"
#include "diagram/model/CODComponent.h"
#include <gtest/gtest.h>

namespace {

TEST(CODRuler, ConvertsThroughTheMappingAndTheDrawingScale)
{
    CODRuler ruler;
    ruler.SetMapping(MM_ANISOTROPIC, CSize(1000, 1000), CSize(1000, 1000)); // 1/96 inch a unit
    float fLogical = 0;
    ruler.MeasureToLogical(CODMeasure(OD_INCHES, 1.0f), fLogical, FALSE);
    EXPECT_FLOAT_EQ(fLogical, 96.0f);

    ruler.SetDrawingScale(CODMeasure(OD_INCHES, 1.0f), CODMeasure(OD_FEET, 10.0f));
    EXPECT_NEAR(ruler.GetScaleFactor(), 120.0f, 1e-3);
    CODMeasure feet(OD_FEET);
    ruler.LogicalToMeasure(960.0f, feet, FALSE);
    EXPECT_NEAR(feet.GetValue(), 100.0f, 1e-3) << "960 units at 1/96 inch, 1 inch for 10 feet";
    ruler.MeasureToLogical(feet, fLogical, TRUE);
    EXPECT_NEAR(fLogical, 960.0f, 1e-2);

    CODMeasure drawing, real;
    ruler.GetScale(drawing, real);
    EXPECT_EQ(drawing.GetUnit(), OD_INCHES);
    EXPECT_EQ(real.GetValue(), 10.0f);
}

TEST(CODRuler, EachAxisUsesItsOwnExtents)
{
    CODRuler ruler;
    ruler.SetMapping(MM_ANISOTROPIC, CSize(100, 100), CSize(200, 50));
    CODMeasure x(OD_MILLIMETERS), y(OD_MILLIMETERS);
    ruler.LogicalToMeasure(96.0f, x, FALSE);
    ruler.LogicalToMeasure(96.0f, y, TRUE);
    // Across, 96 * 200 / 100 = 192 pixels, or 2 inches; down, 96 * 50 / 100 = 48 pixels, or half
    // an inch.
    EXPECT_NEAR(x.GetValue(), 50.8f, 1e-3);
    EXPECT_NEAR(y.GetValue(), 12.7f, 1e-3);
}

TEST(CODRuler, LogicalUnitSizeIsSetThroughTruncatedExtents)
{
    CODRuler ruler;
    ruler.SetLogicalUnitSize(CODMeasure(OD_INCHES, 0.125f), CODMeasure(OD_INCHES, 0.125f));
    EXPECT_EQ(ruler.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(ruler.GetWindowExt(), CSize(104, 104));
    EXPECT_EQ(ruler.GetViewportExt(), CSize(1250, 1250));
    CODMeasure x, y;
    ruler.GetLogicalUnitSize(x, y);
    // 1250 / 104 is about 12.02 pixels, or 0.1252 inch: whole extents give back slightly more than
    // the 0.125 set.
    EXPECT_NEAR(x.GetValue(), 0.1252f, 1e-4);
}

TEST(CODRuler, ComponentSizeInTheMeasuresOwnUnits)
{
    CODRuler ruler; // MM_TEXT: 1/96 inch
    CODComponent comp;
    comp.SetSize(192, 48);
    comp.SetOrigin(96, 0);
    CODMeasure width(OD_INCHES), height(OD_POINTS);
    ruler.GetComponentSize(&comp, width, height);
    EXPECT_FLOAT_EQ(width.GetValue(), 2.0f);
    EXPECT_NEAR(height.GetValue(), 36.0f, 1e-4);
}

TEST(CODRuler, ZeroDrawingLengthKeepsTheFactorFinite)
{
    CODRuler ruler;
    ruler.SetDrawingScale(CODMeasure(OD_INCHES, 0.0f), CODMeasure(OD_FEET, 1.0f));
    // 12 inches over 0 would be infinite; the factor is 1 instead.
    EXPECT_EQ(ruler.GetScaleFactor(), 1.0f);
}

} // namespace
