/*
 * Checks the model as a container: its defaults, the names, numbers and tab indexes it gives to
 * children, its spatial index, its canvas, and what it does with components when they leave or
 * when it is destroyed itself. Most tests build a fresh model, append boxes and then ask the model
 * and the child about the same fact, so that neither side can drift from the other. Appending is
 * the central step: it registers a number for the child and its descendants, files the child in
 * the index and marks the model as modified. Removal has to reverse the registration and the
 * filing. Tests that look at a component after removal or after the model's end hold a reference
 * of their own.
 */
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "platform/sys/Rand15.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/model/ModelTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Returns a box without an owner; the caller passes it on to a parent or a set. The region is
// updated before the box is handed over, so its area is ready when the model files it.
CTestBox* NamedBox(LPCTSTR lpszName, const CRect& rc = CRect(0, 0, 10, 10))
{
    auto* pBox = new CTestBox(rc);
    pBox->UpdateRegion(FALSE);
    pBox->SetName(lpszName);
    return pBox;
}

TEST(CODModel, NewModelIsEmptyWhiteAndUnmodified)
{
    CODModel model;
    EXPECT_EQ(model.GetChildCount(), 0);
    EXPECT_EQ(model.GetBounds(), CRect(0, 0, 1000, 1000));
    EXPECT_EQ(model.GetBackgroundColor(), COLORREF(0xFFFFFF));
    EXPECT_TRUE(model.IsDesignMode());
    EXPECT_FALSE(model.IsModified());
    // The cast also checks the kind of the property, so a property of another class under the same
    // id fails at the assertion.
    auto* pEdit = dynamic_cast<CODEditProperties*>(model.FindProperty(OD_PROP_EDIT));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->GetCanContain());
    EXPECT_TRUE(model.GetCanSelectLabels());
    EXPECT_FALSE(model.GetEditReadOnly());
    EXPECT_TRUE(model.GetCanEditProps());
    EXPECT_FALSE(model.CanUndo());
}

