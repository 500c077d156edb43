/*
 * Checks how a region built from polygons, polylines and curves answers hit tests, exit points,
 * bounds and comparisons, and how it behaves when copied, moved, added to and transformed. Small
 * regions with hand-computed answers come first. The later tests build large or nested regions and
 * compare them with a reference, made by PlainSequence, that holds the same polygons one by one.
 * Bounds need the most care: a fresh curve's bounds include its control points, while those of a
 * copy or union come from the polygons alone. The tests share helpers but no state.
 */
#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/base/CException.h"
#include "tests/diagram/geometry/GeometryPrinters.h"
#include "tests/support/AllocationCounter.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

// One hit test and its expected answer. A tolerance of 0 asks for an exact hit.
struct Probe {
    int x, y, tolerance;
    BOOL hit;
};

void ExpectHits(const CODRgn& rgn, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes) {
        // The trace names the failing probe, since the expectation below is one line shared by the
        // whole table.
        SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ") tolerance " << p.tolerance);
        EXPECT_EQ(rgn.HitTest(p.x, p.y, p.tolerance), p.hit);
    }
}

// Four corners are enough because the polygon closes itself. The far corner is left + size, so
// Square(0, 0, 10) has the bounds (0, 0)-(10, 10).
CODRgn Square(int left, int top, int size)
{
    const POINT pts[] = { { left, top }, { left + size, top }, { left + size, top + size }, { left, top + size } };
    CODRgn rgn;
    rgn.CreatePolygonRgn(pts, 4);
    return rgn;
}

// The region's polygons each held as a polygon of its own, one after the other: the plain sequence that
// every region answers as.
CODRgn PlainSequence(const CODRgn& rgn)
{
    CODRgn plain;
    rgn.ForEachPolygon([&plain](const CODPolygonRgn& polygon) {
        CODRgn one;
        // Two points must go in as a polyline. CreatePolygonRgn would add the segment a second
        // time and give two polygons for one, which would shift the later indices.
        if (polygon.GetCount() == 2)
            one.CreatePolylineRgn(polygon.GetPoints(), 2);
        else
            one.CreatePolygonRgn(polygon.GetPoints(), polygon.GetCount());
        plain.AddRgn(one);
    });
    return plain;
}

// Compares vertices exactly; a point lying on an edge between two vertices does not count.
bool Contains(const CODPolygonRgn& polygon, const POINT& p)
{
    for (int i = 0; i < polygon.GetCount(); ++i) {
        if (polygon.GetPoint(i) == p)
            return true;
    }
    return false;
}

} // namespace

TEST(CODRgn, SegmentIsWidenedSidewaysButNotPastItsEnds)
{
    const POINT pts[] = { { 0, 0 }, { 100, 0 } };
    CODRgn rgn;
    rgn.CreatePolylineRgn(pts, 2);
    // The bounds of a level segment have no height: the hit tolerance is not part of them.
    EXPECT_EQ(rgn.GetBounds(), CRect(0, 0, 100, 0));
    ExpectHits(rgn, {
        { 50, 3, 4, TRUE },
        { 50, -3, 4, TRUE },
        { 50, 5, 4, FALSE },
        { 104, 0, 4, FALSE },
        { 0, 0, 0, TRUE },   // an end point without tolerance
        { 100, 0, 0, TRUE },
        { 50, 0, 0, FALSE }, // the middle of a bare segment is not hit
    });
}

TEST(CODRgn, SlantedSegmentIsWidenedAcrossItsDirection)
{
    const POINT pts[] = { { 0, 0 }, { 100, 100 } };
    CODRgn rgn;
    rgn.CreatePolylineRgn(pts, 2);
    // Distance counts at right angles to the line. At 45 degrees a vertical offset is divided by
    // 1.414, so a tolerance of 4 reaches vertical offsets up to about 5.6: 3 is hit, 7 and 10 are
    // not.
    ExpectHits(rgn, {
        { 50, 53, 4, TRUE },  // 2.1 units off the line
        { 47, 50, 4, TRUE },
        { 50, 57, 4, FALSE }, // 4.9 units off
        { 50, 60, 4, FALSE },
    });
}

