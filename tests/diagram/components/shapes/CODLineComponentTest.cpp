// Lines, rectangles and polygons: measuring along a line, decorations, vertex counts, corner moves,
// vertex moves of orthogonal lines, creation and the line record.
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "tests/diagram/components/shapes/ShapeTestArrow.h"
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds line, rectangle and polygon components and checks them against worked coordinates,
// recorded drawing calls and stored bytes. MakeLine creates a line from points and ArrowLine adds
// a decoration at both ends. The tests then edit, draw or store the component and read the result
// back through its vertices, region or status codes. Vertex lists are compared in local units,
// while single points and regions may include a parent or a transform. Decorations are placed by
// UpdateRegion, so a test that changes vertices with SetVertices calls it before drawing.
struct LineTest : testing::Test {
    // GoogleTest runs this once before the first test of the suite, not before each one, so all
    // tests here share the registration.
    static void SetUpTestSuite() { RegisterShapeTestClasses(); }
};

// The orthogonal flag goes in before Create because Create acts on it: two points at (0, 0) and
// (100, 50) come out as a four-vertex route. The caller owns the line.
std::unique_ptr<CODLineComponent> MakeLine(std::initializer_list<CPoint> points, bool orthogonal = false)
{
    auto line = std::make_unique<CODLineComponent>();
    line->SetOrthogonal(orthogonal ? 1 : 0);
    // Create takes a pointer and a count of POINT, so the list is copied into a vector. The vector
    // dies on return, and the line must not depend on it afterwards.
    std::vector<POINT> plain(points.begin(), points.end());
    line->Create(plain.data(), int(plain.size()));
    return line;
}

