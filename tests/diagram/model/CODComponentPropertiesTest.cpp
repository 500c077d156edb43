// Component properties: lookup through the ancestors, changes shared through the cache, values by id.
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/properties/PropertyTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the change notifications.
class CNotifiedBox : public CTestBox {
public:
    // Records the call without passing it to the base class. The counter covers changes to
    // properties already in the list, as a first SetProperty adds without a notification.
    void OnPropertyChanged(CODProperty* pProp) override
    {
        ++m_nChanges;
        m_pLast = pProp;
    }
    int m_nChanges = 0;
    // Not owned. It is only good for comparing while the component still holds the property, since
    // a later change replaces the object.
    CODProperty* m_pLast = nullptr;
};

struct PropertiesTest : testing::Test {
    void SetUp() override
    {
        // Components take their property objects from the cache in use. One is made only if none
        // exists, and the fixture holds it so that it outlives the components in the test body.
        if (!CODPropertyCache::GetGlobal())
            m_pCache = std::make_unique<CODPropertyCache>();
    }
    std::unique_ptr<CODPropertyCache> m_pCache;
};

TEST_F(PropertiesTest, EqualValuesShareOneObjectAndAChangeMakesANewOne)
{
    CTestBox a, b;
    CODLineProperties line;
    line.SetColor(RGB(1, 2, 3));
    // Both calls pass the same values, so the cache hands both boxes one object.
    a.SetProperty(&line);
    b.SetProperty(&line);
    CODProperty* shared = a.FindProperty(OD_PROP_LINE);
    EXPECT_EQ(shared, b.FindProperty(OD_PROP_LINE));
    EXPECT_NE(shared, &line) << "the given object is never stored";

    // The id names a member of the line composite. Since b holds the same line object, the change
    // has to go into a new object for a; writing in place would recolour b too.
    EXPECT_TRUE(a.SetDWordValue(OD_PROP_LINE_COLOR, RGB(9, 9, 9)));
    auto* aLine = dynamic_cast<CODLineProperties*>(a.FindProperty(OD_PROP_LINE));
    auto* bLine = dynamic_cast<CODLineProperties*>(b.FindProperty(OD_PROP_LINE));
    ASSERT_TRUE(aLine && bLine);
    EXPECT_NE(aLine, bLine);
    EXPECT_EQ(aLine->GetColor(), RGB(9, 9, 9));
    EXPECT_EQ(bLine->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(aLine->GetWidth(), line.GetWidth()) << "only the member set changes";
}

TEST_F(PropertiesTest, LookupClimbsTheAncestorsOnlyWhenAsked)
{
    CTestModel model;
    CODLineProperties line;
    // The line is set on the model alone, two levels above the box, so a search has to pass the
    // group, which has none.
    model.SetProperty(&line);
    auto* group = new CODComponent;
    auto* box = new CTestBox;
    group->AppendChild(box);
    model.AppendChild(group);
    EXPECT_EQ(box->FindProperty(OD_PROP_LINE), nullptr);
    EXPECT_EQ(box->FindProperty(OD_PROP_LINE, TRUE), model.FindProperty(OD_PROP_LINE));
    CODLineProperties out;
    // A colour unlike the model's shows whether the values are really copied into out.
    out.SetColor(RGB(5, 5, 5));
    EXPECT_EQ(box->GetProperty(OD_PROP_LINE, out), 0);
    EXPECT_EQ(box->GetProperty(OD_PROP_LINE, out, TRUE), 1);
    EXPECT_EQ(out.GetColor(), line.GetColor());
    // The answer is the direct parent, even though the line itself is found further up.
    EXPECT_EQ(box->GetAncestorPropertyContainer(), static_cast<IODPropertyContainer*>(group));
    EXPECT_EQ(model.GetAncestorPropertyContainer(), nullptr);
}

TEST_F(PropertiesTest, MemberSetterChangesOneMemberAndNotifiesOnce)
{
    CNotifiedBox box;
    // The edit composite is one of the default properties, so its member can be set without adding
    // anything first.
    EXPECT_TRUE(box.SetIntValue(OD_PROP_EDIT_CANMOVE, 0));
    EXPECT_EQ(box.m_nChanges, 1);
    auto* edit = dynamic_cast<CODEditProperties*>(box.FindProperty(OD_PROP_EDIT));
    ASSERT_NE(edit, nullptr);
    // The handler is given the object now in the list, not the one it replaced.
    EXPECT_EQ(box.m_pLast, edit);
    EXPECT_FALSE(edit->GetCanMove());
    EXPECT_FALSE(edit->IsMoveAllowed());
    EXPECT_TRUE(edit->GetCanRotate());
    int value = -1;
    EXPECT_TRUE(box.GetIntValue(OD_PROP_EDIT_CANMOVE, value));
    EXPECT_EQ(value, 0);

    // The variant path reaches the member the same way.
    ScopedVariant v;
    ScopedVariant::Int(v, VT_I4, 1);
    EXPECT_TRUE(box.SetValue(OD_PROP_EDIT_CANMOVE, v));
    // The property is looked up again, because the second change put a new object in the list and
    // edit may no longer be valid.
    EXPECT_TRUE(dynamic_cast<CODEditProperties*>(box.FindProperty(OD_PROP_EDIT))->GetCanMove());
    EXPECT_EQ(box.m_nChanges, 2);
}

TEST_F(PropertiesTest, AccessorsOnMissingOrMismatchedProperties)
{
    CNotifiedBox box;
    int n = 0;
    CString s;
    // A new box has no line property. Setting a member of it fails and doesn't create the
    // composite.
    EXPECT_FALSE(box.GetIntValue(OD_PROP_LINE_WIDTH, n));
    EXPECT_FALSE(box.SetIntValue(OD_PROP_LINE_WIDTH, 3));
    // Changing, updating and removing each report 0 when there is nothing to work on, and none of
    // them notifies.
    EXPECT_EQ(box.ChangeProperty(nullptr, 0xFFFF), 0);
    CODLineProperties line;
    EXPECT_EQ(box.UpdateProperty(&line), 0);
    EXPECT_EQ(box.RemoveProperty(OD_PROP_LINE), 0);
    EXPECT_EQ(box.m_nChanges, 0);

    // A plain property of another kind raises and leaves the list as it was.
    CODProperty* name = box.FindProperty(OD_PROP_NAME);
    // The name is a string property, and a number can't be stored in it. The exception must come
    // before the list is touched, so the same object is still found afterwards.
    EXPECT_THROW(box.SetIntValue(OD_PROP_NAME, 3), CODPropertyConversionException);
    EXPECT_EQ(box.FindProperty(OD_PROP_NAME), name);
    EXPECT_EQ(box.m_nChanges, 0);

    IPropertyContainer* container = nullptr;
    EXPECT_TRUE(box.GetPropertyContainer(OD_PROP_EDIT, &container));
    EXPECT_NE(container, nullptr);
    // The id is answered by the composite but is a plain value, not a container. The pointer
    // filled by the call before is reset to null, so a caller can't go on using the old one.
    EXPECT_FALSE(box.GetPropertyContainer(OD_PROP_EDIT_CANMOVE, &container));
    EXPECT_EQ(container, nullptr);
}

TEST_F(PropertiesTest, AddSetAndRemoveKeepFrontFirstOrder)
{
    CTestBox box;
    CODEditProperties edit(OD_PROP_EDIT);
    EXPECT_EQ(box.AddProperty(&edit), 0) << "the id is answered already";
    // The class of the property doesn't matter here, only its id: it is refused because the edit
    // composite already answers that id.
    CODLineProperties member(OD_PROP_EDIT_CANMOVE); // answered by the edit composite
    EXPECT_EQ(box.AddProperty(&member), 0);

    CODStringProperty label(5000, "first");
    box.SetProperty(&label); // not there: added at the front, no notification
    EXPECT_EQ(box.GetPropertyAt(0)->GetId(), 5000);
    CODStringProperty label2(5000, "second");
    // The id is in the list now, so this replaces the value and the list doesn't grow: four
    // defaults and one label make 5.
    box.SetProperty(&label2);
    CString text;
    EXPECT_TRUE(box.GetStringValue(5000, text));
    EXPECT_EQ(text, CString("second"));
    EXPECT_EQ(box.GetPropertyListCount(), 5);
    EXPECT_EQ(box.RemoveProperty(5000), 1);
    EXPECT_EQ(box.GetPropertyListCount(), 4);
}

// However its list was made (added to, copied, read back), a component finds every id its properties
// answer, the sub-ids of a composite among them, and no other: not one whose property was removed.
TEST_F(PropertiesTest, EveryIdTheListAnswersIsFoundHoweverTheListWasMade)
{
    CTestBox box;
    CODLineProperties line(OD_PROP_LINE);
    box.AddProperty(&line);
    // Small, large and negative ids are mixed, so a lookup can't rely on ids being positive or
    // close together.
    for (int nId : { 5000, 5063, -7, 1 << 30 }) {
        CODStringProperty text(nId, "x");
        box.AddProperty(&text);
    }
    // Removing one of the added ids must not hide the others, and the removed one must no longer
    // be answered.
    box.RemoveProperty(5063);
    const int answered[] = { OD_PROP_LINE, OD_PROP_LINE_STYLE, OD_PROP_EDIT, OD_PROP_EDIT_CANEDITVERTICES, OD_PROP_TYPE,
        OD_PROP_NAME, OD_PROP_VISIBLE, 5000, -7, 1 << 30 };
    // Beside the removed id these are a neighbour of a stored id, parts of composites the box
    // doesn't have, and the borderline values 0 and -1.
    const int unanswered[] = { 5063, 5001, OD_PROP_FILL, OD_PROP_FONT_HEIGHT, OD_PROP_FOLLOW_CONNECTION, 0, -1 };
    auto expectFound = [&](const CODComponent& comp) {
        for (int nId : answered) {
            const CODProperty* pProp = comp.FindProperty(nId);
            // HasId is asked and not GetId, because a sub-id is answered by its composite, whose
            // own id is another one.
            EXPECT_TRUE(pProp && pProp->HasId(nId)) << nId;
        }
        for (int nId : unanswered)
            EXPECT_EQ(comp.FindProperty(nId), nullptr) << nId;
    };
    {
        SCOPED_TRACE("added");
        expectFound(box);
    }
    {
        SCOPED_TRACE("copied");
        std::unique_ptr<CODComponent> copy(box.Clone());
        expectFound(*copy);
    }
    SCOPED_TRACE("read back");
    // The archive creates the box from the class name in the record, so the classes must be
    // registered before the load.
    RegisterComponentTestClasses();
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&box); });
    CODComponent* pLoaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; });
    ASSERT_NE(pLoaded, nullptr);
    std::unique_ptr<CODComponent> loaded(pLoaded);
    expectFound(*loaded);
}