TEST(CODRgn, SquareDecidesEdgesByTheRayTest)
{
    CODRgn rgn = Square(0, 0, 10);
    // The corners are hit as points of the polygon, even (10, 10), where the two edges that meet
    // are themselves missed. Along the edges, only the top one counts as inside.
    ExpectHits(rgn, {
        { 5, 5, 0, TRUE },
        { 0, 0, 0, TRUE },
        { 10, 10, 0, TRUE },
        { 5, 0, 0, TRUE },   // top edge
        { 5, 10, 0, FALSE }, // bottom edge
        { 0, 5, 0, FALSE },
        { 10, 5, 0, FALSE },
        { 11, 5, 0, FALSE },
        { 11, 5, 4, FALSE }, // the tolerance widens only segments
    });
}

TEST(CODRgn, FarLargePolygonsAreHitCorrectly)
{
    // Edge crossings of a wall chart multiply coordinates beyond 46,341, past 32-bit range.
    CODRgn big = Square(-100000, -100000, 200000);
    ExpectHits(big, {
        { 0, 0, 0, TRUE },
        { 99999, -99999, 0, TRUE },
        { 100001, 0, 0, FALSE },
        { 0, 100001, 0, FALSE },
    });
    const POINT pts[] = { { 0, 0 }, { 150000, 150000 } };
    CODRgn line;
    line.CreatePolylineRgn(pts, 2);
    // The offsets of 3 and 10 lie about 2.1 and 7.1 units off the diagonal, on either side of the
    // tolerance of 4.
    ExpectHits(line, { { 100000, 100003, 4, TRUE }, { 100000, 100010, 4, FALSE } });
}

TEST(CODRgn, PolygonOfFewPointsAlsoHoldsItsSegments)
{
    const POINT two[] = { { 0, 0 }, { 10, 0 } };
    CODRgn rgn;
    rgn.CreatePolygonRgn(two, 2);
    // Both entries hold the same two points: the polygon as given and the segment added for it.
    // Code that counts polygons must allow for the extra one.
    ASSERT_EQ(rgn.GetPolygonCount(), 2);
    EXPECT_TRUE(rgn.GetPolygon(0).IsEqual(two, 2));
    EXPECT_TRUE(rgn.GetPolygon(1).IsEqual(two, 2));
    EXPECT_TRUE(rgn.HitTest(5, 2, 3));

    const POINT one[] = { { 7, 8 } };
    // Creating again replaces what the region held. A single point gets no extra segment, has
    // bounds without size, and is hit only exactly: even a tolerance of 5 does not reach one unit
    // away.
    rgn.CreatePolygonRgn(one, 1);
    ASSERT_EQ(rgn.GetPolygonCount(), 1);
    EXPECT_EQ(rgn.GetBounds(), CRect(7, 8, 7, 8));
    ExpectHits(rgn, { { 7, 8, 0, TRUE }, { 7, 9, 0, FALSE }, { 7, 9, 5, FALSE } });

    CODRgn none;
    // A null pointer is accepted with a count of 0 and gives a region that hits nothing and has
    // empty bounds.
    none.CreatePolygonRgn(nullptr, 0);
    EXPECT_FALSE(none.HitTest(0, 0, 5));
    EXPECT_EQ(none.GetBounds(), CRect());
}

