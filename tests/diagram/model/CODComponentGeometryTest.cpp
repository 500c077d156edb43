// Component geometry: editing operations, regions and bounds kept current up to the root, the
// spatial index kept in step with nested changes, handles, positions.
#include "tests/diagram/model/ComponentTestSupport.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/properties/ODPropertyIds.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// Every region and bounds of the tree equals what a fresh computation from the root gives.
void ExpectCurrent(CODComponent& comp)
{
    // The stored results are copied out first, because ComputeRegion overwrites them in the
    // component.
    CRect stored = comp.GetBounds();
    CRect extent = comp.GetExtent();
    CODRgn rgn = comp.GetRegion();
    // The computation works on the transforms currently on the thread's stack, so those of the
    // ancestors must be pushed before it and popped after it. A missing pop would show up in
    // TearDown.
    comp.PushAncestorTransforms();
    comp.ComputeRegion();
    comp.PopAncestorTransforms();
    EXPECT_EQ(CRect(comp.GetBounds()), stored);
    EXPECT_TRUE(comp.GetExtent().EqualRect(extent));
    EXPECT_TRUE(comp.GetRegion() == rgn);
}

bool Found(CODBspTree& tree, CODComponent* comp, int x, int y)
{
    // Collects what the index holds at the point and looks for the component by its position in
    // that set; a negative index means it is not there.
    CODComponentSet out;
    tree.GetComponentsAtPoint(&out, x, y, 0);
    return out.IndexOf(comp) >= 0;
}

struct GeometryTest : testing::Test {
    // The stack belongs to the thread and outlives a test, so a transform left on it would distort
    // the geometry of the tests that follow.
    void TearDown() override { EXPECT_EQ(GetThreadTransformStack().GetDepth(), 0) << "unbalanced push"; }
};

TEST_F(GeometryTest, GroupBoundsAreTheUnionOfItsChildren)
{
    CODComponent group;
    group.AppendChild(new CTestBox(CRect(0, 0, 10, 10)));
    group.AppendChild(new CTestBox(CRect(20, 5, 30, 40)));
    group.UpdateRegion(FALSE);
    // The smallest left and top are 0 and 0, the largest right and bottom 30 and 40, each taken
    // over both boxes.
    EXPECT_EQ(CRect(group.GetBounds()), CRect(0, 0, 30, 40));
    EXPECT_EQ(group.GetExtent(), CRect(0, 0, 30, 40));
    // The region keeps one polygon for each child, so the gap between x 10 and 20 is not part of
    // it although the bounds cover it.
    EXPECT_EQ(group.GetRegion().GetPolygonCount(), 2);
}

TEST_F(GeometryTest, TranslatingANestedChildKeepsEveryLevelAndTheIndexCurrent)
{
    CTestModel model;
    auto* outer = new CODComponent;
    auto* inner = new CODComponent;
    auto* box = new CTestBox(CRect(100, 100, 110, 110));
    inner->AppendChild(box);
    // This second box stays in place, so the group's bounds must stretch when the first one moves
    // and can't simply shift with it.
    inner->AppendChild(new CTestBox(CRect(100, 300, 110, 310)));
    outer->AppendChild(inner);
    model.AppendChild(outer);
    // The bounds have to be current before the group enters the index, which files it by its
    // rectangle.
    outer->UpdateRegion(TRUE);
    model.m_tree.AddComponent(outer);
    ASSERT_TRUE(Found(model.m_tree, outer, 105, 105));

    // Only the innermost box is told to move. Its left goes from 100 to 700, and both groups above
    // must follow: the outer one now joins (700,100,710,110) with (100,300,110,310).
    box->Translate(600, 0);
    EXPECT_EQ(CRect(box->GetBounds()), CRect(700, 100, 710, 110));
    EXPECT_EQ(CRect(outer->GetBounds()), CRect(100, 100, 710, 310));
    // The rectangle from before the move stays available: the union of both boxes at their old
    // places.
    EXPECT_EQ(CRect(outer->GetPreviousBounds()), CRect(100, 100, 110, 310));
    ExpectCurrent(*outer);
    // The index holds the group's new rectangle: found at the new place.
    EXPECT_TRUE(Found(model.m_tree, outer, 705, 105));

    // Removing and deleting the group leaves nothing behind for a later query to touch.
    model.RemoveDirectChild(outer);
    // The test doesn't take the group out of the index itself; removing it from the model has to
    // do that.
    EXPECT_EQ(model.m_tree.GetCount(), 0);
    EXPECT_FALSE(Found(model.m_tree, outer, 105, 105));
    EXPECT_FALSE(Found(model.m_tree, outer, 705, 105));
}

