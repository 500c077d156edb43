// The spatial index against a linear scan of the components' bounds.
#include "tests/diagram/model/ComponentTestSupport.h"
#include "diagram/geometry/ODGeometry.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>

namespace {

// A component whose bounds are set directly.
class CRectComp : public CODComponent {
public:
    explicit CRectComp(const CRect& rc) { m_rcBounds = rc; }
};

// The order in which the index returns components is not part of the contract, so both sides are
// sorted by address before they are compared.
std::vector<CODComponent*> Sorted(const CODComponentSet& set)
{
    std::vector<CODComponent*> v(set.GetData(), set.GetData() + set.GetCount());
    std::sort(v.begin(), v.end());
    return v;
}

// AtPoint reads just the left and top of the query rectangle; the other two kinds use its four
// sides.
enum QueryKind { AtPoint, InRect, Intersecting };

// What each query must give, from the current bounds of every component.
std::vector<CODComponent*> BruteForce(const std::vector<CODComponent*>& comps, QueryKind kind, const CRect& q, int tol)
{
    // Bounds are read again on each call, so a component that moved is judged by where it is now,
    // even if the index still has it filed elsewhere.
    std::vector<CODComponent*> result;
    for (CODComponent* c : comps) {
        CRect b = c->GetBounds();
        bool hit = false;
        // A tolerance turns the point into a square: at 22 with tolerance 3 it spans 19 to 25 and
        // so reaches a box ending at 20. Without one the point must lie in the box, edges
        // included.
        if (kind == AtPoint && tol > 0)
            hit = RectsOverlap(b, CRect(q.left - tol, q.top - tol, q.left + tol, q.top + tol));
        else if (kind == AtPoint)
            hit = PtInBox(q.left, q.top, b.left, b.top, b.right, b.bottom);
        else if (kind == InRect)
            hit = RectInRect(b, q);
        else
            hit = RectsOverlap(b, q);
        if (hit)
            result.push_back(c);
    }
    std::sort(result.begin(), result.end());
    return result;
}

// A half below the root that holds nothing and has no halves: the index must have let it go.
bool HasEmptyHalf(const CODBspNode* pNode)
{
    // The check starts with the halves of the node passed in, so an empty root is accepted. A half
    // without entries is also fine as long as it still has a half of its own that holds something.
    for (const CODBspNode* pHalf : { pNode->m_pFirst.get(), pNode->m_pSecond.get() }) {
        if (pHalf && ((!pHalf->HasEntries() && !pHalf->m_pFirst && !pHalf->m_pSecond) || HasEmptyHalf(pHalf)))
            return true;
    }
    return false;
}

std::vector<CODComponent*> Indexed(CODBspTree& tree, QueryKind kind, const CRect& q, int tol)
{
    // Starting from an empty set keeps the results of one query out of the next.
    CODComponentSet out;
    if (kind == AtPoint)
        tree.GetComponentsAtPoint(&out, q.left, q.top, tol);
    else if (kind == InRect)
        tree.GetComponentsInRect(&out, q.left, q.top, q.right, q.bottom);
    else
        tree.GetIntersectingComponents(&out, q.left, q.top, q.right, q.bottom);
    return Sorted(out);
}

TEST(BspTreeTest, TableOfQueries)
{
    CODBspTree tree;
    tree.Reset(0, 0, 1000, 1000);
    EXPECT_EQ(tree.GetMinSize(), 100);
    CRectComp small(CRect(10, 10, 20, 20));
    CRectComp crossing(CRect(400, 10, 600, 20)); // crosses the root's middle line x = 500
    CRectComp outside(CRect(1200, 10, 1210, 20));
    CRectComp onLine(CRect(500, 600, 700, 650)); // starts exactly on the middle line
    std::vector<CODComponent*> all { &small, &crossing, &outside, &onLine };
    for (CODComponent* c : all)
        tree.AddComponent(c);

    // The rows concentrate on places where filing and searching could choose different sides: on x
    // = 500, at shared edges and outside the root. The last one uses the largest int as a limit,
    // where adding anything to it would overflow.
    struct Row {
        const char* name;
        QueryKind kind;
        CRect q;
        int tol;
    } rows[] = {
        { "point inside", AtPoint, CRect(15, 15, 15, 15), 0 },
        { "point on the split line", AtPoint, CRect(500, 15, 500, 15), 0 },
        { "point outside the root", AtPoint, CRect(1205, 15, 1205, 15), 0 },
        { "point with tolerance", AtPoint, CRect(22, 22, 22, 22), 3 },
        { "contained", InRect, CRect(0, 0, 30, 30), 0 },
        { "half contained", InRect, CRect(0, 0, 15, 15), 0 },
        { "query ending on the split line", Intersecting, CRect(300, 600, 500, 620), 0 },
        { "zero-width query on the split line", Intersecting, CRect(500, 0, 500, 1000), 0 },
        { "touching edges", Intersecting, CRect(20, 20, 40, 40), 0 },
        { "everything", InRect, CRect(0, 0, 2147483647, 2147483647), 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Indexed(tree, row.kind, row.q, row.tol), BruteForce(all, row.kind, row.q, row.tol));
    }
    CODComponentSet out;
    // The point lies on the middle line, so the search can meet a piece of the crossing box on
    // both sides.
    tree.GetComponentsAtPoint(&out, 500, 15, 0);
    EXPECT_EQ(out.GetCount(), 1) << "a component filed as two pieces is returned once";
    // The set still holds the crossing box from the query before, so a count of 1 also shows that
    // a query replaces the contents of the set.
    tree.GetIntersectingComponents(&out, 300, 600, 500, 620);
    EXPECT_EQ(out.GetCount(), 1) << "the entry starting on the line is found";
}

// The entries filed for one component, in the whole tree.
int PiecesOf(const CODBspNode* node, const CODComponent* comp)
{
    // A missing half ends the recursion and adds nothing.
    if (!node)
        return 0;
    // Entries are matched by component and not by rectangle, because one component can have
    // several entries with different rectangles.
    int n = int(std::count_if(
        node->m_entries.begin(), node->m_entries.end(), [&](const CODBspRect& e) { return e.pComp == comp; }));
    return n + PiecesOf(node->m_pFirst.get(), comp) + PiecesOf(node->m_pSecond.get(), comp);
}

// A long or thin canvas once cut one wide box into a piece per leaf it crossed: a box as wide as a
// canvas of 1,000,000 x 100 became 100,000 entries, and one of 2^31 units exhausted the memory.
TEST(BspTreeTest, NoCanvasFilesAComponentAsMoreThanFourPieces)
{
    // Four is what a box over the crossing of both middle lines needs, one piece for each quarter.
    // The other rows make sure that length alone, inside or beyond the canvas, does not raise the
    // number.
    struct Row {
        const char* name;
        CRect canvas;
        CRect bounds;
    } rows[] = {
        { "as wide as a long thin canvas", CRect(0, 0, 1000000, 100), CRect(0, 10, 1000000, 20) },
        { "as high as a tall narrow canvas", CRect(0, 0, 100, 1000000), CRect(10, 0, 20, 1000000) },
        { "across most of a long canvas", CRect(0, 0, 1000000, 100), CRect(3, 10, 999001, 90) },
        { "crossing both middle lines", CRect(0, 0, 1000, 1000), CRect(400, 400, 600, 600) },
        { "the whole int range on a wide canvas", CRect(0, 0, INT_MAX, 1000), CRect(INT_MIN, 0, INT_MAX, 1000) },
        { "reaching far beyond the canvas", CRect(0, 0, 1000, 1000), CRect(-5000000, 10, 5000000, 20) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODBspTree tree;
        tree.Reset(row.canvas.left, row.canvas.top, row.canvas.right, row.canvas.bottom);
        CRectComp comp(row.bounds);
        // A second box near the corner of the canvas shows that removing the large one leaves its
        // neighbours filed.
        CRectComp small(CRect(row.canvas.left + 1, row.canvas.top + 1, row.canvas.left + 3, row.canvas.top + 3));
        tree.AddComponent(&comp);
        tree.AddComponent(&small);
        EXPECT_LE(PiecesOf(tree.GetRoot(), &comp), 4);
        std::vector<CODComponent*> all { &comp, &small };
        const CPoint centre = row.bounds.CenterPoint();
        // The centre and two opposite corners probe both ends of the large box, where a piece cut
        // too short would be missed. The canvas itself serves as the wide query.
        for (const CRect& q : { CRect(centre, centre), CRect(row.bounds.TopLeft(), row.bounds.TopLeft()),
                 CRect(row.bounds.BottomRight(), row.bounds.BottomRight()), row.canvas }) {
            EXPECT_EQ(Indexed(tree, AtPoint, q, 0), BruteForce(all, AtPoint, q, 0));
            EXPECT_EQ(Indexed(tree, Intersecting, q, 0), BruteForce(all, Intersecting, q, 0));
        }
        tree.RemoveComponent(&comp);
        // Removal has to take out each piece; one left behind would point to a component that the
        // index no longer owns up to.
        EXPECT_EQ(PiecesOf(tree.GetRoot(), &comp), 0);
        EXPECT_EQ(tree.GetCount(), 1);
    }
}

TEST(BspTreeTest, RemovalFindsEntriesFiledUnderOldBounds)
{
    CODBspTree tree;
    tree.Reset(0, 0, 1000, 1000);
    CRectComp comp(CRect(10, 10, 20, 20));
    tree.AddComponent(&comp);
    // The entry is still filed around (10, 10) while the bounds now say (800, 800). A removal that
    // searched by the current bounds would look in the wrong part of the tree and leave the entry
    // there.
    comp.SetOrigin(800, 800); // without telling the index
    tree.RemoveComponent(&comp);
    EXPECT_EQ(tree.GetCount(), 0);
    CODComponentSet out;
    tree.GetComponentsAtPoint(&out, 15, 15, 0);
    EXPECT_EQ(out.GetCount(), 0) << "no stale entry outlives the removal";
    EXPECT_EQ(tree.GetRoot()->m_pFirst, nullptr) << "emptied nodes are deleted";
}

TEST(BspTreeTest, NullsAndAMissingRootDoNothing)
{
    CODBspTree tree;
    CRectComp comp(CRect(0, 0, 5, 5));
    // There is no root yet, so this component is not filed, nor is it kept for later: the count is
    // still 0 after Initialize below.
    tree.AddComponent(&comp);
    CODComponentSet out;
    out.Add(&comp);
    tree.GetComponentsAtPoint(&out, 1, 1, 0);
    EXPECT_EQ(out.GetCount(), 1) << "left as it was without a root";
    tree.Initialize(CRect(10, 10, 0, 0), 1);
    // A requested minimum of 1 is raised to 2.
    EXPECT_EQ(tree.GetMinSize(), 2);
    // The corners were passed in reverse order and are put in order for the root.
    EXPECT_EQ(tree.GetRoot()->GetBounds(), CRect(0, 0, 10, 10));
    tree.AddComponent(nullptr);
    tree.AddComponents(nullptr);
    tree.RemoveComponent(nullptr);
    tree.GetComponentsAtPoint(nullptr, 0, 0, 0);
    EXPECT_EQ(tree.GetCount(), 0);
}

// Inserts, moves (also nested children), resizes and removes thousands of components through the
// component operations and compares every query with a linear scan.
TEST(BspTreeTest, RandomisedAgainstLinearScan)
{
    // The counter is cleared first, so that the check at the end depends on this test alone. The
    // model lives in an inner block and is destroyed before that check.
    LiveBoxes() = 0;
    std::mt19937 rng(20240611);
    // Both limits are included, so coord(0, 3) == 0 holds for about one call in four.
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    {
        CTestModel model; // canvas 0..1000; components wander beyond it too
        // Queries are compared with top-level components, so a group stands here once and its
        // inner boxes are kept apart in nested. The model owns them all; both lists hold plain
        // pointers and must drop a component before it is deleted.
        std::vector<CODComponent*> top;
        std::vector<CTestBox*> nested; // boxes inside groups
        auto randomBox = [&] {
            // Boxes can start 200 units outside the canvas and can have zero width or height,
            // which the index must file and find too.
            int x = coord(-200, 1200), y = coord(-200, 1200);
            return new CTestBox(CRect(x, y, x + coord(0, 120), y + coord(0, 120)));
        };
        auto addTop = [&] {
            if (coord(0, 3) == 0) {
                auto* group = new CODComponent;
                for (int k = coord(1, 3); k > 0; --k) {
                    auto* box = randomBox();
                    group->AppendChild(box);
                    nested.push_back(box);
                }
                group->UpdateRegion(FALSE);
                model.AppendChild(group);
                top.push_back(group);
            } else {
                auto* box = randomBox();
                model.AppendChild(box);
                top.push_back(box);
            }
        };
        for (int i = 0; i < 2000; ++i)
            addTop();

        auto check = [&](int round) {
            for (int q = 0; q < 10; ++q) {
                int x = coord(-300, 1300), y = coord(-300, 1300);
                CRect rc(x, y, x + coord(0, 300), y + coord(0, 300));
                // About one query in five becomes a vertical line at 250 or 500, since random
                // coordinates would seldom hit a split exactly.
                if (coord(0, 4) == 0)
                    rc.right = rc.left = coord(0, 1) ? 500 : 250; // on a split line
                SCOPED_TRACE(testing::Message() << "round " << round << " query " << q);
                ASSERT_EQ(Indexed(model.m_tree, AtPoint, rc, 0), BruteForce(top, AtPoint, rc, 0));
                // The tolerance makes the same point a square of 8 units a side, which can reach
                // across a split into a neighbouring half.
                ASSERT_EQ(Indexed(model.m_tree, AtPoint, rc, 4), BruteForce(top, AtPoint, rc, 4));
                ASSERT_EQ(Indexed(model.m_tree, InRect, rc, 0), BruteForce(top, InRect, rc, 0));
                ASSERT_EQ(Indexed(model.m_tree, Intersecting, rc, 0), BruteForce(top, Intersecting, rc, 0));
            }
        };

        // Ten operations pass between two checks, so changes to the same component can pile up
        // before a query has to see them.
        for (int round = 0; round < 150; ++round) {
            for (int step = 0; step < 10; ++step) {
                switch (coord(0, 8)) {
                case 0: // move a top-level component
                    top[coord(0, int(top.size()) - 1)]->Translate(coord(-80, 80), coord(-80, 80));
                    break;
                case 1: // move a nested box: its group's entry must follow
                    if (!nested.empty())
                        nested[coord(0, int(nested.size()) - 1)]->Translate(coord(-150, 150), coord(-150, 150));
                    break;
                case 2: // resize
                    // Factors run from 0.5 to 2 around the point (500, 500), so size and position
                    // change together.
                    top[coord(0, int(top.size()) - 1)]->Scale(coord(5, 20) / 10.0f, coord(5, 20) / 10.0f, 500, 500);
                    break;
                case 3: { // remove (and so delete) a top-level component
                    int i = coord(0, int(top.size()) - 1);
                    CODComponent* gone = top[i];
                    // This has to come before the removal, because HasDescendant needs the
                    // component alive and the boxes inside it are deleted with it.
                    std::erase_if(nested, [&](CTestBox* b) { return gone->HasDescendant(b); });
                    top.erase(top.begin() + i);
                    model.RemoveDirectChild(gone);
                    break;
                }
                case 4:
                    addTop();
                    break;
                case 5: // a run of moves, as a whole selection nudged: refiled together
                    for (int k = coord(20, 300); k > 0; --k)
                        top[coord(0, int(top.size()) - 1)]->Translate(coord(-80, 80), coord(-80, 80));
                    break;
                case 6: { // a run taken out at once, as a selection deleted, some moved just before
                    CODComponentSet gone;
                    // At least one component stays in the list, so the index range drawn from it
                    // is never empty.
                    for (int k = std::min(coord(20, 100), int(top.size()) - 1); k > 0; --k) {
                        int i = coord(0, int(top.size()) - 1);
                        // About half of them are moved first, so the removal meets both fresh and
                        // outdated entries.
                        if (coord(0, 1))
                            top[i]->Translate(coord(-80, 80), coord(-80, 80));
                        gone.Add(top[i]);
                        // The lambda looks up top[i], so it must run before that element is erased
                        // and another takes its place.
                        std::erase_if(nested, [&](CTestBox* b) { return top[i]->HasDescendant(b); });
                        top.erase(top.begin() + i);
                    }
                    model.RemoveChildren(&gone);
                    // Filling up to 2000 again keeps the tree dense enough for the rounds that
                    // follow.
                    while (top.size() < 2000)
                        addTop();
                    break;
                }
                case 7: { // the whole drawing nudged: every filed component refiled at once
                    // The shift is drawn once, so the drawing moves as a whole and the components
                    // keep their places relative to each other.
                    const int dx = coord(-80, 80), dy = coord(-80, 80);
                    for (CODComponent* pComp : top)
                        pComp->Translate(dx, dy);
                    break;
                }
                default: // a nested box resized directly through its bounds face
                    if (!nested.empty()) {
                        CTestBox* b = nested[coord(0, int(nested.size()) - 1)];
                        // The new size is at least 1 on each side, and the second argument is a
                        // handle number from 0 to 7.
                        b->ResizeTo(CSize(coord(1, 200), coord(1, 200)), coord(0, 7));
                    }
                    break;
                }
            }
            check(round);
            // A failed ASSERT inside the lambda returns from the lambda alone, so the test has to
            // stop itself here or it would go on with a tree already known to be wrong.
            if (HasFatalFailure())
                return;
            ASSERT_FALSE(HasEmptyHalf(model.m_tree.GetRoot())) << "round " << round;
        }
        // The index counts components and not entries, so boxes cut into pieces do not raise the
        // number.
        EXPECT_EQ(model.m_tree.GetCount(), int(top.size()));
    }
    // Each box has been deleted by now, either by a removal or with the model.
    EXPECT_EQ(LiveBoxes(), 0);
}

// A chart far wider than the canvas is filed along its border in long lists; taking most of it out, in
// drawing order, against it and every other one, leaves the rest to be found, and nothing taken out.
TEST(BspTreeTest, LongListsBeyondTheCanvasLoseMostOfTheirEntries)
{
    LiveBoxes() = 0;
    {
        CTestModel model; // canvas 0..1000
        std::vector<CODComponent*> top;
        // The boxes run from x = 2000 to 19990, wholly to the right of the canvas, with gaps of 10
        // units. The remainder i % 7 shifts them slightly in height so that their tops are not all
        // equal.
        for (int i = 0; i < 600; ++i) {
            top.push_back(new CTestBox(CRect(2000 + 30 * i, 100 + i % 7, 2020 + 30 * i, 120 + i % 7)));
            model.AppendChild(top.back());
        }
        // These cover the whole row, its first two boxes, a stretch in the middle and the last
        // box. The last query starts exactly on that box's right edge, 19990, so it matches by
        // touching alone.
        const std::vector<CRect> queries { CRect(0, 0, 30000, 1000), CRect(2000, 100, 2030, 110),
            CRect(9000, 0, 12000, 1000), CRect(19990, 105, 20010, 106) };
        auto take = [&](size_t nAt) {
            CODComponent* gone = top[nAt];
            // The pointer leaves the list before the model deletes the component, so the linear
            // scan never reads a deleted one.
            top.erase(top.begin() + std::ptrdiff_t(nAt));
            model.RemoveDirectChild(gone);
        };
        // Positions are functions because the list shrinks: the last and the middle index must be
        // worked out again for each removal.
        const std::function<size_t()> runs[] = { [&] { return size_t(0); }, [&] { return top.size() - 1; },
            [&] { return top.size() / 2; } };
        for (const auto& nextAt : runs) {
            for (int n = 0; n < 150; ++n) {
                take(nextAt());
                // Checks happen after each 50 removals, three times per run. The three runs take
                // out 450 of the 600 boxes and leave 150.
                if (n % 50 != 49)
                    continue;
                SCOPED_TRACE(testing::Message() << top.size() << " left");
                for (const CRect& q : queries) {
                    ASSERT_EQ(Indexed(model.m_tree, Intersecting, q, 0), BruteForce(top, Intersecting, q, 0));
                    ASSERT_EQ(Indexed(model.m_tree, AtPoint, q, 0), BruteForce(top, AtPoint, q, 0));
                }
            }
        }
        EXPECT_EQ(model.m_tree.GetCount(), int(top.size()));
    }
    EXPECT_EQ(LiveBoxes(), 0);
}

} // namespace
