// Drawing a tree into the recording device context, copies, and the archive record.
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/properties/PropertyTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/model/CODComponentOrderedSet.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include <gtest/gtest.h>
#include <memory>

// A component whose record is written by hand, to make damaged records; it reads as a component.
class CRawRecord : public CODComponent {
    // Storing tags the record with this class's own name, so loading creates a CRawRecord whose
    // m_write is empty. Such an object can be loaded, but storing it again would call an empty
    // std::function, which throws std::bad_function_call.
    DECLARE_SERIAL(CRawRecord)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            m_write(ar);
        else
            CODComponent::Serialize(ar);
    }
    // Writes the whole body of the record, from the schema number to the last object. It must be
    // set before the object is stored.
    std::function<void(CArchive&)> m_write;
};
// This schema goes into the class tag that the archive writes. The schema that the damaged records
// vary is a separate DWORD at the start of the body, written by m_write, so a body can claim
// schema 3 under an ordinary tag.
IMPLEMENT_SERIAL(CRawRecord, CODComponent, VERSIONABLE_SCHEMA | 2)

namespace {

struct DrawArchiveTest : testing::Test {
    static void SetUpTestSuite()
    {
        // An archive finds a class by the name in its tag, so the classes are registered before
        // any test loads. Once per suite is enough.
        RegisterComponentTestClasses();
        AfxRegisterClass(RUNTIME_CLASS(CRawRecord));
    }
    void SetUp() override { LiveBoxes() = 0; }
    // This runs after the locals of the test body are destroyed, so boxes on the stack and trees
    // held by unique_ptr are already gone. A count above zero means a leaked box.
    void TearDown() override { EXPECT_EQ(LiveBoxes(), 0); }
};

// Keeps the order of drawing, so an index into the result tells which box was drawn when.
std::vector<QRect> Rectangles(const CRecordingDC& dc)
{
    std::vector<QRect> result;
    for (const RecordedCall& call : dc.Calls()) {
        if (call.op == "Rectangle")
            result.push_back(call.rect);
    }
    return result;
}

// Two boxes in a group under a root, the second box red, the group moved.
CODComponent* MakeTree()
{
    // The caller owns the returned root. The parents own the children made here, so deleting the
    // root frees the whole tree.
    auto* root = new CODComponent;
    auto* group = new CODComponent;
    group->AppendChild(new CTestBox(CRect(0, 0, 10, 10)));
    auto* red = new CTestBox(CRect(20, 0, 30, 10));
    CODLineProperties line;
    line.SetColor(RGB(255, 0, 0));
    // The component doesn't keep the address of the local, so line may go out of scope when the
    // function returns.
    red->SetProperty(&line);
    group->AppendChild(red);
    root->AppendChild(group);
    root->AppendChild(new CTestBox(CRect(50, 50, 60, 60)));
    // Only the group moves: its boxes go from x 0 and 20 to x 100 and 120, while the box directly
    // under the root stays at x 50.
    group->Translate(100, 0);
    group->SetName("group");
    return root;
}

TEST_F(DrawArchiveTest, DrawingVisitsChildrenInOrderAndSkipsInvisibleOnes)
{
    std::unique_ptr<CODComponent> root(MakeTree());
    CRecordingDC dc;
    root->Draw(&dc);
    auto rects = Rectangles(dc);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].left(), 100) << "the group's transform reaches its children";
    EXPECT_EQ(rects[1].left(), 120);
    EXPECT_EQ(rects[2].left(), 50);
    // Calls() is indexed directly here, which relies on each box recording exactly one call: entry
    // 1 is the red box and entry 2 the one drawn after it.
    EXPECT_EQ(dc.Calls()[1].penColor, RGB(255, 0, 0)) << "the red box's own line";
    EXPECT_NE(dc.Calls()[2].penColor, RGB(255, 0, 0)) << "the pen is restored after it";

    CODComponent* group = root->GetChild(0);
    group->SetIntValue(OD_PROP_VISIBLE, FALSE);
    // The recorder accumulates calls. Without clearing, the three rectangles of the first pass
    // would be counted with the one of the second.
    dc.Clear();
    root->Draw(&dc);
    rects = Rectangles(dc);
    ASSERT_EQ(rects.size(), 1u) << "an invisible group hides its visible children";
    EXPECT_EQ(rects[0].left(), 50);
}