TEST_F(GeometryTest, RegionOfANestedRotatedChildEqualsTheRootComputation)
{
    CODComponent root;
    auto* outer = new CODComponent;
    auto* inner = new CODComponent;
    auto* box = new CTestBox(CRect(10, 20, 50, 30));
    inner->AppendChild(box);
    outer->AppendChild(inner);
    root.AppendChild(outer);
    outer->Rotate(300, 40, 40, 1, 1);
    inner->Rotate(-450, 20, 20, 1, 1);
    // An uneven scale inside a rotation gives another shape if the two are applied in the wrong
    // order, so a mistake in the order of the ancestors can't cancel out.
    inner->Scale(2.0f, 0.5f, 0, 0);
    // The region is first computed for the box alone, through its ancestors, and kept as a copy.
    // The root then computes the whole tree downwards, and both ways must agree.
    CODRgn own = box->UpdateRegion(TRUE);
    root.UpdateRegion(FALSE);
    EXPECT_TRUE(box->GetRegion() == own);
    ExpectCurrent(*box);
    ExpectCurrent(root);
}

TEST_F(GeometryTest, MoveResizeFitAndCenter)
{
    CTestBox box(CRect(0, 0, 20, 10));
    // Places the top-left corner; the size of 20 by 10 is kept. Every step below starts from the
    // result of the one before it.
    box.MoveTo(100, 50);
    EXPECT_EQ(CRect(box.GetBounds()), CRect(100, 50, 120, 60));
    box.CenterOn(0, 0);
    EXPECT_EQ(CRect(box.GetBounds()), CRect(-10, -5, 10, 5));
    box.ResizeTo(CSize(40, 40), 0); // top-left stays
    EXPECT_EQ(CRect(box.GetBounds()), CRect(-10, -5, 30, 35));
    // The second argument is the handle that stays fixed, numbered as in GetHandles, where 4 is
    // bottom-right. From (30,35) a size of 20 leads back to (10,15).
    box.ResizeTo(CSize(20, 20), 4); // bottom-right stays
    EXPECT_EQ(CRect(box.GetBounds()), CRect(10, 15, 30, 35));
    // Moves and scales at once: the width grows from 20 to 60 and the height from 20 to 30, so the
    // two factors differ.
    EXPECT_TRUE(box.FitToRect(CRect(200, 300, 260, 330)));
    EXPECT_EQ(CRect(box.GetBounds()), CRect(200, 300, 260, 330));
}