// The arrows are allocated here and handed to the line, and no test deletes them. Create ran
// before they were attached, so UpdateRegion has to run again to place them and take them into the
// region.
std::unique_ptr<CODLineComponent> ArrowLine()
{
    auto line = MakeLine({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    line->SetTailEndpoint(new CTestArrow);
    line->SetHeadEndpoint(new CTestArrow);
    line->UpdateRegion(FALSE);
    return line;
}

TEST_F(LineTest, PointsAtAPercentageOfTheLength)
{
    auto line = MakeLine({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    // Two segments of 100 each, which makes every percent below worth two units.
    EXPECT_EQ(line->GetPolylineLength(), 200);
    struct Case {
        int percent;
        CPoint point;
        int start, end; // -1: left as they were
    };
    // The distance is percent of 200. 50 gives 100, exactly the corner, and it belongs to the
    // segment that ends there (0 to 1), not the one that starts there. 75 gives 150, which is 50
    // into the second segment. Percentages outside 0 to 100 answer (0, 0).
    const Case cases[] = {
        { 50, { 100, 0 }, 0, 1 },
        { 75, { 100, 50 }, 1, 2 },
        { 0, { 0, 0 }, 0, 1 },
        { 100, { 100, 100 }, 1, 2 },
        { 33, { 66, 0 }, 0, 1 }, // a point on the segment's grid of hundredths
        { 150, { 0, 0 }, -1, -1 },
        { -1, { 0, 0 }, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Both start at -1 so that the out-of-range cases can show that the call left them
        // untouched.
        int start = -1, end = -1;
        EXPECT_EQ(line->FindPointAtPercent(c.percent, start, end), c.point);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }

    CODComponent parent;
    parent.Translate(10, 20);
    // The unique_ptr gives the line up because it joins the parent below. Its middle is (50, 0)
    // locally, and the parent's shift of (10, 20) makes that (60, 20).
    auto* moved = MakeLine({ { 0, 0 }, { 100, 0 } }).release();
    parent.AppendChild(moved);
    EXPECT_EQ(moved->GetPointAtPercent(50), CPoint(60, 20)) << "model coordinates";

    // Three equal vertices give a total length of zero, so the position can't be found by dividing
    // by a length. Any percentage must still answer the common point.
    auto same = MakeLine({ { 5, 5 }, { 5, 5 }, { 5, 5 } });
    for (int percent : { 0, 40, 100 })
        EXPECT_EQ(same->GetPointAtPercent(percent), CPoint(5, 5));
    auto single = MakeLine({ { 7, 8 } });
    EXPECT_EQ(single->GetPointAtPercent(50), CPoint(7, 8)) << "fewer than two vertices: the first";
}

TEST_F(LineTest, VertexInsertAndDeletePermissions)
{
    CODPolygonComponent triangle, square;
    const POINT three[] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    const POINT four[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    triangle.Create(three, 3);
    square.Create(four, 4);
    struct Case {
        const char* name;
        CODComponent* comp;
        int canInsert, canDelete;
    };
    auto two = MakeLine({ { 0, 0 }, { 10, 0 } });
    auto three_ = MakeLine({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    CODRectComponent rect;
    rect.Create(0, 0, 10, 10);
    // Deleting must leave two vertices on a line and three on a polygon, so shapes already at that
    // minimum answer 0. Inserting has no such limit, but a rectangle's four corners are fixed and
    // it allows neither.
    const Case cases[] = {
        { "two-vertex line", two.get(), 1, 0 },
        { "three-vertex line", three_.get(), 1, 1 },
        { "three-vertex polygon", &triangle, 1, 0 },
        { "four-vertex polygon", &square, 1, 1 },
        { "rectangle", &rect, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.comp->CanInsertVertex(), c.canInsert);
        EXPECT_EQ(c.comp->CanDeleteVertex(), c.canDelete);
    }
}

TEST_F(LineTest, LineKeepsTheTwoVerticesItsDecorationsRead)
{
    auto line = ArrowLine();
    EXPECT_EQ(line->RemoveVertex(1), CPoint(100, 0));
    // The answer (0, 0) is also the value of vertex 0, so it can't tell a refusal from a removal.
    // The count checked next does that.
    EXPECT_EQ(line->RemoveVertex(0), CPoint(0, 0)) << "refused at two vertices";
    EXPECT_EQ(line->GetVertexCount(), 2);

    // A record can still hold fewer: such a line draws and measures without its decorations.
    const POINT one[] = { { 40, 40 } };
    // SetVertices doesn't keep the two-vertex minimum that RemoveVertex keeps, which lets the test
    // reach one vertex and then none. UpdateRegion and Draw must cope with both.
    line->SetVertices(one, 1);
    line->UpdateRegion(FALSE);
    CRecordingDC dc;
    line->Draw(&dc);
    for (const RecordedCall& call : dc.Calls())
        EXPECT_NE(call.op, "Polygon") << "no decoration drawn";
    CODRgn shape;
    // Nothing is expected of the result; the call only has to get through with a single vertex,
    // where there is no segment to give an arrow its direction.
    line->GetShapeRegion(shape);
    line->SetVertices(nullptr, 0);
    line->UpdateRegion(FALSE);
    line->Draw(&dc);
    EXPECT_EQ(line->GetRegion().GetPolygonCount(), 0);
}

TEST_F(LineTest, DecorationsAreDrawnAtBothEndsButNotInTheOutline)
{
    auto line = ArrowLine();
    CRecordingDC dc;
    line->Draw(&dc);
    // The order is fixed: outline, tail, head. The assertion stops the test here if the number
    // differs, because the lines below index into the calls.
    ASSERT_EQ(dc.Calls().size(), 3u) << dc.Log();
    EXPECT_EQ(dc.Calls()[0].op, "Polyline");
    EXPECT_EQ(dc.Calls()[0].points.size(), 3u);
    EXPECT_EQ(dc.Calls()[1].op, "Polygon");
    EXPECT_EQ(dc.Calls()[1].points[0], QPoint(0, 0)) << "the tail arrow's tip at the first vertex";
    EXPECT_EQ(dc.Calls()[2].points[0], QPoint(100, 100)) << "the head arrow's tip at the last vertex";
    // The last segment runs from (100, 0) to (100, 100), so the arrow's second point lies 10
    // behind the tip, at y = 90.
    EXPECT_EQ(dc.Calls()[2].points[1].y(), 90) << "pointing along the last segment";

    // Without clearing, the three calls of Draw would be counted with those of DrawTracking.
    dc.Clear();
    line->DrawTracking(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u) << dc.Log();
    EXPECT_EQ(dc.Calls()[0].op, "Polyline");
    // The region still holds the decorations: a point inside the head arrow, off the line.
    EXPECT_TRUE(line->GetRegion().HitTest(102, 93, 0));
    // The same distance from the line at x = 100 but far from the arrow. With tolerance 0 this
    // point misses, so the hit above can only come from the decoration.
    EXPECT_FALSE(line->GetRegion().HitTest(102, 50, 0));
}

TEST_F(LineTest, ShapeRegionPlacesTheDecorationsAndPutsTheirPointsBack)
{
    auto line = ArrowLine();
    auto* pTransform = new CODTransform;
    pTransform->Translate(1000, 0);
    line->SetTransform(pTransform);
    // GetShapeRegion works in parent coordinates, so the arrows are shifted by the transform while
    // it runs. This saved point shows that they are back in local units afterwards.
    CPoint before = line->GetHeadEndpoint()->GetEndPoint();
    CODRgn rgn;
    line->GetShapeRegion(rgn);
    // Three vertices give three edges only if the one from the last vertex back to the first is
    // counted. One polygon per arrow brings the total to 5.
    EXPECT_EQ(rgn.GetPolygonCount(), 3 + 2) << "three outline edges and two arrows";
    EXPECT_TRUE(rgn.HitTest(1102, 93, 0)) << "the head arrow in parent coordinates";
    EXPECT_EQ(line->GetHeadEndpoint()->GetEndPoint(), before);
}

TEST_F(LineTest, RecordHoldsTheDecorationsAsObjects)
{
    auto bare = MakeLine({ { 0, 0 }, { 30, 40 } });
    Bytes bytes = StoreBytes([&](CArchive& ar) { bare->Serialize(ar); });
    // Four bytes of schema, lowest byte first, then a two-byte null tag for each missing
    // decoration: 4 + 2 + 2 = 8.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes { 1, 0, 0, 0, 0, 0, 0, 0 }))
        << "schema 1, then two null objects";

    auto arrows = ArrowLine();
    // Set by hand so that the check after loading covers a field of the derived class as well as
    // its type.
    static_cast<CTestArrow*>(arrows->GetHeadEndpoint())->m_nSize = 6;
    // Written as an object, with its class tag, because ReadObject below needs the tag to create
    // the right class.
    bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(arrows.get()); });
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODLineComponent))); });
    auto* loaded = dynamic_cast<CODLineComponent*>(read.get());
    ASSERT_NE(loaded, nullptr);
    auto* head = dynamic_cast<CTestArrow*>(loaded->GetHeadEndpoint());
    ASSERT_NE(head, nullptr) << "a derived decoration reads back as itself";
    EXPECT_EQ(head->m_nSize, 6);
    EXPECT_NE(loaded->GetTailEndpoint(), nullptr);
    EXPECT_EQ(LocalVertices(*loaded), LocalVertices(*arrows));
}

TEST_F(LineTest, DecorationsOfAnotherClassOrSharedAreRefused)
{
    auto line = MakeLine({ { 0, 0 }, { 30, 40 } });
    CODTransform notADecoration;
    CTestArrow shared;
    struct Case {
        const char* name;
        const CObject* tail;
        const CObject* head;
        int cause;
    };
    const Case cases[] = {
        { "another class", &notADecoration, nullptr, CArchiveException::badClass },
        { "one decoration at both ends", &shared, &shared, CArchiveException::badIndex },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the record by hand in the order the line reads it: schema, tail, head, base part.
        // When one object is written twice, the archive stores the second as a reference to the
        // first, so loading yields the same pointer for both ends.
        Bytes bytes = StoreBytes([&](CArchive& ar) {
            ar << DWORD(1) << c.tail << c.head;
            // The qualified call writes the base part alone. The line's own Serialize would write
            // the schema and the decorations a second time.
            line->CODPointComponent::Serialize(ar);
        });
        // Declared outside the try block, so its destructor also runs on a component whose loading
        // stopped halfway.
        CODLineComponent target;
        try {
            LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); });
            ADD_FAILURE() << "accepted";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

TEST_F(LineTest, CreateNamesRoutesAndSetsTheLineProperty)
{
    auto line = MakeLine({ { 0, 0 }, { 100, 50 } }, true);
    // The horizontal span of 100 is longer than the vertical 50, so the path leaves sideways,
    // turns at half the width (x = 50) and arrives sideways.
    EXPECT_EQ(LocalVertices(*line), (PointList { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 100, 50 } }));
    EXPECT_TRUE(line->IsPathOrthogonal());
    EXPECT_EQ(line->GetName(), "Line");
    EXPECT_NE(dynamic_cast<CODLineProperties*>(line->FindProperty(OD_PROP_LINE)), nullptr);
    EXPECT_EQ(line->GetBounds(), CRect(0, 0, 100, 50)) << "the region is computed";

    // Property sheets write the Orthogonal flag as an int.
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = 0;
    EXPECT_TRUE(line->SetValue(OD_PROP_ORTHOGONAL, value));
    EXPECT_EQ(line->GetOrthogonal(), 0);
    EXPECT_NE(line->GetPropertyMap().Find(OD_PROP_PAD_BOTTOM), nullptr);
}

