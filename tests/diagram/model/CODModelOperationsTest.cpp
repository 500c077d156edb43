// The model's operations on sets of components: placement on the canvas; moving, rotating and scaling
// with the links re-routed; aligning, ordering, spacing, sizing, grouping and restyling; vertex edits;
// the queries. Each arrangement runs as a command of the model's history and is undone and redone.
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a command's undo puts back: every top-level component's place in the drawing order and its
// position; the symbols then deliver their connection events, so the links follow.
class CSnapshot {
public:
    // Records the children front to end in two parallel vectors, one pointer and one saved
    // position per child. The snapshot has to be taken before the command runs, because Restore
    // puts back exactly what is found here.
    explicit CSnapshot(CODModel& model) : m_model(model)
    {
        for (int i = 0; i < model.GetChildCount(); ++i) {
            m_order.push_back(model.GetChild(i));
            m_positions.emplace_back(model.GetChild(i)->SavePosition());
        }
    }
    // Works in three passes: first the drawing order, then the positions, then the connections.
    // The connections come last because a link takes its ends from the ports, which must already
    // be back in place.
    void Restore()
    {
        for (int i = 0; i < int(m_order.size()); ++i) {
            // Walking upwards, the slots below i are already settled. With 2,3,0,1 on the canvas,
            // component 0 goes from slot 2 to 0, giving 0,2,3,1, and then component 1 goes from
            // slot 3 to 1, giving 0,1,2,3. A negative index means the component is no longer a
            // child of the model, and it is passed over.
            const int nAt = m_model.GetChildIndex(m_order[size_t(i)]);
            if (nAt >= 0 && nAt != i) {
                // The extra reference keeps the component alive between RemoveChild and
                // InsertChild, while the model does not hold it.
                SmartPtr<CODComponent> hold(m_order[size_t(i)]);
                m_model.RemoveChild(nAt);
                m_model.InsertChild(m_order[size_t(i)], i);
            }
        }
        // Every position is restored before the first notification, so that no link is routed
        // between one restored end and one that is still displaced.
        for (size_t i = 0; i < m_order.size(); ++i)
            m_order[i]->RestorePosition(m_positions[i].get());
        CODConnectionMap map;
        // Links are symbols too, so they also pass the cast; a plain component such as a group has
        // no connections to deliver and is skipped.
        for (CODComponent* pComp : m_order) {
            if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp))
                pSymbol->NotifyConnections(&map);
        }
    }

private:
    CODModel& m_model;
    // The pointers hold no reference, so the snapshot relies on the components outliving it.
    std::vector<CODComponent*> m_order;
    // Entry i belongs to m_order[i], not to whatever child has index i when Restore runs.
    std::vector<std::unique_ptr<CODComponentPosition>> m_positions;
};

// What the tests compare: the drawing order, the bounds and the links' vertices.
struct State {
    // Compared by address, so a replaced component counts as a difference even when it looks the
    // same.
    std::vector<CODComponent*> order;
    std::vector<CRect> bounds;
    // Holds one entry per link, in drawing order. Its indexes therefore do not match those of
    // order and bounds, which have one entry per child.
    std::vector<std::vector<CPoint>> links;
};

// Copies the values out of the model, so a state taken earlier stays as it was while the model
// changes. Only top-level children are visited; members of a group show up only through the
// group's own bounds.
State Capture(CODModel& model)
{
    State state;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        CODComponent* pComp = model.GetChild(i);
        state.order.push_back(pComp);
        state.bounds.push_back(pComp->GetBounds());
        if (auto* pLink = dynamic_cast<CODLinkComponent*>(pComp))
            state.links.push_back(LinkPoints(pLink));
    }
    return state;
}

// The three parts are checked separately without stopping at the first difference, so a failure
// shows whether the order, the places or the routes went wrong.
void ExpectState(CODModel& model, const State& expected)
{
    const State state = Capture(model);
    EXPECT_EQ(state.order, expected.order);
    EXPECT_EQ(state.bounds, expected.bounds);
    EXPECT_EQ(state.links, expected.links);
}

// Runs the change as a command of the history, checks it, undoes it (everything as before) and redoes
// it (everything as after).
void ExpectUndoable(CODModel& model, const std::function<void()>& run, const std::function<void()>& check)
{
    // Both the state to compare with and the snapshot that undo restores from must be taken before
    // Do, which already runs the change.
    const State before = Capture(model);
    // The undo function shares ownership of the snapshot, so it lives as long as the command in
    // the history. Callers can undo once more after this function has returned, as the alignment
    // test does.
    auto pSnapshot = std::make_shared<CSnapshot>(model);
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(model.Do(new CLambdaCommand(&model, run, [pSnapshot] { pSnapshot->Restore(); })));
    check();
    const State after = Capture(model);
    ASSERT_NE(model.Undo(), nullptr);
    {
        // The inner braces end this trace, so a failure after the redo is not also labelled as
        // undone.
        SCOPED_TRACE("undone");
        ExpectState(model, before);
    }
    ASSERT_NE(model.Redo(), nullptr);
    SCOPED_TRACE("redone");
    ExpectState(model, after);
}