TEST(CODModel, UniqueNames)
{
    struct Row {
        const char* base;
        std::vector<const char*> names;
        const char* expected;
    };
    // The number follows the highest one in use, whatever the order of the children, and case
    // counts, so rectangle1 does not occupy Rectangle1. A base beginning with "New " loses that
    // word for the first name only: with Box1 present, the full base comes back as New Box2. A
    // trailing space in the base is kept.
    const Row rows[] = {
        { "Rectangle", {}, "Rectangle1" },
        { "Rectangle", { "Rectangle1", "Rectangle2" }, "Rectangle3" },
        { "Rectangle", { "Rectangle2", "Rectangle1" }, "Rectangle3" },
        { "New Box", {}, "Box1" },
        { "New Box", { "Box1" }, "New Box2" },
        { "Box ", {}, "Box 1" },
        { "Rectangle", { "rectangle1" }, "Rectangle1" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        CODModel model;
        for (const char* name : row.names)
            model.AppendChild(NamedBox(name));
        CString name;
        model.MakeUniqueName(row.base, name);
        EXPECT_STREQ(name, row.expected);
    }
}

// The nested Box1 would force Box2 if the search went down into groups.
TEST(CODModel, OnlyTopLevelNamesCount)
{
    CODModel model;
    CTestBox* pGroup = NamedBox("Group1");
    pGroup->AppendChild(NamedBox("Box1"));
    model.AppendChild(pGroup);
    CString name;
    model.MakeUniqueName("Box", name);
    EXPECT_STREQ(name, "Box1");
}

TEST(CODModelIds, RegisterKeepsOneOwnerPerId)
{
    CODModel model;
    CTestBox a, b;
    // Zero stands for having no number, so it cannot be registered.
    EXPECT_FALSE(model.Register(0, &a));
    EXPECT_TRUE(model.Register(5, &a));
    // A number in use is refused to a second component, and the first owner keeps it.
    EXPECT_FALSE(model.Register(5, &b));
    EXPECT_EQ(model.FindComponent(5), &a);
    EXPECT_TRUE(model.Register(5, &a)) << "its own id again";
    // A component holds one number at a time, so taking 7 gives up 5, and a lookup of 5 must then
    // find nothing.
    EXPECT_TRUE(model.Register(7, &a));
    EXPECT_EQ(model.FindComponent(5), nullptr);
    EXPECT_EQ(model.FindComponent(7), &a);
    EXPECT_EQ(a.GetId(), 7u);

    b.SetId(7); // not registered, holding a's number
    EXPECT_FALSE(model.Unregister(&b));
    EXPECT_EQ(model.FindComponent(7), &a) << "another component's number does not unregister a";
    // Unregistering clears the model's entry but leaves the number in the component, so a
    // component's own id does not prove that it is registered.
    EXPECT_TRUE(model.Unregister(&a));
    EXPECT_EQ(a.GetId(), 7u);
    EXPECT_FALSE(model.UnregisterId(7));
}

TEST(CODModelIds, EveryComponentOfTheTreeIsFoundUntilRemoved)
{
    CODModel model;
    CTestBox* pParent = NamedBox("P");
    CTestBox* pChild = NamedBox("C");
    // The child joins its parent before the parent enters the model, so appending has to register
    // the whole subtree and not just the component passed in.
    pParent->AppendChild(pChild);
    CTestBox* pOther = NamedBox("O");
    model.AppendChild(pParent);
    model.AppendChild(pOther);
    std::set<DWORD> ids;
    for (CODComponent* p : { static_cast<CODComponent*>(pParent), static_cast<CODComponent*>(pChild),
             static_cast<CODComponent*>(pOther) }) {
        EXPECT_NE(p->GetId(), 0u);
        EXPECT_EQ(model.FindComponent(p->GetId()), p);
        ids.insert(p->GetId());
    }
    // A set drops duplicates, so a size of three proves that the numbers differ.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(model.GetIdCount(), 3);

    // Read before the removal, because the child may be destroyed along with its parent.
    DWORD childId = pChild->GetId();
    CODComponent* pClone = pParent->Clone();
    model.AppendChild(pClone);
    EXPECT_NE(pClone->GetId(), pParent->GetId()) << "a clone gets its own number";
    EXPECT_EQ(model.FindComponent(pParent->GetId()), pParent);
    // The clone brings a copy of the child, so two numbers are added to the three. Removing the
    // original parent later takes two away again.
    EXPECT_EQ(model.GetIdCount(), 5);

    model.RemoveChildComponent(pParent);
    EXPECT_EQ(model.FindComponent(childId), nullptr);
    EXPECT_EQ(model.GetIdCount(), 3);
}

TEST(CODModelIds, NewIdsAreNeverZeroOrTaken)
{
    CODModel model;
    std::vector<std::unique_ptr<CTestBox>> boxes;
    // A fixed seed makes the run repeatable.
    SeedRand15(7);
    for (int i = 0; i < 2000; ++i) {
        DWORD id = model.NewId();
        ASSERT_NE(id, 0u);
        ASSERT_EQ(model.FindComponent(id), nullptr);
        // The product is 1,073,676,289, which is below 2 to the power of 30.
        ASSERT_LE(id, 32767u * 32767u);
        boxes.push_back(std::make_unique<CTestBox>());
        // Each number is registered at once, so the following rounds have one more taken number to
        // avoid.
        model.Register(id, boxes.back().get());
    }
}

// The boxes are created with the indexes 5, 9 and 2, so going by child order would give wrong
// answers; sorted by index, the round is 2, 5, 9 and back to 2.
TEST(CODModel, TabOrderWraps)
{
    CODModel model;
    std::vector<CODComponent*> boxes;
    for (int index : { 5, 9, 2 }) {
        CTestBox* pBox = NamedBox("T");
        pBox->AddProperty(std::make_unique<CODBoolProperty>(OD_PROP_TABSTOP, TRUE).get());
        pBox->AddProperty(std::make_unique<CODIntProperty>(OD_PROP_TABINDEX, 0).get());
        model.AppendChild(pBox);
        pBox->SetIntValue(OD_PROP_TABINDEX, index); // after the model numbered it
        boxes.push_back(pBox);
    }
    EXPECT_EQ(model.GetNextTabComponent(5), boxes[1]);
    EXPECT_EQ(model.GetNextTabComponent(9), boxes[2]);
    EXPECT_EQ(model.GetPrevTabComponent(2), boxes[1]);
    EXPECT_EQ(model.GetPrevTabComponent(9), boxes[0]);
    // With no tab stop left, the search has to end with null instead of going round for ever.
    for (CODComponent* p : boxes)
        p->SetIntValue(OD_PROP_TABSTOP, FALSE);
    EXPECT_EQ(model.GetNextTabComponent(5), nullptr);
    EXPECT_EQ(model.GetPrevTabComponent(5), nullptr);
}

TEST(CODModel, AttachedWindowComponentsAreNumberedInOrder)
{
    CODModel model;
    // Starting at -1 makes the first comparison require an index of at least zero.
    int previous = -1;
    for (int i = 0; i < 3; ++i) {
        CTestBox* pBox = NamedBox("W");
        // The boxes all start with the same index 0, so the rising numbers can only come from the
        // append.
        pBox->AddProperty(std::make_unique<CODIntProperty>(OD_PROP_TABINDEX, 0).get());
        model.AppendChild(pBox);
        int index = 0;
        pBox->GetIntValue(OD_PROP_TABINDEX, index);
        EXPECT_GT(index, previous);
        previous = index;
    }
}

// A damaged file may hold the tab index as another kind of property; appending such a child used to end
// the program on a conversion exception.
TEST(CODModel, ATabIndexOfAnotherKindIsReplacedByANumber)
{
    CODModel model;
    CTestBox* pBox = NamedBox("W");
    pBox->AddProperty(std::make_unique<CODStringProperty>(OD_PROP_TABINDEX, "3").get());
    model.AppendChild(pBox);
    // The start value lies outside the accepted range, so a lookup that left the variable
    // untouched would fail the last check.
    int index = -1;
    EXPECT_TRUE(pBox->GetIntValue(OD_PROP_TABINDEX, index));
    EXPECT_GE(index, 0);
}

TEST(CODModel, ChildrenAreSelectableIndexedAndShared)
{
    CODModel model;
    CTestBox* pBox = NamedBox("B", CRect(10, 10, 50, 50));
    model.AppendChild(pBox);
    EXPECT_TRUE(model.IsModified());
    auto* pEdit = dynamic_cast<CODEditProperties*>(pBox->FindProperty(OD_PROP_EDIT));
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->GetCanSelect());
    CODComponentSet found;
    model.GetBspTree()->GetIntersectingComponents(&found, 0, 0, 100, 100);
    EXPECT_EQ(found.GetCount(), 1);

    // Appending has already set the flag, so it is cleared to show that removal sets it too.
    model.SetModified(FALSE);
    model.RemoveChildComponent(pBox);
    EXPECT_TRUE(model.IsModified());
    model.GetBspTree()->GetIntersectingComponents(&found, 0, 0, 100, 100);
    EXPECT_EQ(found.GetCount(), 0) << "a removed component leaves the index";
    // The model is empty again, so even index 0 is out of range.
    EXPECT_THROW(model.RemoveChild(0), CInvalidArgException);
    EXPECT_THROW(model.RemoveChild(-1), CInvalidArgException);
}

