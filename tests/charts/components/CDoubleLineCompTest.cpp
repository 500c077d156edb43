// Double lines: the two strokes beside the path in every direction and round bends, their spacing
// from the line width, the decorations, and the line's record under the double line's class.
#include "charts/components/ArrowEndpoint.h"
#include "charts/components/CDoubleLineComp.h"
#include "diagram/properties/CODLineProperties.h"
#include "tests/charts/components/ChartTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace {

// OffsetPath takes a signed distance and shifts a straight path along the normal (-dy, dx) of its
// unit direction. Along +x the normal is (0, 1), so +2 gives y = 2 and -2 gives y = -2; running
// the path backwards swaps the two sides. Results are whole points: on the 45 degree line with
// offset 3 the shift is 3 / 1.414 = 2.12 on each axis, which becomes (-2, 2).
TEST(CDoubleLineComp, StrokesLieBesideThePathAlongItsNormals)
{
    struct Case {
        const char* name;
        std::vector<POINT> path;
        int offset;
        PointList left, right; // offset by +offset and -offset
    };
    const Case cases[] = {
        { "along x", { { 0, 0 }, { 100, 0 } }, 2, { { 0, 2 }, { 100, 2 } }, { { 0, -2 }, { 100, -2 } } },
        { "back along x", { { 100, 0 }, { 0, 0 } }, 2, { { 100, -2 }, { 0, -2 } }, { { 100, 2 }, { 0, 2 } } },
        // Both ends of a diagonal move across it, not along it: the strokes do not fall on one line.
        { "diagonal up-left", { { 100, 100 }, { 0, 0 } }, 2, { { 101, 99 }, { 1, -1 } },
            { { 99, 101 }, { -1, 1 } } },
        { "diagonal down-right", { { 0, 0 }, { 100, 100 } }, 3, { { -2, 2 }, { 98, 102 } },
            { { 2, -2 }, { 102, 98 } } },
        { "nearly vertical", { { 50, 0 }, { 51, 100 } }, 3, { { 47, 0 }, { 48, 100 } }, { { 53, 0 }, { 54, 100 } } },
        { "steep", { { 50, 0 }, { 55, 100 } }, 3, { { 47, 0 }, { 52, 100 } }, { { 53, 0 }, { 58, 100 } } },
        // A bend is mitred: each stroke keeps the distance from both segments.
        { "right angle", { { 0, 0 }, { 100, 0 }, { 100, 100 } }, 4, { { 0, 4 }, { 96, 4 }, { 96, 100 } },
            { { 0, -4 }, { 104, -4 }, { 104, 100 } } },
        // A repeated vertex takes its neighbours' direction; a path of no length counts as along x.
        { "repeated vertex", { { 0, 0 }, { 50, 0 }, { 50, 0 }, { 100, 0 } }, 2,
            { { 0, 2 }, { 50, 2 }, { 50, 2 }, { 100, 2 } }, { { 0, -2 }, { 50, -2 }, { 50, -2 }, { 100, -2 } } },
        { "no length", { { 5, 5 }, { 5, 5 } }, 2, { { 5, 7 }, { 5, 7 } }, { { 5, 3 }, { 5, 3 } } },
        // A reversal throws no spike: the strokes meet at its tip.
        { "reversal", { { 0, 0 }, { 100, 0 }, { 0, 0 } }, 2, { { 0, 2 }, { 100, 0 }, { 0, -2 } },
            { { 0, -2 }, { 100, 0 }, { 0, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.path.size());
        // The sign picks the side at a bend too: for the right angle, +4 cuts inside the corner at
        // (96, 4) and -4 goes round it at (104, -4).
        std::vector<POINT> left = CDoubleLineComp::OffsetPath(c.path.data(), n, c.offset);
        std::vector<POINT> right = CDoubleLineComp::OffsetPath(c.path.data(), n, -c.offset);
        EXPECT_EQ(ToList(left.data(), int(left.size())), c.left);
        EXPECT_EQ(ToList(right.data(), int(right.size())), c.right);
    }
    // A null pointer is accepted with a count of zero and yields an empty path.
    EXPECT_TRUE(CDoubleLineComp::OffsetPath(nullptr, 0, 2).empty());
}

struct Drawn {
    // A set makes the comparison independent of drawing order. Equal strokes would merge into one
    // entry, so a size of 2 also shows that the strokes differ.
    std::set<PointList> strokes;
    int penWidth = 0;
    // Counts polygons: each arrow is expected to draw one, while the line itself draws polylines.
    int heads = 0;
};

Drawn DrawLine(CDoubleLineComp& line, bool bTracking = false)
{
    CRecordingDC dc;
    if (bTracking)
        line.DrawTracking(&dc);
    else
        line.Draw(&dc);
    Drawn drawn;
    for (const RecordedCall& call : dc.Calls()) {
        if (call.op == "Polyline") {
            PointList stroke;
            for (const QPoint& p : call.points)
                stroke.emplace_back(p.x(), p.y());
            drawn.strokes.insert(stroke);
            drawn.penWidth = call.penWidth;
        } else if (call.op == "Polygon") {
            ++drawn.heads;
        }
    }
    return drawn;
}

// Each stroke is offset from the path by the line width, with 0 counted as 1. Width 5 on a path at
// y = 50 gives strokes at 55 and 45; their centres are 10 apart, so a gap one width wide stays
// between them.
TEST(CDoubleLineComp, DrawsTwoStrokesTwoWidthsApartInTheLinesPen)
{
    struct Case {
        int width; // logical
        std::set<PointList> strokes;
    };
    const Case cases[] = {
        { 2, { { { 10, 52 }, { 110, 52 } }, { { 10, 48 }, { 110, 48 } } } },
        { 5, { { { 10, 55 }, { 110, 55 } }, { { 10, 45 }, { 110, 45 } } } },
        { 0, { { { 10, 51 }, { 110, 51 } }, { { 10, 49 }, { 110, 49 } } } }, // a hairline counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDoubleLineComp line;
        const POINT ends[] = { { 10, 50 }, { 110, 50 } };
        ASSERT_TRUE(line.Create(ends, 2));
        CODLineProperties props;
        props.SetLogicalWidth(c.width);
        line.SetProperty(&props);
        Drawn drawn = DrawLine(line);
        EXPECT_EQ(drawn.strokes, c.strokes);
        EXPECT_EQ(drawn.penWidth, std::max(c.width, 1)) << "a hairline is one pixel wide";
    }
}

TEST(CDoubleLineComp, DrawsItsDecorationsAtThePathsEndsExceptAsAnOutline)
{
    CDoubleLineComp line;
    const POINT path[] = { { 0, 0 }, { 100, 0 }, { 100, 80 } };
    ASSERT_TRUE(line.Create(path, 3));
    line.SetTailEndpoint(new ArrowEndpoint);
    line.SetHeadEndpoint(new ArrowEndpoint);
    EXPECT_EQ(DrawLine(line).heads, 2);
    // The same line drawn through DrawTracking must keep both strokes but drop the arrows.
    Drawn outline = DrawLine(line, true);
    EXPECT_EQ(outline.heads, 0);
    EXPECT_EQ(outline.strokes.size(), 2u);
    // The point lies on the path itself, halfway down the vertical segment at x = 100, with a
    // tolerance of 1.
    EXPECT_TRUE(line.GetRegion().HitTest(100, 40, 1)) << "the region is the line's path";
    EXPECT_TRUE(line.CanDeleteVertex());
}

TEST(CDoubleLineComp, RecordIsTheLinesUnderItsOwnClass)
{
    CDoubleLineComp line;
    const POINT path[] = { { 0, 0 }, { 60, 10 }, { 80, 90 } };
    line.Create(path, 3);
    auto* pArrow = new ArrowEndpoint;
    pArrow->SetWidth(14);
    line.SetHeadEndpoint(pArrow);
    Bytes stored;
    std::unique_ptr<CDoubleLineComp> read = RoundTrip(line, &stored);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(LocalVertices(*read), LocalVertices(line));
    auto* pHead = dynamic_cast<ArrowEndpoint*>(read->GetHeadEndpoint());
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(pHead->GetWidth(), 14);
    // Storing the loaded copy again must give the same bytes, which also covers state that the
    // vertex and width checks above don't look at.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(read.get()); }), stored);

    CODLineComponent plain;
    plain.Create(path, 3);
    // A clone gives the plain line an equal endpoint without two lines sharing one object.
    plain.SetHeadEndpoint(pArrow->Clone());
    Bytes plainBytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&plain); });
    // The same record after the class tag (0xFFFF, schema, name length, name).
    const size_t ownTag = 6 + std::string("CDoubleLineComp").size();
    // The names have 15 and 16 letters, so the tags take 21 and 22 bytes and the records start at
    // different positions.
    const size_t lineTag = 6 + std::string("CODLineComponent").size();
    // Everything after the tags can be compared directly, because later tags in an archive refer
    // back to classes and objects by index, not by byte position.
    EXPECT_EQ(Bytes(stored.begin() + long(ownTag), stored.end()), Bytes(plainBytes.begin() + long(lineTag), plainBytes.end()));
    // Bytes 0 and 1 hold the 0xFFFF marker, so byte 2 is the low byte of the schema.
    EXPECT_EQ(stored[2], 1) << "class schema 1";
}

} // namespace