TEST(CODRgn, FindPolygonNamesTheFirstHit)
{
    const POINT pts[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    CODRgn rgn;
    rgn.CreatePolylineRgn(pts, 4);
    // Four points make three open segments; no edge leads from (0, 10) back to (0, 0).
    EXPECT_EQ(rgn.GetPolygonCount(), 3);
    EXPECT_EQ(rgn.FindPolygon(10, 5, 2), 1);
    EXPECT_EQ(rgn.FindPolygon(5, 11, 2), 2);
    EXPECT_EQ(rgn.FindPolygon(5, 5, 2), -1);
    // (10, 0) ends segment 0 and starts segment 1, and the lower index wins.
    EXPECT_EQ(rgn.FindPolygon(10, 0, 0), 0);
    EXPECT_THROW(rgn.GetPolygon(3), CInvalidArgException);
    // A point index past the end gives (0, 0), whereas a polygon index past the end throws.
    EXPECT_EQ(rgn.GetPolygon(0).GetPoint(5), CPoint(0, 0));
}

TEST(CODRgn, ExitPointsOnTheOutline)
{
    // Each exit point is where the way from inside the square to the target crosses the outline,
    // moved on by the spacing. In the diagonal row the direction is (0.6, 0.8): the bottom edge is
    // crossed at (8.75, 10), and a spacing of 5 adds (3, 4), giving (11.75, 14), expected as (12,
    // 14). Where nothing is crossed, the start point comes back.
    CODRgn rgn = Square(0, 0, 10);
    struct Row {
        const char* name;
        POINT from, to;
        int spacing;
        CPoint exit;
    } rows[] = {
        { "right", { 5, 5 }, { 40, 5 }, 0, { 10, 5 } },
        { "right with spacing", { 5, 5 }, { 40, 5 }, 4, { 14, 5 } },
        { "left steps off the outline", { 5, 5 }, { -30, 5 }, 0, { 0, 5 } },
        { "spacing stops at the target", { 5, 5 }, { 12, 5 }, 4, { 12, 5 } },
        { "down", { 5, 5 }, { 5, 40 }, 4, { 5, 14 } },
        { "up: crossing cut toward zero, then stepped off", { 5, 5 }, { 5, -40 }, 0, { 5, 0 } },
        { "diagonal: spacing 5 split 3 and 4", { 5, 5 }, { 35, 45 }, 5, { 12, 14 } },
        { "nothing crossed", { 5, 5 }, { 6, 6 }, 0, { 5, 5 } },
        { "same point", { 5, 5 }, { 5, 5 }, 4, { 5, 5 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rgn.GetExitPoint(row.from, row.to, row.spacing), row.exit);
    }
    CODRgn big = Square(-100000, -100000, 200000);
    // The right edge at x 100000 is crossed a third of the way along, at y 3.33. Products of such
    // coordinates pass the 32-bit range, so this also guards the width of the arithmetic.
    EXPECT_EQ(big.GetExitPoint({ 0, 0 }, { 300000, 10 }, 4), CPoint(100004, 3));
}

TEST(CODRgn, OpenCurveIsFlattenedAndBoundedByItsControlPoints)
{
    const POINT pts[] = { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } };
    CODRgn rgn;
    rgn.CreateCurveRgn(pts, 4);
    // The control points span (0, 0)-(100, 100), and the bounds add one unit on each side. The
    // curve itself only gets down to y 75.
    EXPECT_EQ(rgn.GetBounds(), CRect(-1, -1, 101, 101));
    ASSERT_GT(rgn.GetPolygonCount(), 4);
    bool throughMiddle = false;
    for (int i = 0; i < rgn.GetPolygonCount(); ++i) {
        const CODPolygonRgn& segment = rgn.GetPolygon(i);
        ASSERT_EQ(segment.GetCount(), 2);
        if (i > 0) { // the pieces join up
            EXPECT_EQ(segment.GetPoint(0), rgn.GetPolygon(i - 1).GetPoint(1));
        }
        // Halfway along, the curve is at x (0 + 0 + 300 + 100) / 8 = 50 and y (0 + 300 + 300 + 0)
        // / 8 = 75. Flattening must keep that point as a vertex.
        throughMiddle = throughMiddle || Contains(segment, { 50, 75 });
    }
    EXPECT_TRUE(throughMiddle);
    EXPECT_EQ(rgn.GetPolygon(0).GetPoint(0), CPoint(0, 0));
    EXPECT_EQ(rgn.GetPolygon(rgn.GetPolygonCount() - 1).GetPoint(1), CPoint(100, 0));
    EXPECT_TRUE(rgn.HitTest(50, 74, 2));
    // An open curve is made of segments and encloses nothing, so a point under the arch is missed.
    EXPECT_FALSE(rgn.HitTest(50, 50, 2));
}

// A curve segment takes four points. With three there is nothing to flatten, so the points are
// joined by straight lines, open or closed as the call asks.
TEST(CODRgn, ShortCurvesAreTheirPolylines)
{
    const POINT pts[] = { { 0, 0 }, { 0, 100 }, { 100, 100 } };
    CODRgn curve;
    curve.CreateCurveRgn(pts, 3);
    CODRgn polyline;
    polyline.CreatePolylineRgn(pts, 3);
    EXPECT_EQ(curve, polyline);
    EXPECT_EQ(curve.GetBounds(), CRect(0, 0, 100, 100)); // not widened

    CODRgn closed;
    closed.CreateClosedCurveRgn(pts, 3);
    CODRgn polygon;
    polygon.CreatePolygonRgn(pts, 3);
    EXPECT_EQ(closed, polygon);
}

TEST(CODRgn, ClosedCurveIsOneFlattenedPolygon)
{
    // An ellipse-like loop of two segments; points after the last full segment are ignored.
    const POINT pts[] = { { 0, 50 }, { 0, -16 }, { 100, -16 }, { 100, 50 }, { 100, 116 }, { 0, 116 }, { 0, 50 }, { 999, 999 } };
    CODRgn rgn;
    rgn.CreateClosedCurveRgn(pts, 8);
    ASSERT_EQ(rgn.GetPolygonCount(), 1);
    EXPECT_GT(rgn.GetPolygon(0).GetCount(), 8);
    const CRect& b = rgn.GetBounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 100);
    // The top of the loop is at (50 - 48 - 48 + 50) / 8 = 0.5 and the bottom at 99.5. The control
    // points at -16 and 116 do not widen a closed curve, and the tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(b.top, 0, 1);
    EXPECT_NEAR(b.bottom, 100, 1);
    // The centre is hit because the loop is one filled polygon. (5, 5) lies within the bounds but
    // outside the rounded corner.
    ExpectHits(rgn, { { 50, 50, 0, TRUE }, { 5, 5, 0, FALSE }, { 999, 999, 0, FALSE } });
}