TEST_F(PropertiesTest, AChangeTakesTheMaskedValuesOnly)
{
    CNotifiedBox box;
    CODLineProperties line;
    line.SetColor(RGB(1, 2, 3));
    box.SetProperty(&line);
    CODLineProperties wide;
    wide.SetWidth(10);
    // With the width bit alone, the default colour of wide is left out and the box keeps RGB(1, 2,
    // 3).
    EXPECT_EQ(box.ChangeProperty(&wide, CODLineProperties::MaskWidth), 1);
    auto* pLine = dynamic_cast<CODLineProperties*>(box.FindProperty(OD_PROP_LINE));
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(pLine->GetWidth(), 10);

    // A mask with all of these bits set takes every value, so the colour is now that of wide as
    // well.
    EXPECT_EQ(box.ChangeProperty(&wide, 0xFFFF), 1);
    pLine = dynamic_cast<CODLineProperties*>(box.FindProperty(OD_PROP_LINE));
    EXPECT_TRUE(pLine->IsEqual(&wide));
    EXPECT_NE(pLine, &wide) << "the given object is never stored";
    // The two ChangeProperty calls count; the first SetProperty only added the line.
    EXPECT_EQ(box.m_nChanges, 2);
}

TEST_F(PropertiesTest, NewComponentsStartWithTheDefaultsOfTheCacheInUse)
{
    CODStringProperty noType(OD_PROP_TYPE);
    CTestBox a, b;
    ASSERT_GT(a.GetPropertyListCount(), 0);
    // The pointers are compared, not the values: two new boxes share the very same default
    // objects.
    for (int i = 0; i < a.GetPropertyListCount(); ++i)
        EXPECT_EQ(a.GetPropertyAt(i), b.GetPropertyAt(i));
    EXPECT_EQ(CODPropertyCache::GetGlobal()->GetSharedProperty(&noType), a.FindProperty(OD_PROP_TYPE));

    // Constructing a cache puts it in use, so c takes its defaults from this one, while a and b
    // keep the objects they have.
    CODPropertyCache local;
    CTestBox c;
    EXPECT_EQ(local.GetSharedProperty(&noType), c.FindProperty(OD_PROP_TYPE));
    local.RemoveAll();
    // Draining leaves c with its old object, but a component made afterwards must take the new
    // entry. Defaults remembered from before the drain would fail here.
    CTestBox d;
    EXPECT_EQ(local.GetSharedProperty(&noType), d.FindProperty(OD_PROP_TYPE));
    EXPECT_NE(d.FindProperty(OD_PROP_TYPE), c.FindProperty(OD_PROP_TYPE)) << "a drained cache shares anew";
}