TEST(CODModel, AppendingASetGrowsTheCanvasToHoldIt)
{
    CODModel model;
    CODComponentSet comps;
    comps.Add(NamedBox("A", CRect(100, 100, 200, 200)));
    comps.Add(NamedBox("B", CRect(900, 900, 1200, 1100)));
    EXPECT_TRUE(model.AppendChildren(&comps));
    EXPECT_EQ(model.GetChildCount(), 2);
    // The canvas becomes the union of its old area and the new components: 1000 grows to 1200
    // across and to 1100 down, and the top-left corner stays.
    EXPECT_EQ(model.GetBounds(), CRect(0, 0, 1200, 1100));
    EXPECT_FALSE(model.AppendChildren(nullptr));
    CODComponentSet found;
    // The point lies outside the original 1000 by 1000 canvas, so the index must have grown along
    // with it.
    model.GetBspTree()->GetComponentsAtPoint(&found, 1150, 1050, 0);
    EXPECT_EQ(found.GetCount(), 1);
}

TEST(CODModel, CanvasEdgesMoveWithoutTheComponents)
{
    CODModel model;
    CTestBox* pBox = NamedBox("B", CRect(10, 10, 20, 20));
    model.AppendChild(pBox);
    // Returns the origin from before. Only the left and top edges move, so the canvas becomes 1100
    // by 1050.
    EXPECT_EQ(model.SetOrigin(-100, -50), CPoint(0, 0));
    EXPECT_EQ(model.GetBounds(), CRect(-100, -50, 1000, 1000));
    // Here the whole canvas shifts and keeps its size, and the origin returned is the new one:
    // -100 + 100 and -50 + 50.
    EXPECT_EQ(model.OffsetOrigin(100, 50), CPoint(0, 0));
    EXPECT_EQ(model.GetBounds(), CRect(0, 0, 1100, 1050));
    EXPECT_EQ(pBox->GetBounds(), CRect(10, 10, 20, 20));
    EXPECT_EQ(model.SetCanvasSize(CSize(300, 200)), CSize(1100, 1050));
    EXPECT_EQ(model.GetBounds(), CRect(0, 0, 300, 200));
}