TEST(CODRgn, HugeCurveFlattensToAFewPieces)
{
    // Near the int limits floats are 256 units apart; halving until within one unit never succeeded there
    // and produced millions of pieces.
    const POINT pts[] = { { -2000000000, -2000000000 }, { 2000000000, -2000000000 }, { -2000000000, 2000000000 }, { 2000000000, 2000000000 } };
    CODRgn rgn;
    rgn.CreateCurveRgn(pts, 4);
    // The limits are loose on purpose: enough pieces to follow the curve, yet far from the
    // millions of an endless halving.
    EXPECT_GT(rgn.GetPolygonCount(), 100);
    EXPECT_LT(rgn.GetPolygonCount(), 100000);
    // 2,000,000,000 is 1024 times 1,953,125, which a float holds exactly, so the end points must
    // come back without rounding.
    EXPECT_EQ(rgn.GetPolygon(0).GetPoint(0), CPoint(-2000000000, -2000000000));
    EXPECT_EQ(rgn.GetPolygon(rgn.GetPolygonCount() - 1).GetPoint(1), CPoint(2000000000, 2000000000));
}

TEST(CODRgn, BoundsUnionSkipsPolygonsAtTheOrigin)
{
    const POINT origin[] = { { 0, 0 }, { 0, 0 } };
    const POINT away[] = { { 5, 5 }, { 20, 8 } };
    CODRgn a;
    a.CreatePolylineRgn(origin, 2);
    CODRgn b;
    b.CreatePolylineRgn(away, 2);
    a.AddRgn(b);
    EXPECT_EQ(a.GetPolygonCount(), 2);
    // An empty rectangle at (0, 0) counts as no bounds at all. Joining it as a point would give
    // (0, 0)-(20, 8).
    EXPECT_EQ(a.GetBounds(), CRect(5, 5, 20, 8));
    // Adding a region to itself must read the two polygons it had at the start, not those being
    // appended.
    a.AddRgn(a);
    EXPECT_EQ(a.GetPolygonCount(), 4);
}

TEST(CODRgn, CopiesAndComparisons)
{
    CODRgn empty;
    CODRgn emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetBounds(), CRect());
    EXPECT_EQ(emptyCopy, empty);

    CODRgn square = Square(0, 0, 10);
    CODRgn copy(square);
    EXPECT_EQ(copy, square);
    EXPECT_EQ(copy.GetBounds(), CRect(0, 0, 10, 10));
    // Assignment has to replace the bounds along with the polygons; a stale rectangle would still
    // read (0, 0)-(10, 10).
    copy = Square(1, 0, 10);
    EXPECT_NE(copy, square);
    EXPECT_EQ(copy.GetBounds(), CRect(1, 0, 11, 10));
    copy = empty;
    EXPECT_EQ(copy.GetPolygonCount(), 0);
    EXPECT_EQ(copy.GetBounds(), CRect());
    copy = square;
    copy.RemoveAll();
    EXPECT_EQ(copy.GetBounds(), CRect());
}