// A (100,100)-(140,120), B (200,150)-(260,180), C (300,50)-(320,90); a straight link L from A to B and
// an orthogonal link M from A to C, all joined at the centre ports.
class Ops : public testing::Test {
protected:
    // The order of creation fixes the drawing order A, B, C, L, M at indexes 0 to 4. The grouping
    // and query tests depend on these indexes.
    void SetUp() override
    {
        m_pA = Box(CRect(100, 100, 140, 120));
        m_pB = Box(CRect(200, 150, 260, 180));
        m_pC = Box(CRect(300, 50, 320, 90));
        m_pL = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
        m_pM = AddLink(m_model, m_pA->GetCenterPort(), m_pC->GetCenterPort(), true);
    }
    CODSymbolComponent* Box(const CRect& rc) { return AppendBox(m_model, rc); }
    void ForbidStretching(CODComponent* pComp)
    {
        // The current flags are read first and written back with one change, so the component's
        // other edit settings stay as they were.
        CODEditProperties edit;
        pComp->GetProperty(OD_PROP_EDIT, edit);
        edit.SetCanStretch(FALSE);
        pComp->SetProperty(&edit);
    }
    // Both links still end on A's centre port, and the orthogonal one enters C as before.
    void ExpectLinksFollowA(const std::vector<CPoint>& m)
    {
        // The port's identity shows that the link is still joined; the locations show that its
        // line was really drawn again. Either could fail without the other.
        EXPECT_EQ(m_pL->GetTailConnectedPort(), m_pA->GetCenterPort());
        EXPECT_EQ(m_pL->GetTailPort()->GetLocation(), m_pA->GetCenterPort()->GetLocation());
        EXPECT_EQ(m_pL->GetHeadPort()->GetLocation(), m_pB->GetCenterPort()->GetLocation());
        EXPECT_EQ(m_pM->GetTailPort()->GetLocation(), m_pA->GetCenterPort()->GetLocation());
        // Only the last vertex is compared with the old route, because the bends in between may
        // differ once A has moved.
        EXPECT_EQ(LinkPoints(m_pM).back(), m.back()) << "C did not move";
    }

    CODModel m_model;
    // These pointers belong to the current scene. After ResetModel they must not be used until
    // SetUp has assigned them again.
    CODSymbolComponent* m_pA = nullptr;
    CODSymbolComponent* m_pB = nullptr;
    CODSymbolComponent* m_pC = nullptr;
    CODLinkComponent* m_pL = nullptr;
    CODLinkComponent* m_pM = nullptr;
};

