// Arrow heads: their points in every direction, their fill in the pen's colour (on a line, also a
// transparent one), their region and their record.
#include "charts/components/ArrowEndpoint.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/gdi/CPen.h"
#include "tests/charts/components/ChartTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include <gtest/gtest.h>

namespace {

PointList ArrowPoints(const ArrowEndpoint& arrow)
{
    // The order is fixed: tip, barb, notch, barb. The comparisons below and the clamping check,
    // which looks at index 1, depend on it.
    POINT points[4];
    arrow.GetArrowPoints(points);
    return ToList(points, 4);
}

TEST(ArrowEndpoint, PointsTurnAlongTheLineToItsEnd)
{
    struct Case {
        const char* name;
        POINT from, end;
        int length, width;
        PointList points; // tip, barb, notch, barb
    };
    // Worked for the first row: the barbs lie 20 behind the tip at x = 80 and half the width, 5,
    // to either side, and the notch lies 15 behind it at x = 85. On the diagonal, 20 back is 14.1
    // on both axes and 5 sideways is 3.5, which gives 100 - 14.1 + 3.5 = 89 and 100 - 14.1 - 3.5 =
    // 82.
    const Case cases[] = {
        { "right, defaults", { 0, 50 }, { 100, 50 }, 20, 10, { { 100, 50 }, { 80, 45 }, { 85, 50 }, { 80, 55 } } },
        { "down", { 50, 0 }, { 50, 100 }, 20, 10, { { 50, 100 }, { 55, 80 }, { 50, 85 }, { 45, 80 } } },
        { "left", { 100, 50 }, { 0, 50 }, 20, 10, { { 0, 50 }, { 20, 55 }, { 15, 50 }, { 20, 45 } } },
        { "up", { 50, 100 }, { 50, 0 }, 20, 10, { { 50, 0 }, { 45, 20 }, { 50, 15 }, { 55, 20 } } },
        { "diagonal", { 0, 0 }, { 100, 100 }, 20, 10, { { 100, 100 }, { 89, 82 }, { 89, 89 }, { 82, 89 } } },
        // Half an odd width rounds up; the notch is three quarters of the length cut toward zero.
        { "odd sizes", { 0, 0 }, { 100, 0 }, 30, 7, { { 100, 0 }, { 70, -4 }, { 78, 0 }, { 70, 4 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrowEndpoint arrow;
        arrow.SetLength(c.length);
        arrow.SetWidth(c.width);
        arrow.SetPoints(c.from, c.end);
        EXPECT_EQ(ArrowPoints(arrow), c.points);
        // The region has to be one polygon of the same four points, so that what can be hit is
        // what is drawn.
        CODRgn rgn;
        arrow.GetRegion(&rgn);
        ASSERT_EQ(rgn.GetPolygonCount(), 1);
        EXPECT_EQ(ToList(rgn.GetPolygon(0).GetPoints(), rgn.GetPolygon(0).GetCount()), c.points);
    }

    // Sizes read from a file may be any int: the barbs then clamp to the coordinate range.
    ArrowEndpoint huge;
    // A negative length puts the barbs ahead of the tip: 10 plus 2147483648 is more than an int
    // holds, so x stops at INT_MAX, while the tip stays at 10.
    huge.SetLength(INT_MIN);
    huge.SetWidth(INT_MAX);
    huge.SetPoints(CPoint(0, 0), CPoint(10, 0));
    PointList points = ArrowPoints(huge);
    EXPECT_EQ(points[0], std::make_pair(LONG(10), LONG(0)));
    EXPECT_EQ(points[1].first, INT_MAX);
}

TEST(ArrowEndpoint, RegionHoldsTheHeadButNotTheNotch)
{
    ArrowEndpoint arrow;
    // With the default sizes the barbs are at x = 80 and the notch at x = 85. At x = 82 the upper
    // barb covers y from 45.5 to 47, so 46 is a hit, and 50 lies in the open gap between the two
    // barbs.
    arrow.SetPoints(CPoint(0, 50), CPoint(100, 50));
    CODRgn rgn;
    arrow.GetRegion(&rgn);
    EXPECT_TRUE(rgn.HitTest(95, 50, 0));
    EXPECT_TRUE(rgn.HitTest(82, 46, 0)) << "a barb";
    EXPECT_FALSE(rgn.HitTest(82, 50, 0)) << "behind the notch";
    EXPECT_FALSE(rgn.HitTest(101, 50, 0));
}

TEST(ArrowEndpoint, IsFilledInThePensColourAndLeavesTheBrush)
{
    CRecordingDC dc;
    CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
    dc.SelectObject(&pen);
    // Remembered to check that drawing selects the former brush again after filling with its own.
    CBrush* pBrush = dc.GetCurrentBrush();
    ArrowEndpoint arrow;
    arrow.SetPoints(CPoint(0, 50), CPoint(100, 50));
    arrow.Draw(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u) << dc.Log();
    const RecordedCall& call = dc.Calls()[0];
    EXPECT_EQ(call.op, "Polygon");
    EXPECT_EQ(call.brushStyle, UINT(BS_SOLID));
    EXPECT_EQ(call.brushColor, RGB(200, 0, 0));
    EXPECT_EQ(call.penColor, RGB(200, 0, 0));
    EXPECT_EQ(dc.GetCurrentBrush(), pBrush);
}

// On a line the arrow takes the line's colour, also when the line is transparent (its pen draws
// nothing but keeps the colour): the head is then a fill without an outline, never of a stray colour.
TEST(ArrowEndpoint, OnALineTakesTheLinesColourVisibleOrNot)
{
    for (BOOL bTransparent : { FALSE, TRUE }) {
        SCOPED_TRACE(bTransparent ? "transparent line" : "visible line");
        CODLineComponent line;
        const POINT ends[] = { { 10, 50 }, { 110, 50 } };
        line.Create(ends, 2);
        CODLineProperties props;
        props.SetColor(RGB(0, 0, 180));
        props.SetTransparent(bTransparent);
        line.SetProperty(&props);
        line.SetHeadEndpoint(new ArrowEndpoint);
        CRecordingDC dc;
        line.Draw(&dc);
        const RecordedCall* pHead = nullptr;
        // The line may record other calls of its own; the head is found by being a polygon, and
        // only one endpoint is set here.
        for (const RecordedCall& call : dc.Calls())
            if (call.op == "Polygon")
                pHead = &call;
        ASSERT_NE(pHead, nullptr) << dc.Log();
        EXPECT_EQ(pHead->brushColor, RGB(0, 0, 180));
        EXPECT_EQ(pHead->penStyle, DWORD(bTransparent ? PS_NULL : PS_SOLID));
        EXPECT_EQ(pHead->points.front(), QPoint(110, 50)) << "the tip on the line's end";
    }
}

// The negative width shows that sizes are stored as they are, without being made positive or
// clamped: -7 goes out as the 32-bit word FFFFFFF9 and comes back as -7.
TEST(ArrowEndpoint, RecordKeepsItsSizesAfterTheDecorationsPoints)
{
    ArrowEndpoint arrow;
    arrow.SetPoints(CPoint(3, -4), CPoint(50, 60));
    arrow.SetLength(33);
    arrow.SetWidth(-7);
    Bytes stored;
    std::unique_ptr<ArrowEndpoint> read = RoundTrip(arrow, &stored);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLength(), 33);
    EXPECT_EQ(read->GetWidth(), -7);
    EXPECT_EQ(read->GetFromPoint(), CPoint(3, -4));
    EXPECT_EQ(read->GetEndPoint(), CPoint(50, 60));

    // Six words of four bytes: from point, end point, length, width. They are compared with the
    // last 24 bytes of the stored object, because the class tag and whatever else precedes them
    // are not under test here, while nothing may follow the width.
    Bytes record;
    for (DWORD word : { DWORD(3), DWORD(-4), DWORD(50), DWORD(60), DWORD(33), DWORD(-7) })
        PutU32(record, word);
    ASSERT_GE(stored.size(), record.size());
    EXPECT_EQ(Bytes(stored.end() - long(record.size()), stored.end()), record);
    // An archive starts a new class with a two-byte tag, so the low byte of its schema number is
    // at index 2.
    EXPECT_EQ(stored[2], 0) << "class schema 0";

    // Clone returns the base type, and the cast fails if the copy is a plain endpoint instead of
    // an arrow.
    std::unique_ptr<CODEndpoint> copy(arrow.Clone());
    auto* pCopy = dynamic_cast<ArrowEndpoint*>(copy.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(ArrowPoints(*pCopy), ArrowPoints(arrow));
    EXPECT_EQ(pCopy->GetLength(), 33);
}

TEST(ArrowEndpoint, TravelsWithItsLine)
{
    CODLineComponent line;
    const POINT ends[] = { { 0, 0 }, { 100, 0 } };
    line.Create(ends, 2);
    auto* pArrow = new ArrowEndpoint;
    pArrow->SetLength(12);
    line.SetTailEndpoint(pArrow);
    std::unique_ptr<CODLineComponent> read = RoundTrip(line);
    ASSERT_NE(read, nullptr);
    auto* pTail = dynamic_cast<ArrowEndpoint*>(read->GetTailEndpoint());
    ASSERT_NE(pTail, nullptr);
    EXPECT_EQ(pTail->GetLength(), 12);
    EXPECT_EQ(read->GetHeadEndpoint(), nullptr);
    // The tail's tip is at (0, 0) and its barbs at x = 12, five units to either side. Halfway, at
    // x = 6, the head reaches 2.5 units from the line, so (6, 2) is just inside it.
    read->UpdateRegion(FALSE);
    EXPECT_TRUE(read->GetRegion().HitTest(6, 2, 0)) << "the tail's head is part of the line's region";
}

} // namespace