TEST(CODRgn, AnOutlineGrowsTheBoundsAsTheWholeRegionWould)
{
    const POINT curvePts[] = { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } };
    const POINT origin[] = { { 0, 0 }, { 0, 0 } };
    const POINT segments[] = { { -40, 7 }, { -30, 9 }, { -35, 300 } };
    CODRgn curve, atOrigin, polyline, twoSquares = Square(-50, -60, 5);
    curve.CreateCurveRgn(curvePts, 4); // its own bounds also hold the control points
    atOrigin.CreatePolylineRgn(origin, 2);
    polyline.CreatePolylineRgn(segments, 3);
    // Two squares far apart are added as one region, so they become a single outline that spans
    // (-50, -60)-(410, 30).
    twoSquares.AddRgn(Square(400, 20, 10));
    const struct {
        const char* name;
        CODRgn start;
        std::vector<CODRgn> added;
    } rows[] = {
        { "squares", Square(0, 0, 10), { Square(20, 20, 5), twoSquares } },
        { "a curve, its control points left out", Square(200, 10, 10), { curve } },
        { "onto a curve", curve, { Square(200, 10, 10) } },
        { "empty and at the origin", Square(5, 5, 1), { CODRgn(), atOrigin, polyline } },
        { "onto nothing", CODRgn(), { polyline, CODRgn() } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The two regions start equal. One takes each addition whole and the other takes only its
        // outline, and their bounds must agree after each step, not just at the end.
        CODRgn whole = row.start, outlined = row.start;
        int nOutlines = row.start.GetPolygonCount();
        for (const CODRgn& added : row.added) {
            whole.AddRgn(added);
            outlined.AddOutline(added);
            // An addition contributes one outline however many polygons it has, and an empty one
            // contributes none. The row with the empty region therefore ends at 1 + 0 + 1 + 1 = 3,
            // counting the outline at the origin although it leaves the bounds alone.
            nOutlines += added.GetPolygonCount() > 0;
            EXPECT_EQ(outlined.GetBounds(), whole.GetBounds());
        }
        EXPECT_EQ(outlined.GetPolygonCount(), nOutlines);
    }
}

TEST(CODRgn, CurveControlPointsWidenOnlyTheCurveItself)
{
    // The curve's polygons reach (0, 0)-(100, 75); its own bounds also hold the control points. Whatever
    // is made from it (a copy, an assignment, a union) is bounded by the polygons alone.
    const POINT pts[] = { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } };
    CODRgn curve;
    curve.CreateCurveRgn(pts, 4);
    ASSERT_EQ(curve.GetBounds(), CRect(-1, -1, 101, 101));
    const CRect polygons(0, 0, 100, 75);

    CODRgn copy(curve);
    EXPECT_EQ(copy.GetBounds(), polygons);
    CODRgn assigned = Square(500, 500, 10);
    assigned = curve;
    EXPECT_EQ(assigned.GetBounds(), polygons);

    CODRgn square = Square(200, 10, 10);
    square.AddRgn(curve);
    // The union spans the square's right edge at 210 and the curve's lowest point at 75. With the
    // control points it would reach from -1 to 101 downwards.
    EXPECT_EQ(square.GetBounds(), CRect(0, 0, 210, 75));
    CODRgn widened;
    widened.CreateCurveRgn(pts, 4);
    widened.AddRgn(Square(200, 10, 10));
    EXPECT_EQ(widened.GetBounds(), CRect(0, 0, 210, 75));
    widened.CreateCurveRgn(pts, 4);
    // Even adding an empty region drops the control points from the bounds, although the polygons
    // stay the same.
    widened.AddRgn(CODRgn());
    EXPECT_EQ(widened.GetBounds(), polygons);

    // A polygon made over a region of many keeps none of them.
    widened.CreatePolygonRgn(pts, 3);
    EXPECT_EQ(widened.GetPolygonCount(), 1);
    EXPECT_EQ(widened.GetBounds(), CRect(0, 0, 100, 100));
}