TEST_F(DrawArchiveTest, TrackingDrawsDottedNotXorAndClearsTheFlags)
{
    std::unique_ptr<CODComponent> root(MakeTree());
    CRecordingDC dc;
    root->DrawTracking(&dc);
    ASSERT_FALSE(dc.Calls().empty());
    for (const RecordedCall& call : dc.Calls()) {
        // The low four bits of a GDI pen style hold the line style. The mask drops the type, cap
        // and join bits so that only the dotted style is compared.
        EXPECT_EQ(call.penStyle & 0xF, DWORD(PS_DOT));
        // With this raster operation, drawing the same outline a second time restores the pixels
        // beneath it.
        EXPECT_EQ(call.rop2, R2_NOTXORPEN);
    }
    EXPECT_FALSE(root->GetTrackingFlag());
    // The red box lies two levels down, so this shows that the flag is cleared through the tree
    // and not just on the root.
    EXPECT_FALSE(root->GetChild(0)->GetChild(1)->GetTrackingFlag());
}

// Equal trees: ids, bounds, transforms, property values in order, children in order.
void ExpectEqualTrees(CODComponent& a, CODComponent& b)
{
    // A copy or a loaded object must have the same derived class; a box that came back as a plain
    // component would fail here.
    EXPECT_EQ(a.GetRuntimeClass(), b.GetRuntimeClass());
    EXPECT_EQ(a.GetId(), b.GetId());
    EXPECT_EQ(CRect(a.GetBounds()), CRect(b.GetBounds()));
    // The transforms are compared as copies in locals, since GetTransform returns null for a
    // component that has none.
    CODTransform ta, tb;
    a.CopyTransform(ta);
    b.CopyTransform(tb);
    EXPECT_TRUE(ta == tb);
    // The assertion keeps the loop from indexing past the end of the shorter list. It returns from
    // this call only, so after a mismatch in one subtree the callers still compare the siblings.
    ASSERT_EQ(a.GetPropertyListCount(), b.GetPropertyListCount());
    for (int i = 0; i < a.GetPropertyListCount(); ++i)
        EXPECT_TRUE(a.GetPropertyAt(i)->IsEqual(b.GetPropertyAt(i))) << "property " << i;
    ASSERT_EQ(a.GetChildCount(), b.GetChildCount());
    for (int i = 0; i < a.GetChildCount(); ++i) {
        // Parent and index belong to the tree a child stands in, so they are checked against b
        // itself and not compared with a's values.
        EXPECT_EQ(b.GetChild(i)->GetParent(), &b);
        EXPECT_EQ(b.GetChild(i)->GetIndexInParent(), i);
        ExpectEqualTrees(*a.GetChild(i), *b.GetChild(i));
    }
}

TEST_F(DrawArchiveTest, CloneIsEqualAndIndependent)
{
    CODComponent root;
    auto* group = new CTestBox(CRect(0, 0, 5, 5));
    group->AppendChild(new CTestBox(CRect(0, 0, 10, 10)));
    group->AppendChild(new CTestBox(CRect(20, 0, 30, 10)));
    // The group gets a parent so that the null parent of the clone below means something.
    root.AppendChild(group);
    group->Translate(100, 0);
    group->SetName("group");
    CODStringProperty extra(7000, "twice");
    // The id is not in the list yet, so this adds the property. AddPropertyAtFront then puts a
    // second one with the same id before it, and a lookup must answer the one in front, in the
    // clone too.
    group->SetProperty(&extra);
    CODStringProperty first(7000, "front");
    group->AddPropertyAtFront(&first);
    std::unique_ptr<CODComponent> copy(group->Clone());
    ExpectEqualTrees(*group, *copy);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetPropertyAt(0), group->GetPropertyAt(0)) << "the very same objects, in the same order";
    CString text;
    copy->GetStringValue(7000, text);
    EXPECT_EQ(text, CString("front"));

    copy->GetChild(0)->Translate(5, 5);
    // The name object is shared by both components at this point. Setting a name has to put
    // another object into the copy's list, or the group would be renamed as well.
    copy->SetName("copy");
    EXPECT_EQ(group->GetName(), CString("group"));
    EXPECT_EQ(CRect(group->GetChild(0)->GetBounds()), CRect(100, 0, 110, 10));
    EXPECT_NE(copy->GetChild(0), group->GetChild(0));
}

TEST_F(DrawArchiveTest, TreeWrittenAndReadBackIsEqual)
{
    std::unique_ptr<CODComponent> root(MakeTree());
    // A chosen id shows that the stored value comes back, and not one given out at loading.
    root->GetChild(0)->SetId(42);
    // The cast selects the archive operator for objects, which writes a class tag before the body
    // so that loading can create the right class.
    auto bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(root.get()); });
    CODComponent* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    ASSERT_NE(loaded, nullptr);
    std::unique_ptr<CODComponent> owner(loaded);
    ExpectEqualTrees(*root, *loaded);
    EXPECT_EQ(loaded->GetChild(0)->GetId(), 42u);
}

