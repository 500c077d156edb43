// Point components: the vertex faces in local and model coordinates, origin moves, positions, the record;
// line-end decorations.
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponentPosition.h"
#include "platform/base/CException.h"
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the vertex handling that lines and polygons build on, then the plain line-end decoration.
// Most tests start from this right-angled triangle, edit it through one call and compare the local
// vertices, the bounds or the region with worked numbers. Single-vertex calls speak model
// coordinates, whole lists speak local ones, and offsets are taken in the parent's. Saved
// positions, archive records and clones must each bring the same vertices back without sharing
// storage.
const PointList kTriangle { { 0, 0 }, { 10, 0 }, { 10, 10 } };

// Each call builds a fresh component, so edits in one test or table row don't reach another. The
// caller owns it; tests that give it to a parent or count references release it first.
std::unique_ptr<CODPointComponent> Triangle()
{
    auto comp = std::make_unique<CODPointComponent>();
    SetLocalVertices(*comp, { kTriangle[0], kTriangle[1], kTriangle[2] });
    return comp;
}

TEST(CODPointComponent, NewComponentHasNoVerticesAndWritesAnEmptyRecord)
{
    CODPointComponent comp;
    EXPECT_EQ(comp.GetVertexCount(), 0);
    // With no vertices a null buffer is accepted, and the answer is the count.
    EXPECT_EQ(comp.CopyVertices(nullptr), 0);
    Bytes bytes = StoreBytes([&](CArchive& ar) { comp.Serialize(ar); });
    // Stops the test before the next line takes the first 12 bytes, which would run past the end
    // of a shorter record.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), (Bytes { 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0 }))
        << "schema 1, no vertices, then the component part with its own schema 2";
}