TEST(CODRgn, MovesGiveWhatACopyGivesAndEmptyTheSource)
{
    const POINT pts[] = { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } };
    CODRgn curve;
    curve.CreateCurveRgn(pts, 4);
    // The reference has to be taken before the move, which leaves the source empty. Being a copy,
    // it is bounded by the polygons alone, and the moved region must have those same bounds.
    const CODRgn copy(curve);

    CODRgn moved(std::move(curve));
    EXPECT_EQ(moved, copy);
    EXPECT_EQ(moved.GetBounds(), copy.GetBounds());
    EXPECT_EQ(curve.GetPolygonCount(), 0); // NOLINT(bugprone-use-after-move): the source is left empty
    EXPECT_EQ(curve.GetBounds(), CRect());

    CODRgn assigned = Square(500, 500, 10);
    // A region that was moved from can be filled again and used as usual.
    curve.CreateCurveRgn(pts, 4);
    assigned = std::move(curve);
    EXPECT_EQ(assigned, copy);
    EXPECT_EQ(assigned.GetBounds(), copy.GetBounds());
    EXPECT_EQ(curve.GetPolygonCount(), 0); // NOLINT(bugprone-use-after-move)
}

TEST(CODRgn, TransformedRegionsMoveTheirBounds)
{
    CODRgn square = Square(0, 0, 10);
    CODTransform t;
    // 900 makes a quarter turn. With the shift, (x, y) goes to (100 - y, x), so the square lands
    // on x 90 to 100 and y 0 to 10.
    t.Rotate(900);
    t.Translate(100, 0);
    CODRgn turned = square.Transform(&t);
    EXPECT_EQ(turned.GetBounds(), CRect(90, 0, 100, 10));
    EXPECT_TRUE(turned.HitTest(95, 5, 0));
    EXPECT_FALSE(turned.HitTest(5, 5, 0));
    EXPECT_EQ(turned.InverseTransform(&t), square);
    // A null transform stands for no change, in both directions.
    EXPECT_EQ(square.Transform(nullptr), square);
    EXPECT_EQ(square.InverseTransform(nullptr), square);
}

TEST(CODRgn, PolygonRebuiltAtOtherSizesHoldsOnlyItsNewPoints)
{
    // A polygon keeps a few points in itself and more in a block of their own: a rebuild that crosses
    // between the two, a copy and a transform must each see exactly the points last given.
    CODRgn rgn;
    // The counts go down and up so that a rebuild follows both larger and smaller polygons. Since
    // x starts at 10 times the count, a point left from an earlier round would show.
    for (int count : { 6, 4, 9, 3, 5, 4 }) {
        SCOPED_TRACE(count);
        std::vector<POINT> pts;
        for (int i = 0; i < count; ++i)
            pts.push_back(POINT { 10 * count + i, i * i });
        rgn.CreatePolygonRgn(pts.data(), count);
        ASSERT_EQ(rgn.GetPolygonCount(), 1);
        const CODPolygonRgn& polygon = rgn.GetPolygon(0);
        ASSERT_EQ(polygon.GetCount(), count);
        EXPECT_TRUE(polygon.IsEqual(pts.data(), count));
        EXPECT_EQ(rgn.GetBounds(), CRect(10 * count, 0, 10 * count + count - 1, (count - 1) * (count - 1)));

        CODRgn copy(rgn);
        EXPECT_EQ(copy, rgn);
        CODTransform t;
        t.Translate(3, -2);
        const CODRgn moved = rgn.Transform(&t);
        // For a count of 6 the last point is (65, 25), which the shift by (3, -2) takes to (68,
        // 23).
        EXPECT_EQ(
            moved.GetPolygon(0).GetPoint(count - 1), CPoint(10 * count + count + 2, (count - 1) * (count - 1) - 2));
        EXPECT_EQ(moved.InverseTransform(&t), rgn);
    }
}