// A background that reports its deletion.
class CCountedBackground : public CODComponent {
public:
    explicit CCountedBackground(int& nDeleted) : m_nDeleted(nDeleted) { }
    ~CCountedBackground() override { ++m_nDeleted; }
    // A reference to the test's counter, which must outlive the background because the destructor
    // still writes to it.
    int& m_nDeleted;
};

// A component someone still holds when the model goes is left out of the tree and joined to nothing
// that died with the model, whatever the drawing order (the held box in front of or behind the link).
TEST(CODModel, AComponentHeldPastTheModelIsLeftUnconnected)
{
    enum Held { LeftBox, RightBox, Link };
    const struct {
        Held held;
        bool bBoxInFront;
    } cases[] = { { LeftBox, false }, { LeftBox, true }, { RightBox, false }, { Link, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << (c.bBoxInFront ? ", in front" : ""));
        // Kept behind a pointer so that the model can be destroyed in the middle of the test while
        // the held component lives on.
        auto pModel = std::make_unique<CODModel>();
        CODSymbolComponent* pLeft = MakeBox(CRect(0, 0, 40, 20));
        CODSymbolComponent* pRight = MakeBox(CRect(100, 0, 140, 20));
        pModel->AppendChild(pLeft);
        pModel->AppendChild(pRight);
        CODLinkComponent* pLink
            = AddLink(*pModel, AddPortAt(pLeft, CPoint(40, 10)), AddPortAt(pRight, CPoint(100, 10)));
        if (c.bBoxInFront) {
            CODComponentSet front;
            front.Add(pLeft);
            pModel->OrderComponents(&front, 0);
            // Moving the left box to the front gives the order right box, link, left box, so the
            // link then comes before one of its ends.
            ASSERT_EQ(pModel->GetChildIndex(pLeft), 2);
        }
        // Makes sure there is a connection to be lost; without it the later check for zero would
        // prove nothing.
        ASSERT_EQ(ConnectionCount(pLeft), 1);
        CODSymbolComponent* pHeld = c.held == LeftBox ? pLeft : c.held == RightBox ? pRight : pLink;
        SmartPtr<CODSymbolComponent> hold(pHeld);
        // From here on only the held component may be touched, since the others had no owner but
        // the model.
        pModel.reset();
        EXPECT_EQ(pHeld->GetParent(), nullptr);
        EXPECT_EQ(ConnectionCount(pHeld), 0);
        if (c.held == Link) {
            EXPECT_EQ(pLink->GetTailConnectedPort(), nullptr);
            EXPECT_EQ(pLink->GetHeadConnectedPort(), nullptr);
        }
    }
}

