// Curves, closed curves and ellipses: whole segments, the ellipse's outline and side handles, side moves,
// older ellipse records, and what a metafile records of them.
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"
#include <QImage>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Builds open curves, closed curves and ellipses from known coordinates and checks their vertices,
// regions and drawing. Drawing is observed in three ways: calls caught by CRecordingDC, pixels of
// a QImage, and the record types of a metafile, collected by RecordTypes. Older and damaged
// ellipse records are put together from a schema number and a CODPointComponent, then loaded
// through Serialize. Ramp supplies the curve points, 10 apart in x with y going through 0, 15 and
// 30, so that neighbouring points differ in both directions.
PointList Ramp(int count)
{
    PointList points;
    for (int i = 0; i < count; ++i)
        points.push_back(CPoint(10 * i, (i % 3) * 15));
    return points;
}

TEST(CODCurveComponent, KeepsWholeSegmentsOnly)
{
    struct Case {
        int points, kept;
    };
    // A curve holds one start point and three more for each segment, so the count is cut down to
    // 3n + 1: 9 points keep 7, which is two segments, and 3 points keep just the start.
    for (const Case& c : { Case { 9, 7 }, Case { 7, 7 }, Case { 4, 4 }, Case { 3, 1 }, Case { 1, 1 } }) {
        SCOPED_TRACE(c.points);
        PointList points = Ramp(c.points);
        CODCurveComponent curve;
        curve.Create(points.data(), c.points);
        EXPECT_EQ(curve.GetVertexCount(), c.kept);
        EXPECT_EQ(curve.GetSegmentCount(), (c.kept - 1) / 3);
        EXPECT_EQ(LocalVertices(curve), PointList(points.begin(), points.begin() + c.kept));
    }

    PointList three = Ramp(3);
    CODCurveComponent stub;
    stub.Create(three.data(), 3);
    CRecordingDC dc;
    stub.Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty()) << "one vertex draws nothing";
    EXPECT_TRUE(stub.GetRegion().GetBounds().IsRectEmpty());

    CODCurveComponent empty;
    // Creation without points throws, and the curve is then asked about inserting and deleting
    // while it has no vertices.
    EXPECT_THROW(empty.Create(nullptr, 0), CInvalidArgException);
    EXPECT_EQ(empty.CanInsertVertex(), 0);
    EXPECT_EQ(empty.CanDeleteVertex(), 0);
}

TEST(CODCurveComponent, ClosedCurveClosesWithALineAndIsFilled)
{
    // One arch: halfway along, the curve is at (55, 17.5), and the closing line runs along y = 40.
    // The point (55, 30) therefore lies inside, and (55, 40) on the closing line.
    const POINT open[] = { { 10, 40 }, { 40, 10 }, { 70, 10 }, { 100, 40 } };
    CODClosedCurveComponent closed;
    EXPECT_TRUE(closed.Create(open, 4));
    EXPECT_EQ(closed.GetName(), "Closed Curve");
    EXPECT_NE(closed.FindProperty(OD_PROP_FILL), nullptr);
    // The map is no larger than the open curve's, so the closed curve has the fill property
    // without adding an entry.
    EXPECT_EQ(closed.GetPropertyMap().GetCount(), CODCurveComponent::GetClassPropertyMap().GetCount());
    EXPECT_TRUE(closed.GetRegion().HitTest(55, 30, 0)) << "the inside is hit";

    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    ASSERT_TRUE(dc.CreateForImage(&image));
    closed.Draw(&dc);
    EXPECT_EQ(dc.GetPixel(55, 40), RGB(0, 0, 0)) << "the closing line from the last point to the first is stroked";
    EXPECT_EQ(dc.GetPixel(55, 30), RGB(255, 255, 255)) << "the inside is filled white";
}