TEST(CODRgn, RegionsAddedWholeAnswerAsTheirPolygonsInOrder)
{
    // Large regions are shared by the regions they are added to instead of copied into them. The whole
    // reads, hits and compares as the plain sequence of its polygons, and keeps them when the regions it
    // was made of change.
    std::vector<POINT> zigzag, circle;
    for (int i = 0; i < 40; ++i)
        zigzag.push_back(POINT { 100 + 5 * i, (i % 2) * 30 });
    for (int i = 0; i < 100; ++i)
        circle.push_back(POINT {
            LONG(300 + std::lround(80 * std::cos(i * 0.0628))), LONG(300 + std::lround(80 * std::sin(i * 0.0628))) });
    CODRgn segments, shape;
    segments.CreatePolylineRgn(zigzag.data(), int(zigzag.size()));
    shape.CreatePolygonRgn(circle.data(), int(circle.size()));

    // The expected polygons are listed by hand beside each addition, so the check does not depend
    // on how the region stores them.
    std::vector<std::vector<POINT>> expected;
    auto expectSquare = [&](LONG left, LONG top, LONG size) {
        expected.push_back({ { left, top }, { left + size, top }, { left + size, top + size }, { left, top + size } });
    };
    CODRgn whole = Square(0, 0, 10);
    expectSquare(0, 0, 10);
    whole.AddRgn(segments);
    for (size_t i = 0; i + 1 < zigzag.size(); ++i)
        expected.push_back({ zigzag[i], zigzag[i + 1] });
    whole.AddRgn(Square(20, 20, 5));
    expectSquare(20, 20, 5);
    whole.AddOutline(shape);
    // AddOutline leaves the circle's bounding square here in place of its 100 points. The circle
    // itself comes later, inside the nested region.
    expected.push_back({ { 220, 220 }, { 380, 220 }, { 380, 380 }, { 220, 380 } });
    ASSERT_EQ(shape.GetBounds(), CRect(220, 220, 380, 380));
    CODRgn nested = Square(50, 50, 5);
    nested.AddRgn(shape);
    whole.AddRgn(nested);
    expectSquare(50, 50, 5);
    expected.push_back(circle);
    whole.AddRgn(whole);
    // The copy is needed because a vector may not insert a range of its own elements. Doubling
    // turns 44 polygons into 88.
    const std::vector<std::vector<POINT>> firstHalf = expected;
    expected.insert(expected.end(), firstHalf.begin(), firstHalf.end());
    // The sources change only after they were added. Had the whole kept looking at them, its
    // polygons would now differ from the expected ones.
    segments.CreatePolylineRgn(circle.data(), 50);
    shape.RemoveAll();

    const CODRgn flat = PlainSequence(whole);
    EXPECT_EQ(whole.Transform(nullptr), whole);
    CRect bounds;
    // The reference is checked against the list too; otherwise a mistake shared by both regions
    // would pass the comparisons below.
    const CODRgn* const both[] = { &whole, &flat };
    for (const CODRgn* rgn : both) {
        ASSERT_EQ(rgn->GetPolygonCount(), int(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "polygon " << i);
            EXPECT_TRUE(rgn->GetPolygon(int(i)).IsEqual(expected[i].data(), int(expected[i].size())));
            bounds = UnionBounds(bounds, GetPointsBounds(expected[i].data(), int(expected[i].size())));
        }
    }
    EXPECT_EQ(whole.GetBounds(), bounds);
    EXPECT_EQ(whole, flat);
    EXPECT_EQ(CODRgn(whole), whole);
    EXPECT_NE(whole, Square(0, 0, 10));
    // Every answer is the one the plain sequence gives.
    for (int x = -5; x <= 400; x += 15) {
        for (int y = -5; y <= 400; y += 15) {
            SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(whole.FindPolygon(x, y, 3), flat.FindPolygon(x, y, 3));
            // The start is the circle's centre, inside both the circle and its outline, so the
            // ways out cross several polygons and the choice among them has to agree.
            EXPECT_EQ(whole.GetExitPoint(POINT { 300, 300 }, POINT { x, y }, 4),
                flat.GetExitPoint(POINT { 300, 300 }, POINT { x, y }, 4));
        }
    }
    // Before it come one square, 39 segments, another square and the outline, which makes 42. The
    // second half holds the same square at 86, but the first hit wins.
    EXPECT_EQ(whole.FindPolygon(52, 52, 0), 42); // the square added with the circle
}

