// The component tree: child order and indexes, counted ownership, identifiers, interfaces.
#include "tests/diagram/model/ComponentTestSupport.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/model/CODConnectionEvent.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/IPropertyContainer.h"
#include "diagram/properties/ODPropertyIds.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The live-box counter is shared by the tests, so it starts at zero for each one. TearDown runs
// after the locals of the test body are destroyed, so by then the roots, copies and models have
// given up their children and the count must be back at zero.
struct TreeTest : testing::Test {
    void SetUp() override { LiveBoxes() = 0; }
    void TearDown() override { EXPECT_EQ(LiveBoxes(), 0) << "a box leaked or was freed twice"; }
};

// Collects the index each child reports for itself, not the loop counter, so a result of 0, 1, 2
// shows that the children's own idea of their place agrees with the array.
std::vector<int> Indexes(const CODComponent& parent)
{
    std::vector<int> result;
    for (int i = 0; i < parent.GetChildCount(); ++i)
        result.push_back(parent.GetChild(i)->GetIndexInParent());
    return result;
}

TEST_F(TreeTest, AppendInsertRemoveKeepChildIndexes)
{
    CODComponent root;
    auto* a = new CTestBox;
    auto* b = new CTestBox;
    auto* c = new CTestBox;
    ASSERT_EQ(root.AppendChild(a), 1);
    root.AppendChild(b);
    root.AppendChild(c);
    EXPECT_EQ(Indexes(root), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(a->GetParent(), &root);

    ASSERT_EQ(root.RemoveChild(0), 1); // deletes a: only the root held it
    // The two boxes left, b and c, had indexes 1 and 2 and have to move down by one.
    EXPECT_EQ(Indexes(root), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(LiveBoxes(), 2);

    auto* d = new CTestBox;
    // Inserting at 1 between b and c gives b, d, c: d takes index 1 and c is pushed from 1 to 2.
    ASSERT_EQ(root.InsertChild(d, 1), 1);
    EXPECT_EQ(root.GetChild(1), d);
    EXPECT_EQ(Indexes(root), (std::vector<int> { 0, 1, 2 }));

    // At the count appends; one more is refused and changes nothing.
    auto* e = new CTestBox;
    // The root holds b, d and c here, so 3 equals the count and e goes to the end.
    EXPECT_EQ(root.InsertChild(e, 3), 1);
    auto* f = new CTestBox;
    // With e in place the count is 4, which makes 5 the first index past the allowed range. A
    // refusal returns 0 and takes no ownership.
    EXPECT_EQ(root.InsertChild(f, 5), 0);
    EXPECT_EQ(root.InsertChild(f, -1), 0);
    EXPECT_EQ(root.GetChildCount(), 4);
    delete f; // never adopted: its maker deletes it

    EXPECT_EQ(root.GetChild(-1), nullptr);
    EXPECT_EQ(root.GetChild(4), nullptr);
    EXPECT_EQ(root.GetChildIndex(&root), -1);
    EXPECT_EQ(root.RemoveChild(-1), 0);
    // The two ends differ: a negative index is refused with 0, while an index equal to the count
    // throws. Neither changes the children, as the count of 4 below shows.
    EXPECT_THROW(root.RemoveChild(4), CInvalidArgException);
    EXPECT_EQ(root.GetChildCount(), 4);
}

// A child may have one parent at most and the tree no cycles. Each refusal returns 0, and the
// counts afterwards show that nothing was half attached.
TEST_F(TreeTest, AppendRefusesNullSelfAncestorsAndAdoptedChildren)
{
    CODComponent root;
    auto* group = new CODComponent;
    auto* box = new CTestBox;
    ASSERT_EQ(root.AppendChild(group), 1);
    ASSERT_EQ(group->AppendChild(box), 1);

    EXPECT_EQ(root.AppendChild(nullptr), 0);
    EXPECT_EQ(group->AppendChild(group), 0);
    // The chain is root, group, box, so the check has to climb through more than the direct parent
    // to find the root.
    EXPECT_EQ(box->AppendChild(&root), 0); // would make a cycle
    EXPECT_EQ(root.AppendChild(box), 0); // already in a tree: a second owner
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(group->GetChildCount(), 1);
    // InsertChildAt keeps the same rules as AppendChild: null is refused, and so is the group,
    // which already has a parent.
    EXPECT_EQ(root.InsertChildAt(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(root.InsertChildAt(group, 0, 0, 0), 0);
}

TEST_F(TreeTest, RemovingReleasesWholeSubtreeUnlessReferencedElsewhere)
{
    CODComponent root;
    auto* group = new CODComponent;
    group->AppendChild(new CTestBox);
    group->AppendChild(new CTestBox);
    root.AppendChild(group);
    auto* kept = new CTestBox;
    root.AppendChild(kept);
    EXPECT_EQ(LiveBoxes(), 3);

    root.RemoveDirectChild(group);
    // Three boxes were alive. The root held the only reference to the group and the group the only
    // ones to its two boxes, so one removal frees both and leaves the box in kept.
    EXPECT_EQ(LiveBoxes(), 1) << "the group's children go with it";

    kept->AddRef(); // an undo command keeps it
    root.RemoveDirectChild(kept);
    EXPECT_EQ(LiveBoxes(), 1);
    EXPECT_EQ(kept->GetParent(), nullptr);
    ASSERT_EQ(root.AppendChild(kept), 1); // and puts it back
    // Putting the box back gave the root a reference of its own, so dropping the one taken by
    // AddRef leaves exactly one.
    EXPECT_EQ(kept->Release(), 1u);
    EXPECT_EQ(root.RemoveDirectChild(kept), 1);
    EXPECT_EQ(root.RemoveDirectChild(kept), 0) << "not a child any more";
}

TEST_F(TreeTest, DamagedNullChildIsErasedNotLoopedOn)
{
    CODComponent root;
    root.AppendChild(new CTestBox);
    // A null entry can only come from a damaged array; removal must still end.
    root.GetChildren()->InsertAt(0, static_cast<CODComponent*>(nullptr));
    root.AppendChild(new CTestBox);
    EXPECT_EQ(root.GetChildCount(), 3);
    // The children are null, box, box. Removing index 0 has to erase the entry itself, since a
    // null child has no parent link or reference to undo.
    EXPECT_EQ(root.RemoveChild(0), 1);
    EXPECT_EQ(root.GetChildCount(), 2);
    root.GetChildren()->Add(nullptr);
    // This time the null stands last, behind the two boxes. A loop that waits for the count to
    // fall would never end if the null entry stayed.
    root.RemoveAllChildren();
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST_F(TreeTest, RemoveChildrenTakesOnlyDirectChildren)
{
    CODComponent root;
    auto* group = new CODComponent;
    auto* inner = new CTestBox;
    group->AppendChild(inner);
    auto* a = new CTestBox;
    root.AppendChild(a);
    root.AppendChild(group);
    CODComponentSet set;
    set.Add(inner); // not a direct child: skipped
    set.Add(a);
    set.Add(nullptr);
    // Only a is taken. The inner box belongs to the group and stays alive with it, which is why
    // one child and one live box remain.
    root.RemoveChildren(&set);
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(LiveBoxes(), 1);
    // GetChildren gives the live array, so the list of what to remove shrinks while it is being
    // worked through. The removal must neither skip entries nor read past the end.
    root.RemoveChildren(root.GetChildren());
    EXPECT_EQ(root.GetChildCount(), 0);
}

// A box that notes its removal, and may take another child of its parent with it (as a symbol takes its
// labels).
class CNotingBox : public CTestBox {
public:
    CNotingBox(int n, std::vector<int>& removed) : m_n(n), m_removed(removed) { }
    void OnRemoved(CODComponent* pParent) override
    {
        CTestBox::OnRemoved(pParent);
        // The number is noted before the companion is removed, so box 1 appears ahead of box 4 in
        // the expected order.
        m_removed.push_back(m_n);
        if (m_pCompanion)
            pParent->RemoveDirectChild(m_pCompanion);
    }

    int m_n;
    // Refers to a vector owned by the test, which must outlive the box; the test therefore
    // declares it before the root and the boxes.
    std::vector<int>& m_removed;
    // A plain pointer that holds no reference; the test's own list keeps the companion alive.
    CODComponent* m_pCompanion = nullptr;
};

// Members are taken in their own order, whatever the children's, and those that stay keep theirs.
TEST_F(TreeTest, RemoveChildrenTakesMembersInTheirOrderAndKeepsTheRestInTheirs)
{
    struct Row {
        const char* name;
        // The numbers are those given to the boxes, which equal their child indexes before
        // anything is removed. This list is the order in which they enter the set.
        std::vector<int> gone;
        std::vector<int> removed; // in the order their removal was noted
        std::vector<int> kept;
    };
    // In the third row the set is 3, 0, 5, 3, 2. By its second turn box 3 is no longer a child and
    // is passed over, so the noted order is 3, 0, 5, 2.
    const Row rows[] = {
        { "in child order", { 0, 2, 3, 5 }, { 0, 2, 3, 5 }, { 1, 4 } },
        { "against it", { 5, 3, 2, 0 }, { 5, 3, 2, 0 }, { 1, 4 } },
        { "scattered, one twice", { 3, 0, 5, 3, 2 }, { 3, 0, 5, 2 }, { 1, 4 } },
        // 1 takes 4 with it, before 4's own turn comes.
        { "one taking another with it", { 5, 1, 0, 4, 2 }, { 5, 1, 4, 0, 2 }, { 3 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> removed;
        CODComponent root;
        // Without these references a removed box would be deleted at once. With them, a set entry
        // that comes up again, such as the second 3 or box 4 after box 1 took it, still points to
        // a live box.
        std::vector<SmartPtr<CNotingBox>> boxes; // held, as a command holds what it deletes
        for (int n = 0; n < 6; ++n) {
            boxes.emplace_back(new CNotingBox(n, removed));
            root.AppendChild(boxes.back());
        }
        // Set for each row, but it matters only when box 1 is removed, which just the last row
        // asks for.
        boxes[1]->m_pCompanion = boxes[4];
        CODComponentSet set;
        for (int n : row.gone)
            set.Add(boxes[size_t(n)]);
        root.RemoveChildren(&set);
        EXPECT_EQ(removed, row.removed);
        std::vector<int> kept;
        for (int i = 0; i < root.GetChildCount(); ++i) {
            kept.push_back(static_cast<CNotingBox*>(root.GetChild(i))->m_n);
            EXPECT_EQ(root.GetChild(i)->GetIndexInParent(), i);
        }
        EXPECT_EQ(kept, row.kept);
    }
}

TEST_F(TreeTest, SearchesAndSortingByChildIndex)
{
    CODComponent root;
    auto* g1 = new CODComponent;
    auto* g2 = new CODComponent;
    auto* leaf = new CTestBox;
    root.AppendChild(g1);
    root.AppendChild(g2);
    g2->AppendChild(leaf);
    EXPECT_TRUE(root.HasDescendant(leaf));
    // A component does not count as its own descendant.
    EXPECT_FALSE(root.HasDescendant(&root));
    EXPECT_FALSE(g1->HasDescendant(leaf));
    // The search goes down the whole tree but answers with the direct parent, g2, not with the
    // root it started from.
    EXPECT_EQ(root.FindParentOf(leaf), g2);
    EXPECT_EQ(root.FindParentOf(g1), &root);
    EXPECT_EQ(root.FindParentOf(&root), nullptr);

    CODComponentSet set;
    set.Add(g2);
    set.Add(g1);
    // The set holds g2 (index 1) before g1 (index 0), so sorting has to swap them.
    CODComponent::SortByChildIndex(set);
    EXPECT_EQ(set.GetAt(0), g1);
    EXPECT_EQ(set.GetAt(1), g2);
}

TEST_F(TreeTest, ClonesCopiesAndEventsFreeEverythingExactlyOnce)
{
    // Under the sanitizers this shows every child, property and event freed once.
    {
        CODComponent root;
        auto* group = new CODComponent;
        group->AppendChild(new CTestBox(CRect(0, 0, 5, 5)));
        group->AppendChild(new CTestBox(CRect(5, 5, 9, 9)));
        root.AppendChild(group);
        // A clone is deep and has no parent, so the caller owns it. The group's two boxes and
        // their two copies make four.
        std::unique_ptr<CODComponent> copy(group->Clone());
        EXPECT_EQ(LiveBoxes(), 4);

        auto* event = new CODConnectionEvent(group, 7);
        // A new event starts with its creator's reference: AddRef makes it 2 and Release brings it
        // back to 1. The last Release further down then deletes it.
        event->AddRef();
        EXPECT_EQ(event->Release(), 1u);
        root.RemoveDirectChild(group); // the event's reference keeps the group alive
        EXPECT_EQ(LiveBoxes(), 4);
        EXPECT_EQ(event->GetComponent(), group);
        EXPECT_EQ(event->GetCode(), 7);
        // Deleting the event drops the last reference to the group, whose two boxes go with it.
        // Four live boxes become two, those of the clone.
        event->Release();
        EXPECT_EQ(LiveBoxes(), 2);
    }
    EXPECT_EQ(LiveBoxes(), 0);
}

TEST_F(TreeTest, IdsAreAssignedUnderTheModelAndKeptWhenFree)
{
    CTestModel model;
    auto* group = new CODComponent;
    auto* box = new CTestBox;
    group->AppendChild(box);
    EXPECT_EQ(box->GetId(), 0u) << "no generator outside a model";
    // Attaching the group gives ids to the whole subtree, so the box gets one although it was
    // never appended to the model directly.
    model.AppendChild(group);
    EXPECT_NE(group->GetId(), 0u);
    EXPECT_NE(box->GetId(), 0u);
    EXPECT_EQ(model.FindComponent(box->GetId()), box);
    DWORD boxId = box->GetId();

    // The group holds the only reference, so without this one the box would be deleted on removal
    // and could not be put back.
    box->AddRef();
    group->RemoveDirectChild(box);
    EXPECT_EQ(model.FindComponent(boxId), nullptr);
    group->AppendChild(box); // its id is still free: kept
    box->Release();
    EXPECT_EQ(box->GetId(), boxId);

    // A detached component carrying an id that is taken gets a new one.
    auto* stranger = new CTestBox;
    // Outside a model the id is set unchecked; the clash with the box is settled when the stranger
    // is attached.
    stranger->SetId(boxId);
    model.AppendChild(stranger);
    EXPECT_NE(stranger->GetId(), boxId);
    EXPECT_EQ(model.FindComponent(boxId), box);
    EXPECT_EQ(model.FindComponent(stranger->GetId()), stranger);
}

TEST_F(TreeTest, FreshComponentHoldsItsDefaultPropertiesAndFaces)
{
    CODComponent comp;
    ASSERT_EQ(comp.GetPropertyListCount(), 4);
    const int expected[] = { OD_PROP_VISIBLE, OD_PROP_NAME, OD_PROP_TYPE, OD_PROP_EDIT };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(comp.GetPropertyAt(i)->GetId(), expected[i]);
    EXPECT_TRUE(comp.IsVisible());
    EXPECT_EQ(comp.GetName(), CString(""));
    comp.RemoveProperty(OD_PROP_VISIBLE);
    EXPECT_TRUE(comp.IsVisible()) << "without the property a component is visible";

    void* pv = nullptr;
    EXPECT_TRUE(comp.QueryGuid(IID_IODPropertyContainer, &pv));
    // A component has several interface bases, which may lie at different addresses. The pointer
    // handed out must be the one for the interface asked for, so it is compared with a cast to
    // that base.
    EXPECT_EQ(pv, static_cast<IODPropertyContainer*>(&comp));
    EXPECT_TRUE(comp.QueryGuid(IID_IVisual, &pv));
    EXPECT_EQ(pv, static_cast<IVisual*>(&comp));
    // The size identifier is answered with the bounds interface.
    EXPECT_TRUE(comp.QueryGuid(IID_ISize2D, &pv));
    EXPECT_EQ(pv, static_cast<IBounds2D*>(&comp));
    // The pointer still holds the previous answer, so the null check after this shows that a
    // failed query clears it.
    EXPECT_FALSE(comp.QueryGuid(IID_IODConnectionEvent, &pv));
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(QueryNodeInterface(&comp), nullptr);
    EXPECT_EQ(QueryNodeInterface(nullptr), nullptr);
}

TEST_F(TreeTest, TypeAndNameComeFromTheStringTable)
{
    CODComponent comp;
    EXPECT_FALSE(comp.SetTypeAndName(1)) << "no such string";
    // One string supplies both, so type and name are equal until the name is set separately.
    EXPECT_TRUE(comp.SetTypeAndName(22174));
    EXPECT_EQ(comp.GetType(), comp.GetName());
    EXPECT_FALSE(comp.GetType().IsEmpty());
    comp.SetName("Box 1");
    EXPECT_EQ(comp.GetName(), CString("Box 1"));
}

TEST_F(TreeTest, ChildrenOfAGroupCannotBeSelectedByThemselves)
{
    CODComponent root;
    auto* box = new CTestBox;
    root.AppendChild(box);
    auto* edit = dynamic_cast<CODEditProperties*>(box->FindProperty(OD_PROP_EDIT));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->GetCanSelect());
    // Only selecting is barred; moving stays allowed.
    EXPECT_TRUE(edit->GetCanMove());
}

} // namespace