// Only A is in the set, so the links have to follow although they are not members themselves, and
// B and C have to stay where they are.
TEST_F(Ops, MoveRotateAndScaleReRouteTheLinksAndAreUndone)
{
    struct Row {
        const char* name;
        bool bNoStretch;
        std::function<void(CODModel&, CODComponentSet*)> run;
        CRect expected;
    };
    // The last argument of ScaleComponents names the handle that stays put. A is 40 by 20 with its
    // centre at (120,110). The quarter turn swaps the sides, giving 20 by 40 about that centre.
    // With stretching forbidden, the factors 2 and 0.5 become 2 for both at corner 4, so A grows
    // to 80 by 40 and keeps (140,120). At handle 1 both become 0.5, giving 20 by 10 below
    // (120,100).
    const Row rows[] = {
        { "move", false, [](CODModel& m, CODComponentSet* s) { m.MoveComponents(s, 30, 40); }, { 130, 140, 170, 160 } },
        { "rotate a quarter about the centre", false,
            [](CODModel& m, CODComponentSet* s) { m.RotateComponents(s, 900, 1, 1); }, { 110, 90, 130, 130 } },
        { "scale at the top-left handle", false,
            [](CODModel& m, CODComponentSet* s) { m.ScaleComponents(s, 2.0f, 2.0f, 0); }, { 100, 100, 180, 140 } },
        { "no stretching: a corner takes the larger factor", true,
            [](CODModel& m, CODComponentSet* s) { m.ScaleComponents(s, 2.0f, 0.5f, 4); }, { 60, 80, 140, 120 } },
        { "no stretching: the top middle takes y", true,
            [](CODModel& m, CODComponentSet* s) { m.ScaleComponents(s, 2.0f, 0.5f, 1); }, { 110, 100, 130, 110 } },
        { "no stretching: the right middle takes x", true,
            [](CODModel& m, CODComponentSet* s) { m.ScaleComponents(s, 2.0f, 0.5f, 3); }, { 60, 90, 140, 130 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a newly built scene, since the previous row ends with its change
        // redone. The fixture has no TearDown of its own, so clearing the model is what removes
        // the old components.
        TearDown();
        m_model.ResetModel();
        SetUp();
        // This has to follow SetUp, which creates a new A with its default flags.
        if (row.bNoStretch)
            ForbidStretching(m_pA);
        // The route has to be read before the command runs, or the comparison in
        // ExpectLinksFollowA would compare M with itself.
        const std::vector<CPoint> m = LinkPoints(m_pM);
        // Building the scene marks the model as modified, so the flag is cleared to let the check
        // see the mark made by the command.
        m_model.SetModified(FALSE);
        CSetOf set { m_pA };
        ExpectUndoable(
            m_model, [&] { row.run(m_model, &set); },
            [&] {
                EXPECT_EQ(m_pA->GetBounds(), row.expected);
                EXPECT_TRUE(m_model.IsModified());
                ExpectLinksFollowA(m);
            });
    }
}

// Forbidding stretching holds the proportions but does not rule out a negative factor: with -1 and
// 1 the box keeps its size and is turned left to right.
TEST_F(Ops, NoStretchingMirrorsWithFactorOne)
{
    ForbidStretching(m_pA);
    // The port sits off the centre line. The box alone would look the same before and after, so
    // the port is what makes the mirroring visible.
    CODCirclePort* pRight = AddPortAt(m_pA, CPoint(140, 110));
    CSetOf set { m_pA };
    m_model.ScaleComponents(&set, -1.0f, 1.0f, 8);
    // The bounds hold the port's square, so the centre is at x = 120.5.
    EXPECT_EQ(m_pA->GetBounds().right, 141);
    // The bounds run from 100 to 141, so a point x goes to 241 - x, and 140 becomes 101.
    EXPECT_EQ(pRight->GetLocation(), CPoint(101, 110)) << "the right side is now on the left";
}

// Calls that cannot change anything must not mark the model, or it would count as modified without
// a difference. Two members have no middle one to space evenly, and a single member has no
// neighbour to keep a distance from.
TEST_F(Ops, ChangesOfNothingLeaveTheModelUnmodified)
{
    CSetOf set { m_pA };
    CSetOf two { m_pA, m_pB };
    CSetOf none {};
    const std::pair<const char*, std::function<void()>> rows[] = {
        { "move by nothing", [&] { m_model.MoveComponents(&set, 0, 0); } },
        { "rotate by nothing", [&] { m_model.RotateComponents(&set, 0, 1, 1); } },
        { "scale by one", [&] { m_model.ScaleComponents(&set, 1.0f, 1.0f, 8); } },
        { "space evenly two", [&] { m_model.SpaceEvenlyVertically(&two); } },
        { "space one", [&] { m_model.SetHorizontalSpacing(&set, 5); } },
        { "align no set", [&] { m_model.AlignComponents(nullptr, 0); } },
        { "align an empty set", [&] { m_model.AlignComponents(&none, 0); } },
        { "order no set", [&] { m_model.OrderComponents(nullptr, 0); } },
        { "group no set",
            [&] {
                // A group that takes no members stays its caller's.
                std::unique_ptr<CODComponent> pGroup(new CODComponent);
                m_model.GroupComponents(nullptr, pGroup.get(), -1);
            } },
    };
    // Captured once for all the rows, because none of them may alter the scene; a row that did
    // would also fail those after it.
    const State before = Capture(m_model);
    for (const auto& [name, run] : rows) {
        SCOPED_TRACE(name);
        m_model.SetModified(FALSE);
        // Run directly and not through the history, so a mark on the model can only come from the
        // operation itself.
        run();
        EXPECT_FALSE(m_model.IsModified());
        // Catches an operation that changes the scene but forgets to mark the model, which the
        // flag alone would not show.
        ExpectState(m_model, before);
    }
}

// The member added last is the reference: it stays, and the others are moved along one axis only.
TEST_F(Ops, AlignToTheLastMember)
{
    struct Row {
        int nKind;
        CPoint a, b; // the top-left corners of A and B after aligning A, B to C (300,50)-(320,90)
    };
    // For the middles, C spans 50 to 90, so its middle is 70. A is 20 high and gets its top at 60;
    // B is 30 high and gets 55. For the centres at 310, A is 40 wide and starts at 290, and B is
    // 60 wide and starts at 280.
    const Row rows[] = {
        { 0, { 100, 50 }, { 200, 50 } }, // tops
        { 1, { 100, 60 }, { 200, 55 } }, // middles at 70
        { 2, { 100, 70 }, { 200, 60 } }, // bottoms
        { 3, { 300, 100 }, { 300, 150 } }, // lefts
        { 4, { 290, 100 }, { 280, 150 } }, // centres at 310
        { 5, { 280, 100 }, { 260, 150 } }, // rights
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nKind);
        const std::vector<CPoint> m = LinkPoints(m_pM);
        // The order matters here: with C anywhere but at the end, another member would become the
        // reference and the expected corners would not hold.
        CSetOf set { m_pA, m_pB, m_pC };
        ExpectUndoable(
            m_model, [&] { m_model.AlignComponents(&set, row.nKind); },
            [&] {
                EXPECT_EQ(m_pA->GetBounds().TopLeft(), row.a);
                EXPECT_EQ(m_pB->GetBounds().TopLeft(), row.b);
                EXPECT_EQ(m_pC->GetBounds(), CRect(300, 50, 320, 90)) << "the reference stays";
                EXPECT_EQ(m_pM->GetTailPort()->GetLocation(), m_pA->GetCenterPort()->GetLocation());
            });
        // ExpectUndoable leaves the command redone, so it is undone once more to give the next row
        // the original places.
        m_model.Undo();
    }
}

// Compares whole drawing orders, so it also notices when components outside the set lose their
// order among themselves.
TEST(CODModelOperations, OrderKeepsTheMovedMembersInTheirOrder)
{
    struct Row {
        const char* name;
        // Indexes into boxes, in the order in which they are added to the set. Rows given
        // backwards must come out the same, so the result may depend on the drawing order but not
        // on the set's order.
        std::vector<int> set;
        int nKind;
        std::vector<int> expected;
    };
    // A step forward for {0, 1} in 0,1,2,3 works when the frontmost member goes first: 1 passes 2,
    // giving 0,2,1,3, and then 0 passes 2, giving 2,0,1,3. Taken the other way round, the members
    // would only swap with each other. Members already at the top or bottom end hold back those
    // directly behind them, so they do not overtake one another.
    const Row rows[] = {
        { "to the front", { 0, 1 }, 0, { 2, 3, 0, 1 } },
        { "to the front, set given backwards", { 1, 0 }, 0, { 2, 3, 0, 1 } },
        { "to the back", { 2, 3 }, 1, { 2, 3, 0, 1 } },
        { "to the back, set given backwards", { 3, 2 }, 1, { 2, 3, 0, 1 } },
        { "a step forward", { 0, 1 }, 2, { 2, 0, 1, 3 } },
        { "a step forward at the top stays", { 2, 3 }, 2, { 0, 1, 2, 3 } },
        { "a step back", { 2, 3 }, 3, { 0, 2, 3, 1 } },
        { "a step back at the bottom stays", { 0, 1 }, 3, { 0, 1, 2, 3 } },
        { "apart, a step forward", { 0, 2 }, 2, { 1, 0, 3, 2 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODModel model;
        std::vector<CODComponent*> boxes;
        for (int i = 0; i < 4; ++i) {
            boxes.push_back(MakeBox(CRect(10 * i, 0, 10 * i + 5, 5)));
            model.AppendChild(boxes.back());
        }
        CODComponentSet set;
        for (int n : row.set)
            set.Add(boxes[size_t(n)]);
        // Turned into pointers so that the list can be compared directly with the order that
        // Capture returns.
        std::vector<CODComponent*> expected;
        for (int n : row.expected)
            expected.push_back(boxes[size_t(n)]);
        model.SetModified(FALSE);
        ExpectUndoable(
            model, [&] { model.OrderComponents(&set, row.nKind); },
            [&] {
                EXPECT_EQ(Capture(model).order, expected);
                EXPECT_TRUE(model.IsModified()) << "also when nothing could move";
            });
    }
}

// Spacing works on the boxes sorted by position and leaves the first one in place, while sizing
// treats each box on its own and keeps the given handle fixed.
TEST(CODModelOperations, SpacingAndSizing)
{
    struct Row {
        const char* name;
        std::function<void(CODModel&, CODComponentSet*)> run;
        // One rectangle per box in the order of creation, so the first is the box that starts at
        // 400, the second the one at 0 and the third the one at 100.
        std::vector<CRect> expected;
    };
    // Three boxes 50 by 50 on a diagonal, at 400, 0 and 100 (given out of order).
    const Row rows[] = {
        { "evenly, vertically: gaps (50 + 250) / 2", [](CODModel& m, CODComponentSet* s) { m.SpaceEvenlyVertically(s); },
            { { 400, 400, 450, 450 }, { 0, 0, 50, 50 }, { 100, 200, 150, 250 } } },
        { "vertical gap 10", [](CODModel& m, CODComponentSet* s) { m.SetVerticalSpacing(s, 10); },
            { { 400, 120, 450, 170 }, { 0, 0, 50, 50 }, { 100, 60, 150, 110 } } },
        { "horizontal gap 0", [](CODModel& m, CODComponentSet* s) { m.SetHorizontalSpacing(s, 0); },
            { { 100, 400, 150, 450 }, { 0, 0, 50, 50 }, { 50, 100, 100, 150 } } },
        { "evenly, horizontally", [](CODModel& m, CODComponentSet* s) { m.SpaceEvenlyHorizontally(s); },
            { { 400, 400, 450, 450 }, { 0, 0, 50, 50 }, { 200, 100, 250, 150 } } },
        { "widths at the top-left", [](CODModel& m, CODComponentSet* s) { m.SetWidths(s, 80, 0); },
            { { 400, 400, 480, 450 }, { 0, 0, 80, 50 }, { 100, 100, 180, 150 } } },
        { "heights at the bottom-right", [](CODModel& m, CODComponentSet* s) { m.SetHeights(s, 20, 4); },
            { { 400, 430, 450, 450 }, { 0, 30, 50, 50 }, { 100, 130, 150, 150 } } },
        { "sizes at the centre", [](CODModel& m, CODComponentSet* s) { m.SetSizes(s, CSize(30, 10), 8); },
            { { 410, 420, 440, 430 }, { 10, 20, 40, 30 }, { 110, 120, 140, 130 } } },
    };
    // Sorted by y, the boxes leave gaps of 50 and 250. Sharing them evenly gives 150, so the
    // middle box starts at 50 + 150 = 200. A fixed gap of 10 puts the tops at 0, 60 and 120. A
    // height of 20 at the bottom-right handle keeps the bottom at 450 and moves the top to 430.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODModel model;
        std::vector<CODSymbolComponent*> boxes
            = { MakeBox(CRect(400, 400, 450, 450)), MakeBox(CRect(0, 0, 50, 50)), MakeBox(CRect(100, 100, 150, 150)) };
        // The set keeps the unsorted order of boxes, so an operation that spaced the members as
        // given would fail.
        CODComponentSet set;
        for (CODSymbolComponent* pBox : boxes) {
            model.AppendChild(pBox);
            set.Add(pBox);
        }
        // The link is left out of the set and joins the first two boxes, so it shows whether its
        // ends are brought along when only its symbols change.
        CODLinkComponent* pLink = AddLink(model, boxes[0]->GetCenterPort(), boxes[1]->GetCenterPort());
        ExpectUndoable(
            model, [&] { row.run(model, &set); },
            [&] {
                for (size_t i = 0; i < boxes.size(); ++i)
                    EXPECT_EQ(boxes[i]->GetBounds(), row.expected[i]) << "box " << i;
                EXPECT_EQ(pLink->GetHeadPort()->GetLocation(), boxes[1]->GetCenterPort()->GetLocation());
                EXPECT_EQ(pLink->GetTailPort()->GetLocation(), boxes[0]->GetCenterPort()->GetLocation());
            });
    }
}

// Grouping takes members out of the model's list and puts the group in; undo has to return each
// one to its own index, and redo has to work with the same group object again.
TEST_F(Ops, GroupKeepsThePlacesAndUngroupPutsThemBack)
{
    // A (100,100)-(140,120), B (200,150)-(260,180) and the link L between them: the group's corner is
    // A's top-left. M leads out of the group to C.
    SmartPtr<CODComponent> pGroup = new CODComponent;
    const State before = Capture(m_model);
    CSetOf set { m_pA, m_pB, m_pL };
    // Maps each member to its index before grouping. It must be filled before the command runs,
    // since these indexes are lost once the members have left the model.
    CMap<CODComponent*, CODComponent*, int, int> places;
    // The list's element type is spelled out because symbols and links have different pointer
    // types, from which no common one can be deduced.
    for (CODComponent* pComp : std::initializer_list<CODComponent*> { m_pA, m_pB, m_pL })
        places.SetAt(pComp, m_model.GetChildIndex(pComp));
    auto group = [&] { m_model.GroupComponents(&set, pGroup, 0); };
    auto ungroup = [&] { m_model.UngroupComponents(pGroup, &places); };
    ASSERT_TRUE(m_model.Do(new CLambdaCommand(&m_model, group, ungroup)));
    // Three of the five children went into the group, leaving the group itself, C and M.
    ASSERT_EQ(m_model.GetChildCount(), 3);
    EXPECT_EQ(m_model.GetChild(0), pGroup);
    EXPECT_EQ(pGroup->GetName(), "Group");
    EXPECT_EQ(pGroup->GetType(), "Group");
    // The group's bounds are the union of A's and B's; L runs between their centres and adds
    // nothing.
    EXPECT_EQ(pGroup->GetBounds(), CRect(100, 100, 260, 180));
    EXPECT_EQ(m_pA->GetBounds(), CRect(100, 100, 140, 120)) << "drawn where it was";
    EXPECT_EQ(m_pB->GetBounds(), CRect(200, 150, 260, 180));
    EXPECT_EQ(m_pL->GetTailSymbol(), m_pA) << "a link inside the group stays connected";
    EXPECT_EQ(m_pL->GetHeadSymbol(), m_pB);
    EXPECT_EQ(m_pM->GetTailSymbol(), nullptr) << "a link leading out of the group is let go";

    ASSERT_NE(m_model.Undo(), nullptr);
    EXPECT_EQ(m_pA->GetParent(), &m_model);
    // Needs the recorded indexes 0, 1 and 3: C stood between B and L, so putting the members back
    // as one block would give A, B, L, C, M instead.
    ExpectState(m_model, before);
    // The emptied group is kept alive by the test's own reference, so redo can fill the same
    // object again.
    EXPECT_EQ(pGroup->GetChildCount(), 0);
    ASSERT_NE(m_model.Redo(), nullptr);
    EXPECT_EQ(m_pA->GetParent(), pGroup);

    // Ungrouping without a map puts the children at the group's index, in the group's order.
    m_model.UngroupComponents(pGroup, nullptr);
    EXPECT_EQ(Capture(m_model).order, (std::vector<CODComponent*> { m_pA, m_pB, m_pL, m_pC, m_pM }));
    // A component that is not a group is not ungrouped.
    const State now = Capture(m_model);
    m_model.SetModified(FALSE);
    m_model.UngroupComponents(m_pA, nullptr);
    ExpectState(m_model, now);
    EXPECT_FALSE(m_model.IsModified());
}

// Checks that a setter for one value leaves the rest of its property alone, and that the old
// property objects bring back the earlier look.
TEST(CODModelOperations, StyleSettersChangeOneValueAndAreUndone)
{
    struct Row {
        const char* name;
        std::function<void(CODModel&, CODComponentSet*)> run;
        // Tells whether the row's value is set. It is asked after the change, after undo and after
        // redo, so it also proves that the text did not start with that value.
        std::function<bool(CODComponent*)> changed;
    };
    // Gives null when the property is missing or of another kind, which is why the three lookups
    // are asserted before the first one is dereferenced.
    auto line = [](CODComponent* p) { return dynamic_cast<CODLineProperties*>(p->FindProperty(OD_PROP_LINE)); };
    auto fill = [](CODComponent* p) { return dynamic_cast<CODFillProperties*>(p->FindProperty(OD_PROP_FILL)); };
    auto font = [](CODComponent* p) { return dynamic_cast<CODFontProperties*>(p->FindProperty(OD_PROP_FONT)); };
    const Row rows[] = {
        { "line colour", [](CODModel& m, CODComponentSet* s) { m.SetLineColor(s, RGB(1, 2, 3)); },
            [&](CODComponent* p) { return line(p)->GetColor() == RGB(1, 2, 3); } },
        { "line width", [](CODModel& m, CODComponentSet* s) { m.SetLineWidth(s, 7); },
            [&](CODComponent* p) { return line(p)->GetLogicalWidth() == 7; } },
        { "fill colour", [](CODModel& m, CODComponentSet* s) { m.SetFillColor(s, RGB(4, 5, 6)); },
            [&](CODComponent* p) { return fill(p)->GetColor() == RGB(4, 5, 6); } },
        { "font colour", [](CODModel& m, CODComponentSet* s) { m.SetFontColor(s, RGB(7, 8, 9)); },
            [&](CODComponent* p) { return font(p)->GetColor() == RGB(7, 8, 9); } },
        { "italic", [](CODModel& m, CODComponentSet* s) { m.SetFontItalic(s, TRUE); },
            [&](CODComponent* p) { return font(p)->IsItalic() != FALSE; } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODModel model;
        auto* pText = new CODTextComponent;
        pText->CreateInRect(CRect(0, 0, 100, 20), nullptr);
        model.AppendChild(pText);
        CSetOf set { pText };
        ASSERT_TRUE(line(pText) && fill(pText) && font(pText));
        // Copies and not pointers, so the old values are still there after a setter has changed
        // the component's own property objects.
        const CODLineProperties lineBefore = *line(pText);
        const CODFillProperties fillBefore = *fill(pText);
        const CODFontProperties fontBefore = *font(pText);
        model.SetModified(FALSE);
        // Undone by putting the old objects back.
        auto undo = [&] {
            pText->SetProperty(&lineBefore);
            pText->SetProperty(&fillBefore);
            pText->SetProperty(&fontBefore);
        };
        // The lambdas refer to locals of this round of the loop, so undo and redo have to happen
        // before the round ends.
        ASSERT_TRUE(model.Do(new CLambdaCommand(&model, [&] { row.run(model, &set); }, undo)));
        EXPECT_TRUE(row.changed(pText));
        EXPECT_TRUE(model.IsModified());
        EXPECT_EQ(line(pText)->GetStyle(), lineBefore.GetStyle()) << "the mask changes one value only";
        EXPECT_EQ(font(pText)->GetPointSize(), fontBefore.GetPointSize());
        ASSERT_NE(model.Undo(), nullptr);
        EXPECT_FALSE(row.changed(pText));
        ASSERT_NE(model.Redo(), nullptr);
        EXPECT_TRUE(row.changed(pText));
    }
}

// Changing a nested text can enlarge the symbol around it, and the model's spatial index must
// learn about it although only the inner component was named.
TEST(CODModelOperations, NewTextInsideASymbolIsFoundWhereItNowReaches)
{
    CODModel model;
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(100, 100, 140, 120), nullptr);
    auto* pBox = new CODSymbolComponent;
    CODComponentSet drawing;
    drawing.Add(pText);
    pBox->CreateFromSet(&drawing);
    model.AppendChild(pBox);
    // Only the text is in the set; the symbol that contains it is the model's direct child and the
    // one the queries return.
    CSetOf set { pText };
    model.SetModified(FALSE);
    model.SetComponentText(&set, "a much longer text than the box had room for");
    EXPECT_FALSE(model.IsModified()) << "the command that changed the text marks the model";
    EXPECT_EQ(pText->GetText(), "a much longer text than the box had room for");
    const CRect rc = pBox->GetBounds();
    ASSERT_GT(rc.right, 140) << "the box grew around its centre";
    CODComponentSet found;
    // Searches a strip one unit wide at the new right edge. It lies beyond the old edge at 140, so
    // an index that still held the old bounds would miss the symbol.
    EXPECT_EQ(model.GetComponentsIntersectingRect(found, CRect(rc.right - 1, rc.top, rc.right, rc.bottom)), 1)
        << "the index files the symbol under its new bounds";
}

// The edits run directly on the model, each starting from the result of the one before, so their
// order matters.
TEST_F(Ops, VertexEditsOnLinksKeepTwoVertices)
{
    CSetOf set { m_pL };
    const std::vector<CPoint> l = LinkPoints(m_pL);
    m_model.DeleteVertex(&set, 0);
    EXPECT_EQ(LinkPoints(m_pL), l) << "a line of two keeps both";
    // The index is the position the new vertex takes: 1 puts it between the tail and the head.
    m_model.InsertVertex(&set, 1, CPoint(150, 200));
    ASSERT_EQ(m_pL->GetVertexCount(), 3);
    // The last two arguments are an offset and not a target, so 150 becomes 160 and y stays 200.
    m_model.MoveVertex(&set, 1, 10, 0);
    EXPECT_EQ(m_pL->GetVertex(1), CPoint(160, 200));
    // With three vertices the same call that was refused above for two is carried out, and the
    // link stays joined to A.
    m_model.DeleteVertex(&set, 1);
    EXPECT_EQ(m_pL->GetVertexCount(), 2);
    EXPECT_EQ(m_pL->GetTailSymbol(), m_pA);
}

// The label's distance from its symbol is not fixed at creation: moving the label alone changes
// it, and later moves of the symbol keep the changed distance.
TEST_F(Ops, LabelMovedAloneKeepsFollowingItsSymbol)
{
    CODLabelComponent* pLabel = m_pA->AddLabel("Anna", 6, nullptr);
    ASSERT_NE(pLabel, nullptr);
    // The start is read from the label and not written as a constant, so the test does not depend
    // on the size of the text.
    const CPoint at = pLabel->GetOrigin();
    CSetOf label { pLabel };
    m_model.MoveComponents(&label, 5, 7);
    EXPECT_EQ(pLabel->GetOrigin(), CPoint(at.x + 5, at.y + 7));
    CSetOf box { m_pA };
    m_model.MoveComponents(&box, 100, 0);
    EXPECT_EQ(pLabel->GetOrigin(), CPoint(at.x + 105, at.y + 7)) << "moved with its symbol, keeping the new distance";
}

TEST_F(Ops, QueriesAnswerInDrawingOrder)
{
    CODComponentSet found;
    // The rectangle encloses the whole scene, links included. The first and the last hit confirm
    // the order of creation, A to M.
    EXPECT_EQ(m_model.GetComponentsInRect(found, CRect(90, 40, 330, 190)), 5);
    EXPECT_EQ(found.GetAt(0), m_pA);
    EXPECT_EQ(found.GetAt(4), m_pM);
    // This rectangle encloses A entirely, but the links starting in A lead out of it and do not
    // count as inside.
    EXPECT_EQ(m_model.GetComponentsInRect(found, CRect(90, 90, 150, 130)), 1) << "the set is replaced";
    // The rectangle lies wholly within B, so touching is enough here; the query for components
    // inside a rectangle would not find B.
    EXPECT_EQ(m_model.GetComponentsIntersectingRect(found, CRect(250, 170, 255, 175)), 1);
    EXPECT_EQ(found.GetAt(0), m_pB);
    // The point query appends: B is kept, A joins before it.
    EXPECT_EQ(m_model.GetComponentsAtPoint(found, 110, 110, 0), 2);
    // The returned 2 is the size of the set and not the number of new hits: only A lies at
    // (110,110), and B is left over from the query before.
    EXPECT_EQ(found.GetAt(0), m_pA);
    EXPECT_EQ(found.GetAt(1), m_pB);
    found.RemoveAll();
    // L runs from (120,110) to (230,165), falling half a unit for each unit to the right. At x =
    // 170 the line is at y = 135, ten units from the point asked for.
    EXPECT_EQ(m_model.GetComponentsAtPoint(found, 170, 125, 0), 0) << "inside L's bounds, off its line";
}

// Separates the questions that only answer from the calls that correct their arguments in place.
// In none of them is the box itself moved.
TEST(CODModelOperations, PlacementOnTheCanvas)
{
    CODModel model; // canvas (0,0)-(1000,1000)
    // The box touches the right and bottom edges, so the smallest step in either direction already
    // leaves the canvas.
    CODSymbolComponent* pBox = MakeBox(CRect(900, 900, 1000, 1000));
    model.AppendChild(pBox);
    CSetOf set { pBox };
    EXPECT_TRUE(model.CanPlaceAt(CPoint(900, 900), pBox)) << "the edges count as inside";
    EXPECT_FALSE(model.CanMoveBy(&set, 1, 0));
    struct Row {
        const char* name;
        CRect rc;
        CPoint at;
        BOOL ok;
        CPoint expected;
    };
    // A width of 100 at x = 950 would end at 1050, so x is pulled back to 900. A width of 1001
    // cannot fit in 1000 at any x, so the call fails and leaves the point as it was.
    const Row rows[] = {
        { "beyond the right edge is pulled back", { 0, 0, 100, 50 }, { 950, 10 }, TRUE, { 900, 10 } },
        { "above the top is pushed down", { 0, 0, 100, 50 }, { 10, -20 }, TRUE, { 10, 0 } },
        { "wider than the canvas does not fit", { 0, 0, 1001, 50 }, { 10, 10 }, FALSE, { 10, 10 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both coordinates are passed by reference and corrected in place, so each row needs fresh
        // copies.
        int x = row.at.x, y = row.at.y;
        EXPECT_EQ(model.ConstrainPlacement(&set, x, y, &row.rc), row.ok);
        EXPECT_EQ(CPoint(x, y), row.expected);
    }
    // The box already ends at 1000, so nothing is left of dx. Its top is at 900, so moving up by
    // 950 would reach -50, and the offset is cut to -900.
    int dx = 50, dy = -950;
    EXPECT_TRUE(model.ConstrainMoveOffset(&set, dx, dy, nullptr));
    EXPECT_EQ(CPoint(dx, dy), CPoint(0, -900));
    // Each coordinate is limited on its own: -5 rises to 0 and 2000 drops to 1000, while a point
    // inside is left alone.
    POINT pts[] = { { -5, 2000 }, { 500, 500 } };
    model.ConstrainPoints(nullptr, pts, 2);
    EXPECT_EQ(CPoint(pts[0]), CPoint(0, 1000));
    EXPECT_EQ(CPoint(pts[1]), CPoint(500, 500));
}

} // namespace