TEST_F(LineTest, RectangleAndPolygonCreation)
{
    CODRectComponent rect;
    EXPECT_TRUE(rect.Create(10, 20, 50, 40));
    // The arguments are left, top, right and bottom, not a size: 50 is the right edge itself.
    // Corners run from the top left along the top edge and round to the bottom left.
    EXPECT_EQ(LocalVertices(rect), (PointList { { 10, 20 }, { 50, 20 }, { 50, 40 }, { 10, 40 } }));
    EXPECT_EQ(rect.GetName(), "Rectangle");
    EXPECT_NE(rect.FindProperty(OD_PROP_FILL), nullptr);
    EXPECT_NE(rect.GetPropertyMap().Find(OD_PROP_FILL), nullptr);

    CODRectComponent bare;
    EXPECT_TRUE(bare.CreateWithoutProperties(0, 0, 5, 5));
    EXPECT_EQ(bare.FindProperty(OD_PROP_FILL), nullptr);
    EXPECT_EQ(bare.FindProperty(OD_PROP_LINE), nullptr);
    // Compared with a plain component instead of a fixed number, so the check still holds if the
    // base class gains a property.
    EXPECT_EQ(bare.GetPropertyListCount(), CODComponent().GetPropertyListCount()) << "only every component's own";

    CODPolygonComponent polygon;
    const POINT pts[] = { { 0, 0 }, { 20, 0 }, { 10, 15 } };
    EXPECT_TRUE(polygon.Create(pts, 3));
    EXPECT_EQ(polygon.GetName(), "Polygon");
    // At y = 5 the sides are near x = 3 and x = 17, so a hit at x = 10 with tolerance 0 needs a
    // filled region.
    EXPECT_TRUE(polygon.GetRegion().HitTest(10, 5, 0)) << "the inside is hit";
}