TEST(CODModel, BackgroundOwnershipFollowsTheSharedFlag)
{
    // Declared outside the inner block, because the model's destructor deletes the last background
    // and the count is read after that.
    int nDeleted = 0;
    {
        CODModel model;
        auto* pOwned = new CCountedBackground(nDeleted);
        model.SetBackgroundComponent(pOwned, FALSE);
        // Setting the same pointer again must not delete the old background first, because the
        // model would then be left with a dangling pointer.
        model.SetBackgroundComponent(pOwned, FALSE);
        EXPECT_EQ(nDeleted, 0) << "the current background passed again stays alive";
        EXPECT_EQ(model.GetBackgroundComponent(), pOwned);
        model.SetBackgroundComponent(new CCountedBackground(nDeleted), FALSE);
        EXPECT_EQ(nDeleted, 1) << "a replaced owned background is deleted";

        auto* pShared = new CCountedBackground(nDeleted);
        pShared->AddRef(); // another holder
        model.SetBackgroundComponent(pShared, TRUE);
        model.SetBackgroundComponent(pShared, TRUE);
        EXPECT_EQ(nDeleted, 2);
        model.ResetModel();
        EXPECT_EQ(model.GetBackgroundComponent(), nullptr);
        EXPECT_EQ(nDeleted, 2) << "a shared background is released, not deleted";
        model.SetBackgroundComponent(pShared, TRUE);
        // The test gives up its own reference, and the remaining 1 is the model's, which keeps the
        // background alive until the block ends.
        EXPECT_EQ(pShared->Release(), 1u);
    }
    EXPECT_EQ(nDeleted, 3) << "the model released the last reference";
}

// A child that listens to the model's properties.
class CSinkBox : public CTestBox, public IPropertyNotifySink {
public:
    BOOL QueryGuid(REFGUID guid, void** ppv) override
    {
        if (guid == IID_IPropertyNotifySink) {
            *ppv = static_cast<IPropertyNotifySink*>(this);
            return TRUE;
        }
        return CTestBox::QueryGuid(guid, ppv);
    }
    // Forwarded to the component, so references taken through the sink interface count on the same
    // object.
    ULONG AddRef() override { return CTestBox::AddRef(); }
    ULONG Release() override { return CTestBox::Release(); }
    LONG OnChanged(LONG nId) override
    {
        m_changed.push_back(nId);
        return 0;
    }
    LONG OnRequestEdit(LONG) override { return 0; }
    std::vector<LONG> m_changed;
};

TEST(CODModel, DesignModeReachesTheListeningChildren)
{
    CODModel model;
    auto* pSink = new CSinkBox;
    // Keeps the box alive after its removal from the model, so its record can still be read.
    pSink->AddRef();
    model.AppendChild(pSink);
    // A new model starts in design mode, so switching it off is a real change, and the listener
    // must hear about it exactly once.
    model.SetDesignMode(FALSE);
    EXPECT_FALSE(model.IsDesignMode());
    EXPECT_EQ(pSink->m_changed, std::vector<LONG> { OD_PROP_DESIGN_MODE });
    model.RemoveChildComponent(pSink);
    model.SetDesignMode(TRUE);
    EXPECT_EQ(pSink->m_changed.size(), 1u) << "a removed child hears nothing";
    pSink->Release();
}