TEST_F(GeometryTest, ShapelessComponentIsNeverScaledByZero)
{
    // A plain component's shape box is all zero: every operation that divides by it does nothing.
    CODComponent group;
    // The child gives the group real bounds, yet the group's own shape box stays zero. The bounds
    // alone don't tell whether scaling is possible.
    group.AppendChild(new CTestBox(CRect(0, 0, 10, 10)));
    group.UpdateRegion(FALSE);
    group.ResizeTo(CSize(50, 50), 0);
    // A null transform shows that nothing was applied, not even a scale by 1.
    EXPECT_EQ(group.GetTransform(), nullptr);
    EXPECT_FALSE(group.FitToRect(CRect(0, 0, 50, 50)));
    EXPECT_TRUE(group.FitToRect(CRect(0, 0, 0, 50))) << "an empty rectangle is no request";
    EXPECT_EQ(group.GetTransform(), nullptr);
    // A factor that is not finite would spread through the matrix into every later coordinate, so
    // it must be dropped.
    group.Scale(NAN, 1.0f, 0, 0);
    group.Scale(INFINITY, 1.0f, 0, 0);
    EXPECT_EQ(group.GetTransform(), nullptr);

    // Only the height is zero here. Reaching a height of 10 would need the factor 10 / 0, so the
    // resize is dropped for both axes.
    CTestBox flat(CRect(0, 0, 10, 0));
    flat.ResizeTo(CSize(10, 10), 0);
    EXPECT_EQ(flat.GetTransform(), nullptr);
    float sx = 2, sy = 3, cx = 0, cy = 0;
    EXPECT_TRUE(flat.ConstrainScale(sx, sy, cx, cy));
    EXPECT_TRUE(std::isfinite(sx) && std::isfinite(sy));

    CODComponent plain;
    // The arguments are a numerator and a denominator for each axis, so both ratios here would
    // divide by zero.
    EXPECT_EQ(plain.ScaleBounds(1, 0, 1, 0, TRUE), CSize(0, 0));
    EXPECT_EQ(CRect(plain.GetBounds()), CRect());
}

TEST_F(GeometryTest, EditPermissionsAreReadThroughTheComponent)
{
    // The model's operations ask these before they move, rotate or scale a member.
    CTestBox box;
    auto allowed = [&](int id) {
        // Starting from 0 makes a property that can't be read count as not allowed.
        int value = 0;
        box.GetIntValue(id, value);
        return value != 0;
    };
    EXPECT_TRUE(allowed(OD_PROP_EDIT_CANMOVE));
    box.SetIntValue(OD_PROP_EDIT_CANSCALE, 0);
    EXPECT_FALSE(allowed(OD_PROP_EDIT_CANSCALE));
    EXPECT_TRUE(allowed(OD_PROP_EDIT_CANROTATE));
    int dx = 7, dy = -3;
    // The distances are passed by reference so that a constraint could change them. This box has
    // none, and they come back as given.
    EXPECT_TRUE(box.ConstrainMove(dx, dy));
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, -3);
    int angle = 900, aspect = 1;
    float cx = 0, cy = 0;
    EXPECT_TRUE(box.ConstrainRotate(angle, cx, cy, aspect));
}

TEST_F(GeometryTest, BoundsFacesMoveTheWholeSubtree)
{
    CTestModel model;
    auto* group = new CODComponent;
    group->AppendChild(new CTestBox(CRect(0, 0, 10, 10)));
    group->AppendChild(new CTestBox(CRect(20, 20, 30, 30)));
    model.AppendChild(group);
    group->UpdateRegion(TRUE);
    // The group spans (0,0) to (30,30), so moving its origin to (100,100) adds 100 to every
    // coordinate, those of the children included.
    group->SetOrigin(100, 100);
    EXPECT_EQ(CRect(group->GetBounds()), CRect(100, 100, 130, 130));
    EXPECT_EQ(CRect(group->GetChild(1)->GetBounds()), CRect(120, 120, 130, 130));
    group->MoveOrigin(5, 0);
    EXPECT_EQ(CRect(group->GetChild(0)->GetBounds()), CRect(105, 100, 115, 110));
    group->OffsetOrigin(0, 5);
    EXPECT_EQ(CRect(group->GetBounds()), CRect(105, 105, 135, 135));
    // The point lies in the second box, now (125,125,135,135). The test adds nothing to the index
    // itself.
    EXPECT_TRUE(Found(model.m_tree, group, 134, 134)) << "the index follows the bounds faces";
    // Doubles the size with the origin fixed: 30 becomes 60, so the right edge goes from 135 to
    // 165. The second box then starts at 105 + 2 * 20 = 145 and covers the point queried below.
    group->ScaleBounds(2, 1, 2, 1, FALSE);
    EXPECT_EQ(CRect(group->GetBounds()), CRect(105, 105, 165, 165));
    EXPECT_TRUE(Found(model.m_tree, group, 160, 160));
}