TEST_F(PropertiesTest, TypeAndNameFromTheStringTableAreTheObjectsOfTheCacheInUse)
{
    const UINT nStringId = 22174;
    CTestBox a, b;
    // One call loads the string and sets both properties. It is asserted, because the comparisons
    // below need a text.
    ASSERT_TRUE(a.SetTypeAndName(nStringId));
    ASSERT_TRUE(b.SetTypeAndName(nStringId));
    const CString text = a.GetType();
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_EQ(a.GetName(), text);
    EXPECT_EQ(a.FindProperty(OD_PROP_TYPE), b.FindProperty(OD_PROP_TYPE));
    EXPECT_EQ(a.FindProperty(OD_PROP_NAME), b.FindProperty(OD_PROP_NAME));

    // Built by hand from the same text, these ask a cache which object it holds for such a value.
    const CODStringProperty type(OD_PROP_TYPE, text), name(OD_PROP_NAME, text);
    CODPropertyCache local;
    CTestBox c;
    // The text was already loaded while the first cache was in use. The object made then must not
    // be reused here.
    c.SetTypeAndName(nStringId);
    EXPECT_EQ(c.FindProperty(OD_PROP_TYPE), local.GetSharedProperty(&type)) << "not the other cache's object";
    local.RemoveAll();
    CTestBox d;
    d.SetTypeAndName(nStringId);
    EXPECT_EQ(d.FindProperty(OD_PROP_TYPE), local.GetSharedProperty(&type)) << "a drained cache shares anew";
    EXPECT_EQ(d.FindProperty(OD_PROP_NAME), local.GetSharedProperty(&name));
    EXPECT_EQ(d.GetName(), text);
}