TEST_F(DrawArchiveTest, LegacyRecordMakesTypeNameAndVisible)
{
    auto bytes = StoreBytes([&](CArchive& ar) {
        // Writes the class tag alone, so the body can be spelled out by hand in the older layout:
        // schema 1, id, type, name, four bounds and a null object. The visible flag, the
        // properties, the child count and the attached object follow.
        ar.WriteClass(RUNTIME_CLASS(CODComponent));
        ar << DWORD(1) << DWORD(9) << CString("Kind") << CString("Label");
        ar << 1 << 2 << 3 << 4;
        ar << static_cast<CObject*>(nullptr);
        ar << 0; // not visible
        CODLineProperties line;
        ar << DWORD(1) << static_cast<CObject*>(&line);
        ar << DWORD(0) << static_cast<CObject*>(nullptr);
    });
    CODComponent* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    std::unique_ptr<CODComponent> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetType(), CString("Kind"));
    EXPECT_EQ(loaded->GetName(), CString("Label"));
    EXPECT_FALSE(loaded->IsVisible());
    EXPECT_EQ(CRect(loaded->GetBounds()), CRect(1, 2, 3, 4));
    // Three properties are made from the plain type, name and visible fields, and one, the line,
    // is read from the stored list. The made ones come first.
    ASSERT_EQ(loaded->GetPropertyListCount(), 4);
    const int order[] = { OD_PROP_TYPE, OD_PROP_NAME, OD_PROP_VISIBLE, OD_PROP_LINE };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded->GetPropertyAt(i)->GetId(), order[i]);
    CRecordingDC dc;
    loaded->Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

// Damaged and hostile records: each is refused with an archive error and leaks nothing.
TEST_F(DrawArchiveTest, DamagedRecordsAreRefused)
{
    // Builds a record in which only the schema and the child section vary. The rest is fixed: id
    // 1, zero bounds, a null object, no properties and a null attached object.
    auto record = [](DWORD schema, const std::function<void(CArchive&)>& children) {
        CRawRecord raw;
        // Capturing by reference is enough, because StoreBytes calls this before the enclosing
        // lambda returns.
        raw.m_write = [&](CArchive& ar) {
            ar << schema << DWORD(1) << 0 << 0 << 0 << 0 << static_cast<CObject*>(nullptr);
            ar << DWORD(0);
            children(ar);
            ar << static_cast<CObject*>(nullptr);
        };
        return StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&raw); });
    };
    struct Row {
        const char* name;
        Bytes bytes;
        int cause;
    } rows[] = {
        { "unknown later schema", record(3, [](CArchive& ar) { ar << DWORD(0); }), CArchiveException::badSchema },
        { "child count beyond the file", record(2, [](CArchive& ar) { ar << DWORD(0x10000000); }),
            CArchiveException::endOfFile },
        // Object 2 (after its class, 1) is the record being read: a cycle.
        { "record naming itself as its child", record(2, [](CArchive& ar) { ar << DWORD(1) << WORD(2); }),
            CArchiveException::badIndex },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The cause is checked only in the handler, so a load that finishes has to report a
        // failure itself. Otherwise a record accepted by mistake would pass the row unnoticed.
        try {
            LoadBytes(row.bytes, [&](CArchive& ar) {
                CODComponent* p = nullptr;
                ar >> p;
                delete p;
                ADD_FAILURE() << "loaded";
            });
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, row.cause);
        }
    }

    // A null child in a record is dropped, so the loaded tree never holds one.
    Bytes withNull = record(2, [](CArchive& ar) {
        CTestBox box;
        // The count says 2 but only one entry is an object, so the loaded list must have length 1.
        ar << DWORD(2) << static_cast<CObject*>(nullptr) << static_cast<CObject*>(&box);
    });
    CODComponent* loaded = nullptr;
    LoadBytes(withNull, [&](CArchive& ar) { ar >> loaded; });
    std::unique_ptr<CODComponent> owner(loaded);
    ASSERT_EQ(loaded->GetChildCount(), 1);
    loaded->RemoveAllChildren();
}