TEST(CODModel, EditFlagsOfTheModel)
{
    CODModel model;
    // Each flag is set to the opposite of its default, so the checks cannot pass on untouched
    // values.
    model.SetEditReadOnly(TRUE);
    model.SetCanSelect(FALSE);
    model.SetCanEditProps(FALSE);
    EXPECT_TRUE(model.GetEditReadOnly());
    EXPECT_FALSE(model.GetCanSelect());
    EXPECT_FALSE(model.GetCanEditProps());
    auto* pEdit = dynamic_cast<CODEditProperties*>(model.FindProperty(OD_PROP_EDIT));
    EXPECT_TRUE(pEdit->GetCanContain()) << "the masks change one value each";
    model.SetCanSelectLabels(FALSE);
    EXPECT_FALSE(model.GetCanSelectLabels());
    // The reset has to bring back the defaults of the flags as well as clear the contents.
    model.ResetModel();
    EXPECT_FALSE(model.GetEditReadOnly());
    EXPECT_TRUE(model.GetCanSelectLabels());
}

} // namespace

// Removing many children, and moving them many times, leaves their positions and the index to be
// brought up to date later; every question asked afterwards still gets today's answer.
TEST(CODModel, PositionsAndIndexAnswerAfterRunsOfChanges)
{
    CODModel model;
    std::vector<CTestBox*> boxes;
    for (int i = 0; i < 8; ++i) {
        boxes.push_back(NamedBox("B", CRect(100 * i, 100, 100 * i + 50, 150)));
        model.AppendChild(boxes.back());
    }
    CODComponentSet gone;
    // The removed boxes come from the start, the middle and the end, so the four that stay, 1, 4,
    // 5 and 6, all get new indexes.
    for (int i : { 0, 2, 3, 7 })
        gone.Add(boxes[size_t(i)]);
    model.RemoveChildren(&gone);
    CODComponentSet kept;
    // Added in reverse, so the sort has real work to do and must use the indexes after the
    // removal.
    for (int i : { 6, 5, 4, 1 })
        kept.Add(boxes[size_t(i)]);
    CODComponent::SortByChildIndex(kept);
    for (int i = 0; i < kept.GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept.GetAt(i), model.GetChild(i)) << "sorted into the order that stays";
        EXPECT_EQ(model.GetChildIndex(kept.GetAt(i)), i);
        EXPECT_EQ(kept.GetAt(i)->GetIndexInParent(), i);
    }

    CTestBox* pMoved = boxes[1];
    pMoved->Translate(600, 600);
    // A second move before any query, so the index has to reach the final place and not the one in
    // between. The box goes from (100,100) to (800,700).
    pMoved->Translate(100, 0);
    CODComponentSet found;
    model.GetBspTree()->GetIntersectingComponents(&found, 100, 100, 150, 150);
    EXPECT_EQ(found.GetCount(), 0) << "not found where it was";
    model.GetBspTree()->GetIntersectingComponents(&found, 800, 700, 850, 750);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found.GetAt(0), pMoved);

    // Once the views are told, the next change repaints from where they saw it last.
    model.UpdateAllObservers(nullptr, nullptr);
    // The place the views were last told about, (800,700)-(850,750).
    const CRect seen = pMoved->GetBounds();
    pMoved->Translate(-300, 0);
    pMoved->Translate(-300, 0);
    // The two moves are merged into one entry that keeps the first starting place. Recording 500,
    // where the box stood between the moves, would leave the old picture at 800 without a repaint.
    ASSERT_EQ(model.GetBoundsChanges().GetChanges().size(), 1u);
    EXPECT_EQ(model.GetBoundsChanges().GetChanges()[0].rcBefore, seen);
}