TEST_F(LineTest, RectangleCornerMovesAnswerTheirStatus)
{
    struct Case {
        int index, dx, dy;
        int status;
        PointList after;
    };
    const PointList square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // A corner carries its two neighbours: corner 1 moves the top edge and the right edge. A move
    // that would leave no width or no height changes nothing, not even the other axis. Losing both
    // at once answers the same status as an index outside 0 to 3. Passing the opposite edge is
    // allowed.
    const Case cases[] = {
        { 2, -10, 5, OD_VERTEX_NO_WIDTH, square }, { 2, 5, -10, OD_VERTEX_NO_HEIGHT, square },
        { 0, 10, 10, OD_VERTEX_REFUSED, square }, { 4, 1, 1, OD_VERTEX_REFUSED, square },
        { 1, 5, -5, OD_VERTEX_MOVED, { { 0, -5 }, { 15, -5 }, { 15, 10 }, { 0, 10 } } },
        { 3, 20, 0, OD_VERTEX_MOVED, { { 20, 0 }, { 10, 0 }, { 10, 10 }, { 20, 10 } } }, // inside out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.index << " by " << c.dx << ", " << c.dy);
        CODRectComponent rect;
        rect.Create(0, 0, 10, 10);
        EXPECT_EQ(rect.MoveVertex(c.index, c.dx, c.dy), c.status);
        EXPECT_EQ(LocalVertices(rect), c.after);
    }

    CODRectComponent scaled;
    scaled.Create(0, 0, 10, 10);
    scaled.Scale(2.0f, 2.0f, 0, 0);
    // The offset is in parent units. At scale 2, 10 becomes 5 local units, so x goes from 10 to
    // 15.
    EXPECT_EQ(scaled.MoveVertex(2, 10, 0), OD_VERTEX_MOVED);
    EXPECT_EQ(LocalVertices(scaled)[2], CPoint(15, 10)) << "the offset in local units";
}

