/*
 * Checks free functions on integer points, lines and rectangles, mostly with tables that name or
 * print the failing row. The expected values fix conventions that callers can depend on: which way
 * halves are cut, whether edges count as inside, and what a collapsed line or an empty rectangle
 * gives. Rows with coordinates around 100,000 are there because products of such differences no
 * longer fit in 32 bits. The functions keep no state between calls, so the tests can run in any
 * order.
 */
#include "diagram/geometry/ODGeometry.h"
#include "tests/diagram/geometry/GeometryPrinters.h"
#include <climits>
#include <gtest/gtest.h>

TEST(ODGeometry, HandlePointsOfARectangle)
{
    // An odd side puts the middle at 5.5, which separates the integer result 5 from the float
    // result 5.5.
    const CRect r(0, 0, 11, 11);
    // Handles 0 to 7 run round the border from the left top corner by way of the right side, with
    // even numbers on corners and odd ones on edge middles. The numbers 8, 9 and -1 tested here
    // give the centre.
    struct Row {
        int handle;
        CPoint point;
    } rows[] = {
        { 0, { 0, 0 } }, { 1, { 5, 0 } }, { 2, { 11, 0 } }, { 3, { 11, 5 } }, { 4, { 11, 11 } },
        { 5, { 5, 11 } }, { 6, { 0, 11 } }, { 7, { 0, 5 } }, { 8, { 5, 5 } }, { -1, { 5, 5 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.handle);
        EXPECT_EQ(GetHandlePoint(r, row.handle), row.point);
    }
    float x = 0, y = 0;
    GetHandlePointF(r, 1, x, y);
    EXPECT_EQ(x, 5.5f);
    EXPECT_EQ(y, 0.0f);
    GetHandlePointF(r, 9, x, y);
    EXPECT_EQ(x, 5.5f);
    EXPECT_EQ(y, 5.5f);
    // Middles round toward zero, also on the negative side and without overflowing at the int limits.
    EXPECT_EQ(GetHandlePoint(CRect(-11, -11, 0, 0), 8), CPoint(-5, -5));
    // Adding the two sides first would overflow; half the width added to the left side gives
    // INT_MAX - 10 + 5.
    EXPECT_EQ(GetHandlePoint(CRect(INT_MAX - 10, 0, INT_MAX, 0), 1), CPoint(INT_MAX - 5, 0));
}

TEST(ODGeometry, MirroredHandles)
{
    // A negative sx swaps left and right (0 becomes 2, 3 becomes 7), and a negative sy swaps top
    // and bottom (0 becomes 6, 1 becomes 5). With both negative a corner goes to the opposite one,
    // 0 to 4, while handle 1 keeps its number. The size of the factor does not matter, and zero
    // does not mirror.
    struct Row {
        float sx, sy;
        int handle, result;
    } rows[] = {
        { -1, 1, 3, 7 }, { 1, -1, 3, 3 }, { -1, -1, 1, 1 }, { 0, 0, 4, 4 }, { -1, 1, 0, 2 }, { -1, 1, 6, 4 },
        { -1, 1, 5, 5 }, { 1, -2, 0, 6 }, { 1, -2, 1, 5 }, { 1, -2, 4, 2 }, { -1, -1, 0, 4 }, { -1, -1, 6, 2 },
        { -1, -1, 8, 8 }, { 2, 3, 2, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.sx << "," << row.sy << " handle " << row.handle);
        EXPECT_EQ(MirrorHandle(row.sx, row.sy, row.handle), row.result);
    }
}

TEST(ODGeometry, LineAnglesInTenthsOfADegree)
{
    // Lines running left are reported past 900 instead of wrapping to negative values, so (-10,
    // -10) gives 2250 and not -1350. Two equal points give 900, as a vertical line does.
    struct Row {
        int x1, y1, x2, y2, angle;
    } rows[] = {
        { 0, 0, 10, 0, 0 }, { 0, 0, 0, 10, 900 }, { 0, 0, 0, -10, -900 }, { 0, 0, -10, 0, 1800 },
        { 0, 0, -10, -10, 2250 }, { 0, 0, 10, -10, -450 }, { 5, 5, 5, 5, 900 }, { 0, 0, -10, 10, 1350 },
        { -100000, 0, 100000, 200000, 450 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x2 << "," << row.y2);
        EXPECT_EQ(GetLineAngle(row.x1, row.y1, row.x2, row.y2), row.angle);
    }
}

TEST(ODGeometry, DistancesStayExactFarApart)
{
    EXPECT_EQ(GetDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(GetDistance(1, 1, 1, 1), 0);
    // The length is 1.414, so the result loses its fraction.
    EXPECT_EQ(GetDistance(0, 0, 1, 1), 1);
    // 100,000 squared overflows 32 bits.
    EXPECT_EQ(GetDistance(0, 0, 100000, 100000), 141421);
    EXPECT_EQ(GetDistance(-60000, 0, 60000, 0), 120000);
}

TEST(ODGeometry, ProjectionOntoTheInfiniteLine)
{
    // The foot may lie outside the two given points, since the line is not cut off at its ends.
    // For (10, 0) on the diagonal the parameter is (10*10 + 0*10) / 200 = 0.5, which gives (5, 5).
    // A collapsed line has length 0, so its own point is returned instead of dividing by zero.
    struct Row {
        const char* name;
        int x1, y1, x2, y2, px, py;
        CPoint foot;
    } rows[] = {
        { "above a horizontal", 0, 0, 10, 0, 5, 7, { 5, 0 } },
        { "onto a diagonal", 0, 0, 10, 10, 10, 0, { 5, 5 } },
        { "beyond the end", 0, 0, 10, 0, 20, 3, { 20, 0 } },
        { "before the start", 10, 10, 20, 10, -5, 40, { -5, 10 } },
        { "far apart", 0, 0, 100000, 0, 50000, 70000, { 50000, 0 } },
        { "far diagonal", 0, 0, 100000, 100000, 100000, 0, { 50000, 50000 } },
        { "collapsed line", 7, 8, 7, 8, 100, 100, { 7, 8 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ProjectPointOntoLine(row.x1, row.y1, row.x2, row.y2, row.px, row.py), row.foot);
    }
}

TEST(ODGeometry, PointSideTreatsTheLineAsNegative)
{
    // The sign is that of the cross product dx * (py - y1) - dy * (px - x1), here 10 * 10 - 0 * 5
    // = 100.
    EXPECT_EQ(PointSide(0, 0, 10, 0, 5, 10), 1);
    EXPECT_EQ(PointSide(0, 0, 10, 0, 5, -10), -1);
    // The product is 0 here, also beyond the end of the segment, and a zero counts as the negative
    // side.
    EXPECT_EQ(PointSide(0, 0, 10, 0, 50, 0), -1);
    // 32-bit products would overflow and flip the sign here.
    EXPECT_EQ(PointSide(0, 0, 100000, 0, 50000, 100000), 1);
    // The product is -140000 * 140000, about -1.96e10, far past 32 bits.
    EXPECT_EQ(PointSide(-70000, -70000, 70000, 70000, 70000, -70000), -1);
    EXPECT_EQ(PointSide(-70000, -70000, 70000, 70000, -70000, 70000), 1);
}

TEST(ODGeometry, SegmentCrossings)
{
    // The touching rows follow from the rule that a point on the line counts as negative: an end
    // on the line and an end at (5, 10) are on different sides, but with (5, -10) both are
    // negative and no crossing is reported. Collinear segments fail in the same way.
    struct Row {
        const char* name;
        POINT p1, p2, p3, p4;
        BOOL crosses;
    } rows[] = {
        { "diagonals", { 0, 0 }, { 10, 10 }, { 0, 10 }, { 10, 0 }, TRUE },
        { "touching end, other end on the positive side", { 0, 0 }, { 10, 0 }, { 5, 0 }, { 5, 10 }, TRUE },
        { "touching end, other end on the negative side", { 0, 0 }, { 10, 0 }, { 5, 0 }, { 5, -10 }, FALSE },
        { "collinear overlapping", { 0, 0 }, { 10, 0 }, { 5, 0 }, { 15, 0 }, FALSE },
        { "parallel", { 0, 0 }, { 10, 0 }, { 0, 5 }, { 10, 5 }, FALSE },
        { "apart", { 0, 0 }, { 10, 0 }, { 20, -5 }, { 20, 5 }, FALSE },
        { "far diagonals", { 0, 0 }, { 200000, 200000 }, { 0, 200000 }, { 200000, 0 }, TRUE },
        { "far miss", { 0, 0 }, { 200000, 100000 }, { 150000, 100000 }, { 200000, 200000 }, FALSE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SegmentsIntersect(row.p1, row.p2, row.p3, row.p4), row.crosses);
        // The answer must not depend on which segment is given first.
        EXPECT_EQ(SegmentsIntersect(row.p3, row.p4, row.p1, row.p2), row.crosses);
    }
}

TEST(ODGeometry, CrossingPoints)
{
    struct Row {
        const char* name;
        POINT p1, p2, p3, p4;
        CPoint at;
    } rows[] = {
        { "diagonals", { 0, 0 }, { 10, 10 }, { 0, 10 }, { 10, 0 }, { 5, 5 } },
        { "far diagonals", { 0, 0 }, { 200000, 200000 }, { 0, 200000 }, { 200000, 0 }, { 100000, 100000 } },
        { "far off-centre", { -100000, 50000 }, { 100000, 50000 }, { 30000, -90000 }, { 30000, 90000 }, { 30000, 50000 } },
        // Offsets along a falling direction are cut toward zero, not rounded: 5 - 4.5 gives 1.
        { "negative offset", { 5, 5 }, { -30, 5 }, { 0, 10 }, { 0, 0 }, { 1, 5 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects (-1, -1), so a call that reports success without writing the point fails
        // the comparison.
        POINT out { -1, -1 };
        EXPECT_TRUE(SegmentIntersection(row.p1, row.p2, row.p3, row.p4, out));
        EXPECT_EQ(out, row.at);
    }
    POINT untouched { 42, 43 };
    EXPECT_FALSE(SegmentIntersection({ 0, 0 }, { 10, 0 }, { 0, 5 }, { 10, 5 }, untouched));
    // Callers can rely on their point staying as it was when there is no crossing.
    EXPECT_EQ(untouched, CPoint(42, 43));
}

TEST(ODGeometry, ExitDirections)
{
    // On this square the step follows the axis on which the point is further from the centre (10,
    // 10), so (-50, -5) with offsets -60 and -15 leaves to the left. A tie, as at (30, 30) or at
    // the centre itself, goes along y in the positive direction.
    const CRect r(0, 0, 20, 20);
    struct Row {
        POINT p;
        CSize step;
    } rows[] = {
        { { 100, 10 }, { 1, 0 } }, { { 10, 100 }, { 0, 1 } }, { { 30, 30 }, { 0, 1 } }, { { -100, 10 }, { -1, 0 } },
        { { 10, -100 }, { 0, -1 } }, { { 10, 10 }, { 0, 1 } }, { { -50, -5 }, { -1, 0 } }, { { 12, -30 }, { 0, -1 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.p.x << "," << row.p.y);
        EXPECT_EQ(GetExitDirection(row.p, r), row.step);
    }
}

TEST(ODGeometry, BoxesAndRectangles)
{
    // The box corners may come in either order and all edges count as inside, unlike Win32
    // PtInRect, which leaves out the right and bottom edges.
    EXPECT_TRUE(PtInBox(5, 5, 10, 10, 0, 0));
    EXPECT_TRUE(PtInBox(10, 0, 0, 0, 10, 10));
    EXPECT_FALSE(PtInBox(11, 5, 0, 0, 10, 10));
    EXPECT_TRUE(RectInRect(CRect(2, 2, 10, 10), CRect(0, 0, 10, 10)));
    EXPECT_FALSE(RectInRect(CRect(2, 2, 11, 10), CRect(0, 0, 10, 10)));
    // Sharing one corner point is enough to overlap.
    EXPECT_TRUE(RectsOverlap(CRect(0, 0, 10, 10), CRect(10, 10, 20, 20)));
    EXPECT_FALSE(RectsOverlap(CRect(0, 0, 10, 10), CRect(11, 0, 20, 10)));
    EXPECT_TRUE(RectsOverlap(CRect(10, 10, 0, 0), CRect(5, 20, 15, 5))); // normalised first
}

TEST(ODGeometry, BoundsOfPointsAndUnions)
{
    const POINT pts[] = { { 5, -3 }, { -2, 8 }, { 4, 4 } };
    // Right and bottom are the largest coordinates themselves, with no extra unit added.
    EXPECT_EQ(GetPointsBounds(pts, 3), CRect(-2, -3, 5, 8));
    EXPECT_EQ(GetPointsBounds(pts, 0), CRect());
    EXPECT_EQ(GetPointsBounds(nullptr, 3), CRect());

    RECT r { 10, 10, 0, 0 };
    EXPECT_EQ(NormalizeBounds(r), CRect(0, 0, 10, 10));

    // A rectangle with four zeros is treated as empty and ignored, but one collapsed at (3, 3)
    // still extends the union. Reversed corners are put in order before joining.
    struct Row {
        const char* name;
        CRect a, b, result;
    } rows[] = {
        { "empty first", { 0, 0, 0, 0 }, { 5, 5, 10, 10 }, { 5, 5, 10, 10 } },
        { "empty second", { 5, 5, 10, 10 }, { 0, 0, 0, 0 }, { 5, 5, 10, 10 } },
        { "reversed first", { 10, 10, 0, 0 }, { 20, 20, 30, 30 }, { 0, 0, 30, 30 } },
        { "degenerate but not zero", { 3, 3, 3, 3 }, { 5, 5, 10, 10 }, { 3, 3, 10, 10 } },
        { "both empty", { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UnionBounds(row.a, row.b), row.result);
    }
}

TEST(ODGeometry, PointsAndScreenUnits)
{
    EXPECT_EQ(PointsToLogical(72, FALSE), 96);
    EXPECT_EQ(LogicalToPoints(96, FALSE), 72);
    EXPECT_EQ(PointsToLogical(10, TRUE), 13); // 13.33 cut toward zero
    EXPECT_EQ(LogicalToPoints(13, TRUE), 9);  // 9.75 cut toward zero
    EXPECT_EQ(PointsToLogical(-72, FALSE), 96); // sizes, not offsets
    EXPECT_EQ(LogicalToPoints(-96, FALSE), 72);
    // 10 * 300 / 72 = 41.67 is cut to 41.
    EXPECT_EQ(PointsToPixels(10, 300), 41);
    EXPECT_EQ(PixelsToPoints(300, 600), 36);
    // A device reporting no resolution must not divide by zero.
    EXPECT_EQ(PixelsToPoints(96, 0), 0);
    EXPECT_EQ(PointsToPixels(72, 0), 0);
    // The product is formed in 64 bits.
    EXPECT_EQ(PointsToPixels(50000000, 96), 66666666);
}