TEST(CODEllipseComponent, OutlineTouchesTheMiddlesOfTheSides)
{
    float x[13], y[13];
    CODEllipseComponent::GetBezierPoints(CRect(0, 0, 100, 60), x, y);
    // The outline starts at 45 degrees in the lower right: 50 + 50 * 0.7071 = 85.355 and 30 + 30 *
    // 0.7071 = 51.213. Four segments of three points follow the start, each passing the middle of
    // one side. Control points may lie outside the rectangle, as x[1] does at 104.882.
    EXPECT_NEAR(x[0], 85.355f, 0.001f);
    EXPECT_NEAR(y[0], 51.213f, 0.001f);
    EXPECT_NEAR(x[1], 104.882f, 0.001f);
    EXPECT_NEAR(y[1], 39.497f, 0.001f);
    // Compared exactly, because the last point has to be the first one for the outline to close
    // without a gap.
    EXPECT_EQ(x[12], x[0]);
    EXPECT_EQ(y[12], y[0]);

    CODEllipseComponent ellipse;
    ASSERT_TRUE(ellipse.Create(0, 0, 100, 60));
    EXPECT_EQ(ellipse.GetVertexCount(), 13);
    EXPECT_EQ(ellipse.GetName(), "Ellipse");
    CODPointArray handles;
    ellipse.GetHandles(handles, TRUE);
    ASSERT_EQ(handles.GetSize(), 4);
    // Top, right, bottom, left: the same order as the side index of MoveVertex.
    const CPoint middles[] = { { 50, 0 }, { 100, 30 }, { 50, 60 }, { 0, 30 } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(handles[i].x, middles[i].x, 1);
        EXPECT_NEAR(handles[i].y, middles[i].y, 1);
    }
    const CRect& bounds = ellipse.GetBounds();
    EXPECT_NEAR(bounds.left, 0, 1);
    EXPECT_NEAR(bounds.right, 100, 1);
    EXPECT_TRUE(ellipse.GetRegion().HitTest(50, 30, 0));
    EXPECT_FALSE(ellipse.GetRegion().HitTest(5, 5, 0)) << "the corner lies outside the ellipse";
}

PointList RectCorners(CODEllipseComponent& ellipse)
{
    // The first four vertex slots hold the corners of the rectangle, clockwise from the top left.
    // The ellipse must have at least four vertices.
    PointList v = LocalVertices(ellipse);
    return PointList(v.begin(), v.begin() + 4);
}

TEST(CODEllipseComponent, SideMovesAnswerTheirStatus)
{
    struct Case {
        int index, dx, dy;
        int status;
        CRect rect;
    };
    // The index names a side, and only the part of the drag across that side counts: side 0 by (5,
    // 10) moves the top to 10 and ignores the 5. A side may not land on its opposite. Index 5 is a
    // stored slot but no side, and 13 is past the last slot.
    const Case cases[] = {
        { 0, 5, 10, OD_VERTEX_MOVED, { 0, 10, 100, 60 } },
        { 1, 15, 3, OD_VERTEX_MOVED, { 0, 0, 115, 60 } },
        { 2, 0, -20, OD_VERTEX_MOVED, { 0, 0, 100, 40 } },
        { 3, 30, 0, OD_VERTEX_MOVED, { 30, 0, 100, 60 } },
        { 0, 0, 60, OD_VERTEX_REFUSED, { 0, 0, 100, 60 } }, // the top onto the bottom
        { 3, 100, 0, OD_VERTEX_REFUSED, { 0, 0, 100, 60 } },
        { 5, 10, 10, OD_VERTEX_REFUSED, { 0, 0, 100, 60 } }, // slots without meaning move nothing
        { 13, 10, 10, OD_VERTEX_REFUSED, { 0, 0, 100, 60 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.index << " by " << c.dx << ", " << c.dy);
        CODEllipseComponent ellipse;
        ellipse.Create(0, 0, 100, 60);
        EXPECT_EQ(ellipse.MoveVertex(c.index, c.dx, c.dy), c.status);
        const CRect& r = c.rect;
        EXPECT_EQ(RectCorners(ellipse),
            (PointList { { r.left, r.top }, { r.right, r.top }, { r.right, r.bottom }, { r.left, r.bottom } }));
    }
}

// Regression: sides were rebuilt from the rounded outline box, so the sides not dragged crept by a unit.
TEST(CODEllipseComponent, SidesNotDraggedStayExactly)
{
    CODEllipseComponent ellipse;
    // Width 101 and height 59 are odd, so the middles of the sides fall between whole units, where
    // rounding would show.
    ellipse.Create(3, 7, 104, 66);
    for (int i = 0; i < 20; ++i) {
        // The steps alternate between -1 and 1, so after 20 rounds the top and right sides are
        // back where they began, and the other two must not have moved at all.
        ellipse.MoveVertex(0, 0, i % 2 ? 1 : -1);
        ellipse.MoveVertex(1, i % 2 ? 1 : -1, 0);
    }
    EXPECT_EQ(RectCorners(ellipse), (PointList { { 3, 7 }, { 104, 7 }, { 104, 66 }, { 3, 66 } }));
}

TEST(CODEllipseComponent, OlderRecordsHoldTheOutlinePoints)
{
    // A record of schema 1: its 13 vertices are the outline of (10, 20)-(110, 80).
    float x[13], y[13];
    CODEllipseComponent::GetBezierPoints(CRect(10, 20, 110, 80), x, y);
    CODPointComponent outline;
    std::vector<POINT> points;
    for (int i = 0; i < 13; ++i)
        points.push_back(POINT { RoundToInt(x[i]), RoundToInt(y[i]) });
    outline.SetVertices(points.data(), 13);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        // The schema number stands in front of the vertices and tells the ellipse how to
        // understand them.
        ar << DWORD(1);
        outline.Serialize(ar);
    });
    CODEllipseComponent ellipse;
    LoadBytes(bytes, [&](CArchive& ar) { ellipse.Serialize(ar); });
    PointList v = LocalVertices(ellipse);
    // The corners are worked out from outline points that were rounded to whole units, hence the
    // tolerance of 1.
    EXPECT_NEAR(v[0].x, 10, 1);
    EXPECT_NEAR(v[0].y, 20, 1);
    EXPECT_NEAR(v[2].x, 110, 1);
    EXPECT_NEAR(v[2].y, 80, 1);
    // The rebuilt corners must still form an exact rectangle, so this one shares its x with corner
    // 2 and its y with corner 0.
    EXPECT_EQ(v[1], CPoint(v[2].x, v[0].y));
    EXPECT_EQ(v[5], CPoint(points[5])) << "the other slots keep what was read";
}