TEST_F(LineTest, OrthogonalVertexMovesKeepThePathOrthogonal)
{
    struct Case {
        const char* name;
        int index, dx, dy;
        PointList after;
    };
    // Moving an inner vertex shifts its whole segments: vertex 1 by 10 sideways takes vertex 2
    // along to x = 60. The part that would drag an end is dropped, so vertex 1 moved down stays
    // put yet still answers OD_VERTEX_MOVED. A dragged end takes its neighbour with it.
    const Case cases[] = {
        { "first corner sideways", 1, 10, 0, { { 0, 0 }, { 60, 0 }, { 60, 50 }, { 100, 50 } } },
        { "first corner across its fixed segment", 1, 0, 10, { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 100, 50 } } },
        { "second corner both ways", 2, 10, 10, { { 0, 0 }, { 60, 0 }, { 60, 50 }, { 100, 50 } } },
        { "the last end", 3, 0, 10, { { 0, 0 }, { 50, 0 }, { 50, 60 }, { 100, 60 } } },
        { "the first end", 0, 0, 10, { { 0, 10 }, { 50, 10 }, { 50, 50 }, { 100, 50 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeLine({ { 0, 0 }, { 50, 0 }, { 50, 50 }, { 100, 50 } }, true);
        EXPECT_EQ(line->MoveVertex(c.index, c.dx, c.dy), OD_VERTEX_MOVED);
        EXPECT_EQ(LocalVertices(*line), c.after);
    }

    auto plain = MakeLine({ { 0, 0 }, { 50, 0 }, { 50, 50 }, { 100, 50 } });
    plain->MoveVertex(1, 10, 10);
    EXPECT_EQ(LocalVertices(*plain), (PointList { { 0, 0 }, { 60, 10 }, { 50, 50 }, { 100, 50 } }))
        << "not orthogonal: exactly the one vertex";
    EXPECT_EQ(plain->MoveVertex(4, 1, 1), OD_VERTEX_REFUSED);
}

// Every vertex of a long orthogonal path, dragged every way: the path stays orthogonal, and the
// ends stay where they are unless dragged themselves.
TEST_F(LineTest, LongOrthogonalPathsStayOrthogonalUnderEveryVertexMove)
{
    const std::initializer_list<CPoint> path
        = { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 120, 50 }, { 120, 100 }, { 200, 100 }, { 200, 160 } };
    for (int index = 0; index < int(path.size()); ++index) {
        for (CPoint offset : { CPoint(7, 0), CPoint(0, -9), CPoint(11, 13), CPoint(-6, 4) }) {
            SCOPED_TRACE(testing::Message() << "vertex " << index << " by " << testing::PrintToString(offset));
            // Created without the flag, so Create takes the seven points as given. The flag is set
            // afterwards, and the moves start from this path instead of a route computed between
            // the two ends.
            auto line = MakeLine(path, false);
            line->SetOrthogonal(1);
            line->MoveVertex(index, offset.x, offset.y);
            EXPECT_TRUE(line->IsPathOrthogonal()) << testing::PrintToString(LocalVertices(*line));
            if (index != 0) {
                EXPECT_EQ(line->GetVertex(0), CPoint(0, 0));
            }
            if (index != int(path.size()) - 1) {
                EXPECT_EQ(line->GetVertex(int(path.size()) - 1), CPoint(200, 160));
            }
        }
    }
}

} // namespace