TEST_F(PropertiesTest, ApplyPropertiesChangesOnlyWhatTheComponentHas)
{
    CNotifiedBox box;
    CODLineProperties line;
    // The box needs a line of its own, or the red one would be skipped like the unknown id.
    box.SetProperty(&line);
    CODLineProperties red;
    red.SetColor(RGB(255, 0, 0));
    CODStringProperty name(OD_PROP_NAME, "applied");
    CODStringProperty unknown(6000, "ignored");
    CODPropertySet set;
    set.Add(&red);
    set.Add(&name);
    set.Add(&unknown);
    box.ApplyProperties(&set);
    // A null set is accepted and changes nothing, so the count below comes from the first call
    // alone.
    box.ApplyProperties(nullptr);
    // One for the line and one for the name. The id 6000 is not in the box, so it is neither added
    // nor told.
    EXPECT_EQ(box.m_nChanges, 2);
    EXPECT_EQ(dynamic_cast<CODLineProperties*>(box.FindProperty(OD_PROP_LINE))->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(box.GetName(), CString("applied"));
    EXPECT_EQ(box.FindProperty(6000), nullptr);
}

TEST_F(PropertiesTest, ValueTextGoesThroughTheClassMapThenTheComposite)
{
    CTestBox box;
    box.SetName("Anna");
    ScopedBstr text;
    ASSERT_TRUE(box.GetValueText(OD_PROP_NAME, &text.p));
    EXPECT_EQ(text.Utf8(), CString("Anna"));
    EXPECT_TRUE(box.SetValueText(OD_PROP_NAME, ScopedBstr("Berta").p));
    EXPECT_EQ(box.GetName(), CString("Berta"));
    EXPECT_EQ(box.GetPropertyCount(), 4);
    ASSERT_NE(box.GetPropertyInfoByIndex(0), nullptr);
    // The valid indices run from 0 to 3, so an index equal to the count answers null.
    EXPECT_EQ(box.GetPropertyInfoByIndex(4), nullptr);
}

TEST_F(PropertiesTest, EditableTestFollowsTheEditFlags)
{
    CTestBox a, b;
    CODComponentSet set;
    set.Add(&a);
    EXPECT_EQ(CODComponent::AnyEditableProperties(&set), 1);
    a.SetIntValue(OD_PROP_EDIT_READONLY, 1);
    EXPECT_EQ(CODComponent::AnyEditableProperties(&set), 0);
    // Without an edit property nothing forbids editing, so the component counts as editable again
    // although it was read-only before. A null set, by contrast, answers 0.
    a.RemoveProperty(OD_PROP_EDIT);
    EXPECT_EQ(CODComponent::AnyEditableProperties(&set), 1);
    EXPECT_EQ(CODComponent::AnyEditableProperties(nullptr), 0);
}

TEST_F(PropertiesTest, AChangeToEqualValuesKeepsOnlyAnObjectOfTheCacheInUse)
{
    CNotifiedBox box;
    CODLineProperties line;
    box.SetProperty(&line);
    CODProperty* pShared = box.FindProperty(OD_PROP_LINE);
    box.SetProperty(&line);
    EXPECT_EQ(box.FindProperty(OD_PROP_LINE), pShared);
    EXPECT_EQ(box.m_nChanges, 1) << "a change to the same values is still told";

    // From here on the box's line belongs to a cache no longer in use. Equal values are not enough
    // to keep it: the next SetProperty must swap it for the local cache's object.
    CODPropertyCache local;
    box.SetProperty(&line);
    EXPECT_EQ(box.FindProperty(OD_PROP_LINE), local.GetSharedProperty(&line));
    local.RemoveAll();
    box.SetProperty(&line);
    EXPECT_EQ(box.FindProperty(OD_PROP_LINE), local.GetSharedProperty(&line)) << "a drained cache shares anew";
}

TEST_F(PropertiesTest, SharePropertiesSwapsLoadedObjectsForCachedOnes)
{
    CTestBox a, b;
    // Private objects, as loading leaves them.
    CODLineProperties line;
    a.SetProperty(&line);
    b.SetProperty(&line);
    ASSERT_EQ(a.FindProperty(OD_PROP_LINE), b.FindProperty(OD_PROP_LINE));
    // Both boxes hold the same object before the call, and sharing must not part them.
    a.ShareProperties();
    EXPECT_EQ(a.FindProperty(OD_PROP_LINE), b.FindProperty(OD_PROP_LINE));
}

// Objects the cache held before it let go of its entries are no longer taken for shared ones.
TEST_F(PropertiesTest, SharePropertiesTakesTheCachesObjectsAfterItLetGo)
{
    CODPropertyCache cache;
    CTestBox a, b;
    CODLineProperties line;
    a.SetProperty(&line);
    // The box keeps holding this object after the cache is drained, so its address can't be given
    // to a new one and the pointer comparison below is meaningful.
    CODProperty* pOld = a.FindProperty(OD_PROP_LINE);
    a.ShareProperties();
    EXPECT_EQ(a.FindProperty(OD_PROP_LINE), pOld) << "already the cached object";
    cache.RemoveAll();
    b.SetProperty(&line);
    ASSERT_NE(b.FindProperty(OD_PROP_LINE), pOld);
    // The old object has the right values and was once the cached one, yet it must now be replaced
    // by the entry that b brought into the cache.
    a.ShareProperties();
    EXPECT_EQ(a.FindProperty(OD_PROP_LINE), b.FindProperty(OD_PROP_LINE));
}

} // namespace