TEST(CODEllipseComponent, DamagedRecordWithoutAllSlotsHasNoOutline)
{
    CODPointComponent few;
    // The first four points make a usable rectangle, but only 5 of the 13 slots are present, and
    // that alone must keep the ellipse from being drawn.
    const POINT pts[] = { { 0, 0 }, { 50, 0 }, { 50, 40 }, { 0, 40 }, { 9, 9 } };
    few.SetVertices(pts, 5);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << DWORD(2);
        few.Serialize(ar);
    });
    CODEllipseComponent ellipse;
    LoadBytes(bytes, [&](CArchive& ar) { ellipse.Serialize(ar); });
    ellipse.UpdateRegion(FALSE);
    CRecordingDC dc;
    ellipse.Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_EQ(ellipse.GetRegion().GetPolygonCount(), 0);
}

// The EMF record types of a recording: the open curve's flattened pieces are polygons, the closed
// shapes a stroked and filled path of their flattened outline; no Bezier is recorded.
std::multiset<DWORD> RecordTypes(const std::function<void(CDC&)>& draw)
{
    CMetaFileDC meta;
    EXPECT_TRUE(meta.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    draw(meta);
    HENHMETAFILE h = meta.CloseEnhanced();
    // The first call, without a buffer, returns the size, and the second copies the bytes. The
    // metafile can then be deleted, as the walk below uses the copy.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(h);
    std::multiset<DWORD> types;
    // A record starts with its type and its whole size in bytes, these 8 included. The condition
    // keeps both reads inside the buffer.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        DWORD type, size;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&size, &bytes[at + 4], 4);
        types.insert(type);
        // A size of zero would never advance, so it ends the walk instead.
        at += size ? size : bytes.size();
    }
    return types;
}

// Record types of the metafile format.
enum : DWORD {
    // The types ending in 16 are the same shapes with 16-bit coordinates. A recording may use
    // either form, so the test looks for both.
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyBezierTo = 5,
    kLineTo = 54,
    kBeginPath = 59,
    kStrokeAndFillPath = 63,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyBezierTo16 = 88,
};

TEST(CODCurveComponent, MetafilesRecordTheFlattenedShapes)
{
    PointList points = Ramp(7);
    CODCurveComponent curve;
    curve.Create(points.data(), 7);
    CODClosedCurveComponent closed;
    closed.Create(points.data(), 7);
    CODEllipseComponent ellipse;
    ellipse.Create(0, 0, 80, 50);
    for (CODComponent* comp : std::initializer_list<CODComponent*> { &curve, &closed, &ellipse }) {
        SCOPED_TRACE(comp->GetName().GetString());
        auto types = RecordTypes([&](CDC& dc) { comp->Draw(&dc); });
        for (DWORD bezier : { kPolyBezier, kPolyBezier16, kPolyBezierTo, kPolyBezierTo16 })
            EXPECT_EQ(types.count(bezier), 0u) << "record " << bezier;
        if (comp == &curve) {
            // More than one polygon is expected, as the open curve is recorded piece by piece and
            // not as a single shape.
            EXPECT_GT(types.count(kPolygon) + types.count(kPolygon16), 1u) << "the flattened pieces";
            EXPECT_EQ(types.count(kBeginPath), 0u);
        } else {
            EXPECT_EQ(types.count(kBeginPath), 1u);
            // Two segments or four arcs drawn as plain chords would need few lines; a larger
            // number shows that the curves were really flattened.
            EXPECT_GT(types.count(kLineTo), 4u) << "the flattened outline in the path";
            EXPECT_EQ(types.count(kStrokeAndFillPath), 1u);
        }
    }
}

} // namespace
