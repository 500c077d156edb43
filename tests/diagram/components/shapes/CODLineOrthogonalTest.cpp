// Orthogonal line paths: end directions, the routing grid, the paths built for every pair of end
// directions and every placement of the two ends, and vertex moves that keep a path orthogonal.
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

const CPoint kDirections[] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };

struct Padding {
    int left, top, right, bottom;
};

// A two-vertex orthogonal line from f to l with the padding.
std::unique_ptr<CODLineComponent> EndsLine(CPoint f, CPoint l, Padding pad = {})
{
    auto line = std::make_unique<CODLineComponent>();
    line->SetOrthogonal(1);
    line->SetIntValue(OD_PROP_PAD_LEFT, pad.left);
    line->SetIntValue(OD_PROP_PAD_TOP, pad.top);
    line->SetIntValue(OD_PROP_PAD_RIGHT, pad.right);
    line->SetIntValue(OD_PROP_PAD_BOTTOM, pad.bottom);
    SetLocalVertices(*line, { f, l });
    return line;
}

PointList Path(CODLineComponent& line, CPoint s, CPoint e)
{
    CODPointArray points;
    line.BuildOrthogonalPath(points, s, e);
    return PointList(points.GetData(), points.GetData() + points.GetSize());
}

std::string Describe(const PointList& path)
{
    std::ostringstream os;
    for (const CPoint& p : path)
        os << "(" << p.x << "," << p.y << ") ";
    return os.str();
}

// How far the path must stand off an end that leaves along d away from the other end (or along the
// line through both): the padding on that side.
int Standoff(CPoint d, Padding pad)
{
    return d.x < 0 ? pad.left : d.x > 0 ? pad.right : d.y < 0 ? pad.top : pad.bottom;
}

bool LeavesAway(CPoint end, CPoint other, CPoint d)
{
    return d.x != 0 ? d.x * (other.x - end.x) <= 0 : d.y * (other.y - end.y) <= 0;
}

TEST(CODLineOrthogonal, EndDirectionsFollowTheLongerSpan)
{
    struct Case {
        CPoint l, start, end;
    };
    const Case cases[] = {
        { { 100, 50 }, { 1, 0 }, { -1, 0 } },
        { { -100, 50 }, { -1, 0 }, { 1, 0 } },
        { { 10, 50 }, { 0, 1 }, { 0, -1 } },
        { { -10, 10 }, { 0, 1 }, { 0, -1 } }, // equal spans count as vertical
        { { 10, -10 }, { 0, -1 }, { 0, 1 } },
        { { 0, 0 }, { 0, -1 }, { 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.l));
        auto line = EndsLine({ 0, 0 }, c.l);
        CPoint start(0, 0), end(0, 0);
        line->GetEndDirections(start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST(CODLineOrthogonal, RoutePointsOfTheGrid)
{
    auto line = EndsLine({ 0, 0 }, { 100, 50 });
    const CRect pad(5, 6, 7, 8);
    struct Case {
        int row, col;
        CPoint expected;
    };
    const Case cases[] = {
        { 1, 1, { 0, 0 } },
        { 2, 2, { 50, 25 } },
        { 3, 3, { 100, 50 } },
        { 0, 2, { 50, -6 } }, // outer row, inner column: widened vertically
        { 2, 4, { 107, 25 } }, // inner row, outer column: widened sideways
        { 4, 0, { -5, 58 } }, // both outer
        { 0, 1, { 0, -6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.col);
        CPoint pt;
        EXPECT_EQ(line->GetRoutePoint(pt, c.row, c.col, pad), c.expected);
        EXPECT_EQ(pt, c.expected);
    }
}

TEST(CODLineOrthogonal, RoutingTheExampleAndAStraightLine)
{
    auto line = EndsLine({ 0, 0 }, { 100, 50 });
    line->RouteOrthogonally();
    EXPECT_EQ(LocalVertices(*line), (PointList { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 100, 50 } }));
    auto straight = EndsLine({ 0, 0 }, { 100, 0 });
    straight->RouteOrthogonally();
    EXPECT_EQ(LocalVertices(*straight), (PointList { { 0, 0 }, { 100, 0 } }));
}

// Every pair of end directions, every placement of the last end around the first (left, level, right
// times above, level, below, with either span the longer), with and without padding: the path joins
// the ends with horizontal and vertical segments only, never repeats a point (so the last segment has
// a direction for an arrow head), and stands off an end that leaves away from the other by the
// padding on that side.
TEST(CODLineOrthogonal, EveryDirectionAndPlacementGivesAnOrthogonalPath)
{
    const CPoint f(200, 300);
    const int offsets[] = { -120, -40, 0, 40, 120 };
    const Padding paddings[] = { { 0, 0, 0, 0 }, { 7, 11, 13, 17 } };
    int checked = 0;
    for (const Padding& pad : paddings) {
        for (int ox : offsets) {
            for (int oy : offsets) {
                const CPoint l(f.x + ox, f.y + oy);
                if (l == f)
                    continue;
                auto line = EndsLine(f, l, pad);
                for (CPoint s : kDirections) {
                    for (CPoint e : kDirections) {
                        PointList path = Path(*line, s, e);
                        SCOPED_TRACE(testing::Message()
                            << "to " << testing::PrintToString(l) << " s " << testing::PrintToString(s) << " e "
                            << testing::PrintToString(e) << " pad " << pad.left << ": " << Describe(path));
                        ASSERT_GE(path.size(), 2u);
                        EXPECT_EQ(path.front(), f);
                        EXPECT_EQ(path.back(), l);
                        for (size_t k = 1; k < path.size(); ++k) {
                            EXPECT_TRUE(path[k - 1].x == path[k].x || path[k - 1].y == path[k].y) << "segment " << k;
                            EXPECT_NE(path[k - 1], path[k]) << "segment " << k << " has no length";
                        }
                        // Ends on one grid line are joined straight, whatever their directions.
                        const bool aligned = f.x == l.x || f.y == l.y;
                        if (pad.left != 0 && !aligned && LeavesAway(f, l, s)) {
                            CPoint out(f.x + s.x * Standoff(s, pad), f.y + s.y * Standoff(s, pad));
                            EXPECT_EQ(path[1], out) << "the first end's standoff";
                        }
                        if (pad.left != 0 && !aligned && LeavesAway(l, f, e)) {
                            CPoint out(l.x + e.x * Standoff(e, pad), l.y + e.y * Standoff(e, pad));
                            EXPECT_EQ(path[path.size() - 2], out) << "the last end's standoff";
                        }
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_EQ(checked, 2 * 24 * 16);
}

} // namespace