TEST_F(GeometryTest, HandlesOfTheBounds)
{
    CODComponent comp;
    // Odd sizes show the rounding of the middle handles: 101 / 2 gives 50 and 51 / 2 gives 25.
    comp.SetSize(101, 51);
    CODPointArray points;
    comp.GetHandles(points, FALSE);
    // Clockwise from the top-left corner: even indices are corners, odd ones the middles of the
    // sides.
    const CPoint expected[] = { { 0, 0 }, { 50, 0 }, { 101, 0 }, { 101, 25 }, { 101, 51 }, { 50, 51 }, { 0, 51 }, { 0, 25 } };
    ASSERT_EQ(points.GetSize(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(points.GetAt(i), expected[i]) << i;
    EXPECT_EQ(comp.GetHandle(4, FALSE), CPoint(101, 51));
    EXPECT_THROW(comp.GetHandle(8, FALSE), CInvalidArgException);
    EXPECT_THROW(comp.GetHandle(-1, FALSE), CInvalidArgException);
}

TEST_F(GeometryTest, CollectingAtAPointAndInsideARectangle)
{
    CODComponent root;
    auto* group = new CODComponent;
    auto* a = new CTestBox(CRect(0, 0, 10, 10));
    auto* b = new CTestBox(CRect(50, 50, 60, 60));
    group->AppendChild(a);
    group->AppendChild(b);
    root.AppendChild(group);
    group->UpdateRegion(TRUE);
    CODComponentSet found;
    // The group is collected before its child, and the box at (50,50) is not hit, which makes two.
    EXPECT_EQ(group->CollectAtPoint(CPoint(5, 5), found, 0), 2);
    EXPECT_EQ(found.GetAt(0), group);
    EXPECT_EQ(found.GetAt(1), a);

    CODComponentSet inside;
    // The right and bottom edges are excluded, so the rectangle must reach 61 to contain the
    // corner (60,60) of the second box.
    EXPECT_EQ(group->GetChildrenInRect(CRect(0, 0, 61, 61), inside), 2);
    EXPECT_EQ(group->GetChildrenInRect(CRect(0, 0, 61, 61), inside), 0) << "no duplicates";
    inside.RemoveAll();
    EXPECT_EQ(group->GetChildrenInRect(CRect(0, 0, 60, 60), inside), 1) << "right and bottom edges excluded";

    CODComponentSet contained;
    EXPECT_EQ(a->GetContainedComponents(contained), 0) << "CanContain is off";
    a->SetIntValue(OD_PROP_EDIT_CANCONTAIN, 1);
    EXPECT_EQ(a->GetDependents(contained), 0) << "a's own bottom-right corner lies on the excluded edge";
}

TEST_F(GeometryTest, RestoringAPositionTellsTheParent)
{
    CODComponent root;
    auto* group = new CODComponent;
    auto* box = new CTestBox(CRect(0, 0, 10, 10));
    group->AppendChild(box);
    group->AppendChild(new CTestBox(CRect(20, 0, 30, 10)));
    root.AppendChild(group);
    group->UpdateRegion(TRUE);
    std::unique_ptr<CODComponentPosition> pos(box->SavePosition());
    // The box has no transform yet. Restoring must bring back that state, a null pointer, and not
    // leave an identity transform behind.
    EXPECT_EQ(pos->GetTransform(), nullptr);
    box->Translate(100, 100);
    // The moved box is now at (100,100,110,110) and its sibling still at (20,0,30,10); their union
    // starts at x 20.
    EXPECT_EQ(CRect(group->GetBounds()), CRect(20, 0, 110, 110));
    EXPECT_TRUE(pos->ApplyTo(box));
    EXPECT_EQ(box->GetTransform(), nullptr);
    EXPECT_EQ(CRect(box->GetBounds()), CRect(0, 0, 10, 10));
    EXPECT_EQ(CRect(group->GetBounds()), CRect(0, 0, 30, 10)) << "the group follows the undo";
    EXPECT_FALSE(pos->ApplyTo(nullptr));
    EXPECT_FALSE(box->RestorePosition(nullptr));
}

} // namespace