TEST(CODPointComponent, VertexEditsInsideAndOutsideTheList)
{
    struct Case {
        const char* name;
        // Every edit answers a CPoint so that one table can hold them all. Calls that return
        // nothing give an empty point, and status codes travel in x.
        std::function<CPoint(CODPointComponent&)> edit;
        CPoint answer;
        PointList after;
    };
    const Case cases[] = {
        { "insert at n appends",
            [](CODPointComponent& c) {
                // With n = 3 vertices, 0 to 3 are valid places to insert but only 0 to 2 name a
                // vertex. Index 3 therefore appends here, yet is refused by the remove, get and
                // offset cases below.
                c.InsertVertex(3, CPoint(0, 10));
                return CPoint();
            },
            {}, { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } } },
        { "insert at 0 moves the others up",
            [](CODPointComponent& c) {
                c.InsertVertex(0, CPoint(5, -5));
                return CPoint();
            },
            {}, { { 5, -5 }, { 0, 0 }, { 10, 0 }, { 10, 10 } } },
        { "insert at n + 1 does nothing",
            [](CODPointComponent& c) {
                c.InsertVertex(4, CPoint(1, 1));
                return CPoint();
            },
            {}, kTriangle },
        { "insert at -1 does nothing",
            [](CODPointComponent& c) {
                c.InsertVertex(-1, CPoint(1, 1));
                return CPoint();
            },
            {}, kTriangle },
        { "remove answers the removed vertex", [](CODPointComponent& c) { return c.RemoveVertex(1); }, { 10, 0 },
            { { 0, 0 }, { 10, 10 } } },
        { "remove outside", [](CODPointComponent& c) { return c.RemoveVertex(3); }, { 0, 0 }, kTriangle },
        { "set answers the previous vertex", [](CODPointComponent& c) { return c.SetVertex(2, CPoint(20, 30)); },
            { 10, 10 }, { { 0, 0 }, { 10, 0 }, { 20, 30 } } },
        { "set outside", [](CODPointComponent& c) { return c.SetVertex(-1, CPoint(20, 30)); }, { 0, 0 }, kTriangle },
        { "get outside", [](CODPointComponent& c) { return c.GetVertex(3); }, { 0, 0 }, kTriangle },
        { "offset outside", [](CODPointComponent& c) { return CPoint(c.OffsetVertex(3, 5, 5), 0); },
            { OD_VERTEX_REFUSED, 0 }, kTriangle },
        { "move outside", [](CODPointComponent& c) { return CPoint(c.MoveVertex(-1, 5, 5), 0); },
            { OD_VERTEX_REFUSED, 0 }, kTriangle },
        { "move one vertex", [](CODPointComponent& c) { return CPoint(c.MoveVertex(0, -5, 2), 0); },
            { OD_VERTEX_MOVED, 0 }, { { -5, 2 }, { 10, 0 }, { 10, 10 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto comp = Triangle();
        EXPECT_EQ(c.edit(*comp), c.answer);
        // Needed beside the answer, because calls outside the list answer (0, 0), which is also
        // the value of vertex 0. Only the unchanged list shows that nothing happened.
        EXPECT_EQ(LocalVertices(*comp), c.after);
    }
}

TEST(CODPointComponent, InsertRemoveAndMoveRecomputeTheRegion)
{
    auto comp = Triangle();
    comp->InsertVertex(3, CPoint(0, 40));
    EXPECT_EQ(comp->GetBounds(), CRect(0, 0, 10, 40));
    // Vertex 1 goes from (10, 0) to (40, 0), which widens the bounds to 40. The height of 40 comes
    // from the vertex inserted above and falls back to 10 when that one is removed.
    comp->MoveVertex(1, 30, 0);
    EXPECT_EQ(comp->GetBounds(), CRect(0, 0, 40, 40));
    comp->RemoveVertex(3);
    EXPECT_EQ(comp->GetBounds(), CRect(0, 0, 40, 10));
    // The slanted edge from (40, 0) to (10, 10) is at y = 3.3 where x = 30, so (30, 2) is inside
    // the new shape. It was outside the original triangle, which ended at x = 10.
    EXPECT_TRUE(comp->GetRegion().HitTest(30, 2, 0));
}

TEST(CODPointComponent, OffsetsAreTakenInTheParentsCoordinates)
{
    auto comp = Triangle();
    auto* pScale = new CODTransform;
    pScale->Scale(2.0f, 2.0f);
    comp->SetTransform(pScale);
    // The component is drawn at twice its size, so a parent offset of 10 must be divided by 2
    // before it is added to the stored vertex.
    EXPECT_EQ(comp->OffsetVertex(0, 10, 0), OD_VERTEX_MOVED);
    EXPECT_EQ(LocalVertices(*comp)[0], CPoint(5, 0)) << "half the offset in local units";

    // Moves all three vertices by the same converted amount: 4 down in the parent is 2 locally.
    comp->OffsetVertices(0, 4);
    EXPECT_EQ(LocalVertices(*comp), (PointList { { 5, 2 }, { 10, 2 }, { 10, 12 } }));
}

TEST(CODPointComponent, SingleVerticesAnswerModelCoordinatesAndListsLocalOnes)
{
    CODComponent parent;
    parent.Translate(100, 50);
    // Released because the component joins the parent, whose shift of (100, 50) separates model
    // coordinates from local ones in the rest of the test.
    auto* comp = Triangle().release();
    parent.AppendChild(comp);
    EXPECT_EQ(ModelVertices(*comp), (PointList { { 100, 50 }, { 110, 50 }, { 110, 60 } }));
    EXPECT_EQ(LocalVertices(*comp), kTriangle);
    CArray<CPoint, CPoint> list;
    // A leftover entry, put in so that a GetVertices that appended would give four points instead
    // of three.
    list.Add(CPoint(-1, -1));
    comp->GetVertices(list);
    ASSERT_EQ(list.GetSize(), 3) << "the caller's array is emptied first";
    EXPECT_EQ(list[2], CPoint(10, 10));

    // The parent's shift is taken off before storing: (90, 40) minus (100, 50) is (-10, -10).
    // InsertVertex below converts in the same way.
    comp->SetVertex(0, CPoint(90, 40));
    EXPECT_EQ(LocalVertices(*comp)[0], CPoint(-10, -10)) << "a model point stored through the inverse";
    comp->InsertVertex(1, CPoint(100, 40));
    EXPECT_EQ(LocalVertices(*comp)[1], CPoint(0, -10));

    CODPointArray handles;
    // TRUE asks for one handle per vertex, in model coordinates. There are four because a vertex
    // was inserted above.
    comp->GetHandles(handles, TRUE);
    ASSERT_EQ(handles.GetSize(), 4);
    EXPECT_EQ(handles[1], CPoint(100, 40));
    // The same array is passed again while it still holds four points. A size of 8 and not 12
    // shows that GetHandles replaces its contents.
    comp->GetHandles(handles, FALSE);
    EXPECT_EQ(handles.GetSize(), 8) << "the sizing handles of the bounds";
}

TEST(CODPointComponent, ShapeRegionClosesTheOutline)
{
    auto comp = Triangle();
    CODRgn rgn;
    comp->GetShapeRegion(rgn);
    EXPECT_EQ(rgn.GetPolygonCount(), 3) << "one segment per edge, the closing one included";
    EXPECT_TRUE(rgn.HitTest(5, 5, 1)) << "on the edge from the last vertex back to the first";
    // The point is 2 units from the nearest edge, x = 10, so a tolerance of 1 misses every edge. A
    // filled region would have hit it.
    EXPECT_FALSE(rgn.HitTest(8, 3, 1)) << "the outline, not the inside";
}

TEST(CODPointComponent, TwoVertexShapeIsHitAlongItsSegment)
{
    CODPointComponent comp;
    SetLocalVertices(comp, { { 0, 0 }, { 100, 0 } });
    // Two vertices enclose no area, so hits depend on distance alone: 3 is within the tolerance of
    // 4, and 6 is not.
    EXPECT_TRUE(comp.GetRegion().HitTest(50, 3, 4));
    EXPECT_FALSE(comp.GetRegion().HitTest(50, 6, 4));
}

TEST(CODPointComponent, OriginMovesTheVerticesNotTheTransform)
{
    auto comp = Triangle();
    // SetOrigin answers the origin before the move, while OffsetOrigin and MoveOrigin below answer
    // the one after it. Callers can't swap them without changing what they read.
    CPoint old = comp->SetOrigin(40, 30);
    EXPECT_EQ(old, CPoint(0, 0));
    EXPECT_EQ(comp->GetBounds().TopLeft(), CPoint(40, 30));
    // The move is written into the vertices, so a component without a transform still has none.
    EXPECT_EQ(comp->GetTransform(), nullptr);
    EXPECT_EQ(LocalVertices(*comp)[0], CPoint(40, 30));

    EXPECT_EQ(comp->OffsetOrigin(-40, 0), CPoint(0, 30)) << "the new origin";
    EXPECT_EQ(comp->MoveOrigin(0, -30), CPoint(0, 0));
    EXPECT_EQ(LocalVertices(*comp), kTriangle);
}

TEST(CODPointComponent, PositionsKeepTheVertices)
{
    auto comp = Triangle();
    std::unique_ptr<CODComponentPosition> saved(comp->SavePosition());
    EXPECT_EQ(saved->GetPointCount(), 3);
    comp->MoveVertex(2, 50, 50);
    // Changes the transform as well as the vertices, so that restoring has to put back both. The
    // saved state had no transform, and applying it must leave the pointer null again.
    comp->Rotate(900, 0, 0, 10, 10);
    ASSERT_TRUE(saved->ApplyTo(comp.get()));
    EXPECT_EQ(LocalVertices(*comp), kTriangle);
    EXPECT_EQ(comp->GetTransform(), nullptr);
    EXPECT_EQ(comp->GetBounds(), CRect(0, 0, 10, 10));
    EXPECT_FALSE(comp->RestorePosition(nullptr));
}

// Regression: a position of the box and transform alone (no vertices) wiped the shape.
TEST(CODPointComponent, PositionWithoutVerticesKeepsTheShape)
{
    auto comp = Triangle();
    // Built straight from the component, this position carries the box and transform but no
    // points. Applying it must undo the shift and treat the missing points as nothing to restore,
    // not as an empty shape.
    CODComponentPosition boxOnly(comp.get());
    comp->Translate(5, 5);
    ASSERT_TRUE(boxOnly.ApplyTo(comp.get()));
    EXPECT_EQ(LocalVertices(*comp), kTriangle);
    EXPECT_EQ(comp->GetBounds(), CRect(0, 0, 10, 10));
}

TEST(CODPointComponent, PositionTakesTheVerticesThroughThePointsFace)
{
    CODComponentPosition position;
    const POINT one[] = { { 1, 2 } };
    // Gives the position a point to lose, so the null call that follows has to clear it for the
    // count to be 0.
    position.SetPoints(one, 1);
    position.SetPoints(static_cast<IODPoints*>(nullptr));
    EXPECT_EQ(position.GetPointCount(), 0);
    CODPointComponent empty;
    position.SetPoints(QueryPointsInterface(&empty));
    EXPECT_EQ(position.GetPointCount(), 0);
    auto comp = Triangle();
    position.SetPoints(QueryPointsInterface(comp.get()));
    ASSERT_EQ(position.GetPointCount(), 3);
    EXPECT_EQ(CPoint(position.GetPoints()[2]), CPoint(10, 10));
}

TEST(CODPointComponent, VertexFacesCountOnTheComponent)
{
    auto* comp = Triangle().release();
    void* pv = nullptr;
    ASSERT_TRUE(comp->QueryGuid(IID_IODVertices, &pv));
    auto* pVertices = static_cast<IODVertices*>(pv);
    ASSERT_TRUE(comp->QueryGuid(IID_IODPoints, &pv));
    // Both pointers are brought to IODPoints before comparing, because the two interfaces may sit
    // at different addresses within one object and raw void pointers needn't match.
    EXPECT_EQ(static_cast<IODPoints*>(pv), static_cast<IODPoints*>(pVertices));
    EXPECT_EQ(QueryPointsInterface(comp), static_cast<IODPoints*>(pVertices));
    EXPECT_EQ(pVertices->GetVertexCount(), 3);
    pVertices->AddRef();
    comp->AddRef();
    // One reference was added through the interface and one through the component, and a single
    // Release leaves 1. The count therefore began at 0, and neither QueryGuid call added to it.
    EXPECT_EQ(pVertices->Release(), 1u) << "one count for every face";
    comp->Release(); // deletes it
}

TEST(CODPointComponent, RecordRoundTripsAndCloneCopiesTheVertices)
{
    auto comp = Triangle();
    comp->SetName("tri");
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(comp.get()); });
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODPointComponent))); });
    auto* loaded = dynamic_cast<CODPointComponent*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LocalVertices(*loaded), kTriangle);
    EXPECT_EQ(loaded->GetName(), "tri");

    std::unique_ptr<CODComponent> clone(comp->Clone());
    auto* copy = dynamic_cast<CODPointComponent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(LocalVertices(*copy), kTriangle);
    // Editing the clone and then checking the source shows that no vertex array is shared.
    copy->MoveVertex(0, 1, 1);
    EXPECT_EQ(LocalVertices(*comp), kTriangle) << "the copy has storage of its own";
}