TEST(CODRgn, LongCurveIsOneRunThatAnswersAsItsPieces)
{
    // Control points a million units away flatten into hundreds of pieces a segment. A polygon object for
    // each piece took seven times the memory of its points; the run holds the points alone, and answers
    // every question as the pieces held one by one.
    const POINT pts[] = { { 0, 0 }, { 1000000, 0 }, { 1000000, 1000000 }, { 10, 0 }, { -1000000, 0 },
        { -1000000, -1000000 }, { 20, 0 }, { 20, 1000000 }, { 1000000, -1000000 }, { 30, 0 } };
    CODRgn curve;
    size_t nAsked = 0;
    {
        AllocationCounter counter;
        curve.CreateCurveRgn(pts, 10);
        nAsked = counter.BytesAsked();
    }
    const int nPieces = curve.GetPolygonCount();
    ASSERT_GT(nPieces, 300);
    // Joined pieces share their ends, so n pieces need n + 1 points. The 1024 bytes leave room for
    // fixed overhead but not for an object per piece.
    EXPECT_LT(nAsked, sizeof(POINT) * size_t(nPieces + 1) + 1024) << nAsked << " bytes asked for " << nPieces << " pieces";
    EXPECT_EQ(curve.GetBounds(), CRect(-1000001, -1000001, 1000001, 1000001)) << "widened by the control points";

    const CODRgn plain = PlainSequence(curve);
    ASSERT_EQ(plain.GetPolygonCount(), nPieces);
    // Compared both ways round, because the two sides hold their points differently and either may
    // be on the left.
    EXPECT_EQ(curve, plain);
    EXPECT_EQ(plain, curve);
    EXPECT_EQ(CODRgn(curve).GetBounds(), plain.GetBounds()) << "a copy's bounds are its polygons'";
    for (int i : { 0, 1, nPieces / 2, nPieces - 1 }) {
        SCOPED_TRACE(::testing::Message() << "piece " << i);
        const CODPolygonRgn piece = curve.GetPolygon(i);
        ASSERT_EQ(piece.GetCount(), 2);
        EXPECT_TRUE(piece.IsEqual(plain.GetPolygon(i).GetPoints(), 2));
        EXPECT_EQ(piece.GetBounds(), plain.GetPolygon(i).GetBounds());
    }
    EXPECT_THROW(curve.GetPolygon(nPieces), CInvalidArgException);

    // Points on, beside and off the pieces, hit within several tolerances, and exit points toward them.
    std::mt19937 random(71);
    std::uniform_int_distribution<int> piece(0, nPieces - 1), offset(-400, 400);
    for (int n = 0; n < 300; ++n) {
        const CODPolygonRgn near = curve.GetPolygon(piece(random));
        // n % 3 sets how far the point strays from the middle of a piece: not at all, by up to
        // 400, or by up to 800 units on each axis.
        const int x = (near.GetPoint(0).x + near.GetPoint(1).x) / 2 + offset(random) * (n % 3);
        const int y = (near.GetPoint(0).y + near.GetPoint(1).y) / 2 + offset(random) * (n % 3);
        SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
        for (int tolerance : { 0, 3, 300 })
            EXPECT_EQ(curve.FindPolygon(x, y, tolerance), plain.FindPolygon(x, y, tolerance));
        EXPECT_EQ(curve.HitTest(near.GetPoint(1).x, near.GetPoint(1).y, 0), TRUE);
        EXPECT_EQ(curve.GetExitPoint(POINT { 0, 0 }, POINT { x, y }, 4), plain.GetExitPoint(POINT { 0, 0 }, POINT { x, y }, 4));
    }

    // Turned, inside other regions and copied, it stays the same sequence.
    CODTransform turn;
    turn.Rotate(300);
    turn.Scale(0.5f, 2.0f);
    const CODRgn turned = curve.Transform(&turn);
    EXPECT_EQ(turned, plain.Transform(&turn));
    EXPECT_EQ(turned.GetBounds(), plain.Transform(&turn).GetBounds());
    // Rounding after the uneven scale can keep the way back from restoring the original points, so
    // the result is compared with the plain region taken through the same two steps.
    EXPECT_EQ(turned.InverseTransform(&turn), plain.Transform(&turn).InverseTransform(&turn));
    CODRgn holder = Square(0, 0, 10);
    holder.AddRgn(curve);
    holder.AddRgn(Square(20, 20, 10));
    CODRgn expected = Square(0, 0, 10);
    expected.AddRgn(plain);
    expected.AddRgn(Square(20, 20, 10));
    EXPECT_EQ(PlainSequence(holder), expected);
    EXPECT_EQ(holder, expected);
    EXPECT_EQ(holder.GetPolygonCount(), nPieces + 2);
    // The first square is polygon 0 and the curve takes 1 to nPieces, which puts the last square
    // at nPieces + 1.
    EXPECT_EQ(holder.FindPolygon(25, 25, 0), nPieces + 1);
}