// The attached object is any object, so a later record may name it again for a counted holder: a
// parent's child list or a property list. It then has two holders and is freed once, by the last.
TEST_F(DrawArchiveTest, AttachedObjectNamedAgainByACountedHolderIsFreedOnce)
{
    auto raw = [](const std::function<void(CArchive&)>& tail) {
        auto record = std::make_unique<CRawRecord>();
        // The tail is captured by value, since the record is stored long after this lambda has
        // returned.
        record->m_write = [tail](CArchive& ar) {
            ar << DWORD(2) << DWORD(0) << 0 << 0 << 0 << 0 << static_cast<CObject*>(nullptr);
            tail(ar);
        };
        return record;
    };
    // An archive remembers the addresses of stored objects and writes a repeated one as a
    // reference to the first. Writing this box or text twice therefore makes both places in the
    // loaded tree name one object.
    CTestBox box;
    CODStringProperty text(7000, "attached");
    auto holder = [&](const CObject* pAttached) {
        // No properties and no children; the object named here takes the attached place at the end
        // of the record.
        return raw([pAttached](CArchive& ar) { ar << DWORD(0) << DWORD(0) << pAttached; });
    };
    struct Row {
        const char* name;
        std::function<void(CArchive&)> rest; // after the first child, which holds the object attached
        const CObject* pAttached;
        std::function<bool(CODComponent&)> holdsIt; // on the root's second child
    } rows[] = {
        { "as the root's next child", [&](CArchive& ar) { ar << static_cast<const CObject*>(&box); }, &box,
            [](CODComponent& second) { return second.IsKindOf(RUNTIME_CLASS(CTestBox)) != FALSE; } },
        { "in a sibling's property list",
            [&](CArchive& ar) {
                auto sibling = raw([&](CArchive& inner) {
                    inner << DWORD(1) << static_cast<const CObject*>(&text) << DWORD(0)
                          << static_cast<CObject*>(nullptr);
                });
                ar << static_cast<const CObject*>(sibling.get());
            },
            &text,
            [](CODComponent& second) {
                CString value;
                return second.GetStringValue(7000, value) && value == CString("attached");
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto first = holder(row.pAttached);
        auto root = raw([&](CArchive& ar) {
            // The root has no properties and two children. The holder comes first, so the object
            // is first read as attached and only then named for a counted holder.
            ar << DWORD(0) << DWORD(2) << static_cast<const CObject*>(first.get());
            row.rest(ar);
            ar << static_cast<CObject*>(nullptr);
        });
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(root.get()); });
        CODComponent* loaded = nullptr;
        LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetChildCount(), 2);
        EXPECT_TRUE(row.holdsIt(*loaded->GetChild(1)));
        // Deleted by hand and not through a smart pointer, because the count has to be read after
        // the tree is gone. In the first row a loaded box exists beside the local one: a leak
        // would leave 2.
        delete loaded;
        EXPECT_EQ(LiveBoxes(), 1) << "only the box of the test is left";
    }
}

TEST_F(DrawArchiveTest, PositionRecordRoundTripsItsPoints)
{
    CODComponentPosition pos;
    const POINT points[] = { { 1, 2 }, { 3, 4 }, { -5, 6 } };
    pos.SetPoints(points, 3);
    pos.SetBounds(CRect(1, 1, 9, 9));
    CODTransform t;
    t.Translate(4, 5);
    pos.SetTransform(&t);
    // Serialize is called directly, so no class tag is written. Loading must call it on an
    // existing object in the same way.
    auto bytes = StoreBytes([&](CArchive& ar) { pos.Serialize(ar); });
    CODComponentPosition back;
    back.SetTransform(&t); // replaced, not leaked, by loading
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetPointCount(), 3);
    EXPECT_EQ(back.GetPoints()[2].x, -5);
    EXPECT_EQ(back.GetBounds(), CRect(1, 1, 9, 9));
    ASSERT_NE(back.GetTransform(), nullptr);
    EXPECT_TRUE(*back.GetTransform() == t);
    // A count of zero empties the list even though the pointer is valid.
    pos.SetPoints(points, 0);
    EXPECT_EQ(pos.GetPointCount(), 0);

    // A point count the record cannot hold is refused before anything is allocated.
    Bytes huge = StoreBytes([&](CArchive& ar) {
        // The count claims 2147483647 points of 8 bytes, about 16 GB, in a record that ends right
        // after it.
        ar << static_cast<CObject*>(nullptr) << 0 << 0 << 0 << 0 << DWORD(0x7FFFFFFF);
    });
    EXPECT_THROW(LoadBytes(huge, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
}

TEST_F(DrawArchiveTest, OrderedSetByCentre)
{
    CTestBox a(CRect(0, 0, 20, 0)), b(CRect(20, 0, 40, 0)), c(CRect(10, 0, 30, 0)), d(CRect(20, 0, 40, 5));
    CODComponentOrderedSet set(CompareCenterX);
    EXPECT_EQ(set.InsertOrdered(&a), 0); // centre 10
    EXPECT_EQ(set.InsertOrdered(&b), 1); // centre 30
    EXPECT_EQ(set.InsertOrdered(&c), 1); // centre 20
    EXPECT_EQ(set.InsertOrdered(&d), 3); // centre 30 again: after the first 30
    // Inserts the members of the first set again in order of vertical centre. Three boxes have
    // height 0 and centre 0; only d reaches down to 5, so it comes last.
    CODComponentOrderedSet byY(CompareCenterY, &set);
    EXPECT_EQ(byY.GetCount(), 4);
    EXPECT_EQ(byY.GetAt(3), &d);
    CODComponentSet empty;
    // With nothing inserted there is no position to return, and -1 can't be mistaken for the index
    // 0 that a first insertion gives.
    EXPECT_EQ(byY.InsertAll(&empty), -1);
}

} // namespace