TEST(CODPointComponent, VertexCountBeyondTheFileIsRefusedBeforeAllocating)
{
    auto comp = Triangle();
    Bytes bytes = StoreBytes([&](CArchive& ar) { comp->Serialize(ar); });
    // The count follows the four-byte schema, so it fills bytes 4 to 7, lowest byte first:
    // 0x7FFFFFFF. As a signed int it is still positive, so a test for negative counts wouldn't
    // stop it; it has to be held against the bytes that remain.
    bytes[4] = 0xFF, bytes[5] = 0xFF, bytes[6] = 0xFF, bytes[7] = 0x7F;
    CODPointComponent target;
    try {
        LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); });
        FAIL() << "a count of 2^31 - 1 vertices was accepted";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(CODEndpoint, StartsAtZeroCopiesAndRecordsItsFourInts)
{
    CODEndpoint fresh;
    Bytes zero = StoreBytes([&](CArchive& ar) { fresh.Serialize(ar); });
    EXPECT_EQ(zero, Bytes(16, 0)) << "a decoration never placed writes zeros, not leftover memory";

    CODEndpoint end;
    // The values include a negative number and one too large for a single byte, so a loss of sign
    // or width would show after loading.
    end.SetPoints(CPoint(1, -2), CPoint(300, 4));
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&end); });
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODEndpoint))); });
    auto* loaded = dynamic_cast<CODEndpoint*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFromPoint(), CPoint(1, -2));
    EXPECT_EQ(loaded->GetEndPoint(), CPoint(300, 4));
    // A new class is stored as a two-byte tag, a two-byte schema, a two-byte name length and the
    // name, 11 characters here. With four ints of 4 bytes that makes 33.
    EXPECT_EQ(bytes.size(), 2 + 2 + 2 + strlen("CODEndpoint") + 16) << "class tag, then four ints, no schema word";

    std::unique_ptr<CODEndpoint> clone(end.Clone());
    EXPECT_EQ(clone->GetEndPoint(), CPoint(300, 4));
}

TEST(CODEndpoint, RegionIsEmptiedWhateverItHeld)
{
    CODRgn rgn;
    const POINT square[] = { { 0, 0 }, { 5, 0 }, { 5, 5 } };
    // The region starts with a polygon so that emptying it can be seen. The plain decoration has
    // no shape of its own, and a caller that reuses a region must not get the old contents back.
    rgn.CreatePolygonRgn(square, 3);
    CODEndpoint end;
    end.GetRegion(&rgn);
    EXPECT_EQ(rgn.GetPolygonCount(), 0);
    EXPECT_EQ(rgn.GetBounds(), CRect(0, 0, 0, 0));
}

} // namespace
