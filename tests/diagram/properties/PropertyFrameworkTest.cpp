// The property framework: class maps built from a base map, descriptor lookups, values as text.
#include "PropertyTestSupport.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/properties/CPropertyContainer.h"
#include <gtest/gtest.h>

using foundation::CBoolEnumeration;
using foundation::CPropertyContainer;

namespace {

// A container over its own members, as a composite property is: a colour, a bool flag shown as a
// choice, a plain int registered as VT_INT and an int choice registered without choices.
class TestValues : public CPropertyContainer<IODPropertyContainer, CPropertyAccessor<TestValues>> {
public:
    // The map is one static object for all instances of the class and outlives each test. Tests
    // therefore call RemoveAll before Register, so that no descriptors remain from an earlier one.
    static PropertyMap& GetClassPropertyMap()
    {
        static PropertyMap map;
        return map;
    }
    // Leads the container's own lookups and registrations to the class map above.
    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }

    // The && chain stops at the first registration that fails and returns FALSE, leaving the later
    // ids out. The two numbers after each id name the texts for its name and description, and both
    // must exist. Ids 3 and 4 share the member width, so they differ only in their display kind.
    BOOL Register()
    {
        typedef CPropertyAccessor<TestValues> A;
        // Only id 2 gets this enumeration; id 4 is also flagged as a choice but has none, which is
        // the case GetValueText must refuse.
        SmartPtr<CBoolEnumeration> pBools = new CBoolEnumeration;
        return RegisterProperty(1, 22192, 22193, std::make_shared<A>(&TestValues::GetColor, &TestValues::SetColor),
                   VT_UI4, OD_PROPFLAG_COLOR)
            && RegisterProperty(2, 22156, 22157, std::make_shared<A>(&TestValues::GetFlag, &TestValues::SetFlag),
                VT_BOOL, OD_PROPFLAG_CHOICE, pBools)
            && RegisterProperty(3, 22196, 22197, std::make_shared<A>(&TestValues::GetWidth, &TestValues::SetWidth),
                VT_INT, OD_PROPFLAG_VALUE)
            && RegisterProperty(4, 22198, 22199, std::make_shared<A>(&TestValues::GetWidth, &TestValues::SetWidth),
                VT_INT, OD_PROPFLAG_CHOICE);
    }

    DWORD GetColor() const { return color; }
    void SetColor(DWORD c) { color = c; }
    int GetFlag() const { return flag; }
    void SetFlag(int f) { flag = f; }
    int GetWidth() const { return width; }
    void SetWidth(int w) { width = w; }

    // These typed accessors store and return nothing. GetValue and SetValue still reach the
    // members, through the getter and setter pairs given in Register.
    BOOL GetDWordValue(int, DWORD&) override { return FALSE; }
    BOOL GetLongValue(int, LONG&) override { return FALSE; }
    BOOL GetIntValue(int, int&) override { return FALSE; }
    BOOL GetStringValue(int, CString&) override { return FALSE; }
    BOOL SetDWordValue(int, DWORD) override { return FALSE; }
    BOOL SetLongValue(int, LONG) override { return FALSE; }
    BOOL SetIntValue(int, int) override { return FALSE; }
    BOOL SetStringValue(int, LPCTSTR) override { return FALSE; }

    // Public, so that tests can set and check the members without going through the code under
    // test.
    DWORD color = 0;
    int flag = 0;
    int width = 0;
};

// A component-like container over the no-op accessor: its base registers 40, 340, 350, 380.
template <int N>
class NoopContainer : public CPropertyContainer<IODPropertyContainer, CPropertyNoopAccessor> {
public:
    // Each N makes a class of its own with its own static map, so containers with different
    // numbers share no descriptors.
    static PropertyMap& Map()
    {
        static PropertyMap map;
        return map;
    }
    PropertyMap& GetPropertyMap() override { return Map(); }
    using CPropertyContainer::RegisterProperty;

    BOOL GetDWordValue(int, DWORD&) override { return FALSE; }
    BOOL GetLongValue(int, LONG&) override { return FALSE; }
    BOOL GetIntValue(int, int&) override { return FALSE; }
    BOOL GetStringValue(int, CString&) override { return FALSE; }
    BOOL SetDWordValue(int, DWORD) override { return FALSE; }
    BOOL SetLongValue(int, LONG) override { return FALSE; }
    BOOL SetIntValue(int, int) override { return FALSE; }
    BOOL SetStringValue(int, LPCTSTR) override { return FALSE; }
};

// Lists the ids in index order, which shows how the map sorts them.
std::vector<int> Ids(IPropertyContainer& c)
{
    std::vector<int> ids;
    for (int i = 0; i < c.GetPropertyCount(); ++i)
        ids.push_back(c.GetPropertyInfoAt(i)->GetId());
    return ids;
}

auto noop = std::make_shared<CPropertyNoopAccessor>();

} // namespace

// The base's entries are merged first and the derived class registers afterwards, so a repeated id
// ends up with the derived descriptor.
TEST(PropertyMap, DerivedClassMergesItsBaseAndReplacesRepeatedIds)
{
    NoopContainer<1> base;
    // The map is static and may still hold entries, for instance when the tests are repeated in
    // one process.
    base.Map().RemoveAll();
    ASSERT_TRUE(base.RegisterProperty(40, 22278, 22279, noop, VT_EMPTY, OD_PROPFLAG_COMPOSITE));
    ASSERT_TRUE(base.RegisterProperty(340, 22174, 22175, noop, VT_BSTR, OD_PROPFLAG_VALUE));
    ASSERT_TRUE(base.RegisterProperty(350, 22176, 22177, noop, VT_BSTR, OD_PROPFLAG_VALUE));
    ASSERT_TRUE(base.RegisterProperty(380, 22178, 22179, noop, VT_BOOL, OD_PROPFLAG_CHOICE));

    NoopContainer<2> derived;
    derived.Map().RemoveAll();
    ASSERT_TRUE(derived.Map().Merge(base.Map()));
    // 20 is registered before 10, yet the list below starts with 10: the order follows the ids,
    // not the registrations.
    ASSERT_TRUE(derived.RegisterProperty(20, 22270, 22271, noop, VT_EMPTY, OD_PROPFLAG_COMPOSITE));
    ASSERT_TRUE(derived.RegisterProperty(10, 22272, 22273, noop, VT_EMPTY, OD_PROPFLAG_COMPOSITE));
    EXPECT_EQ(Ids(derived), (std::vector<int> { 10, 20, 40, 340, 350, 380 }));

    // Re-registering an inherited id replaces its descriptor without growing the map.
    IProperty* pInherited = derived.GetPropertyInfo(350);
    // This overload takes the texts themselves instead of text numbers.
    ASSERT_TRUE(derived.RegisterProperty(350, "Name", "Another description", noop, VT_BSTR, OD_PROPFLAG_VALUE));
    // Four merged ids and two new ones make six; the replaced 350 adds none.
    EXPECT_EQ(derived.GetPropertyCount(), 6);
    EXPECT_NE(derived.GetPropertyInfo(350), pInherited);
    // Merging shares the descriptor instead of copying it, so the base still has the very object
    // that the derived map held before. Replacing it changed the derived map alone.
    EXPECT_EQ(base.GetPropertyInfo(350), pInherited);

    // Index edges: the count gives none, a negative index the lowest id.
    EXPECT_EQ(derived.GetPropertyInfoAt(6), nullptr);
    EXPECT_EQ(derived.GetPropertyInfoAt(-1)->GetId(), 10);

    // Names compare exactly.
    ScopedBstr name("Name"), lower("name");
    EXPECT_EQ(derived.FindPropertyInfo(name.p)->GetId(), 350);
    EXPECT_EQ(derived.FindPropertyInfo(lower.p), nullptr);
    EXPECT_EQ(derived.FindPropertyInfo(nullptr), nullptr);

    // The no-op accessor: an id registered with an accessor answers TRUE and leaves the variant
    // empty; merged entries come without accessors.
    ScopedVariant v;
    EXPECT_TRUE(derived.GetValue(10, &v));
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_FALSE(derived.GetValue(340, &v));
    // An unknown id gives the same FALSE as a known id without an accessor, so the result alone
    // does not tell them apart.
    EXPECT_FALSE(derived.GetValue(999, &v));
}

// Text numbers 1 and 2 have no strings, so the registration fails as a whole and no half-filled
// descriptor enters the map.
TEST(PropertyMap, MissingTextFailsTheRegistrationAndKeepsNothing)
{
    NoopContainer<3> c;
    c.Map().RemoveAll();
    EXPECT_FALSE(c.RegisterProperty(10, 1, 2, noop, VT_I4, OD_PROPFLAG_VALUE));
    EXPECT_EQ(c.GetPropertyCount(), 0);
    // A negative index means the lowest id only while there is one; an empty map answers null.
    EXPECT_EQ(c.GetPropertyInfoAt(-1), nullptr);
    EXPECT_FALSE(c.Map().Insert(nullptr));
}

TEST(PropertyDescriptor, CarriesItsTextsTypeFlagsAndChoices)
{
    TestValues values;
    TestValues::GetClassPropertyMap().RemoveAll();
    ASSERT_TRUE(values.Register());
    IProperty* p = values.GetPropertyInfo(2);
    ASSERT_NE(p, nullptr);
    ScopedBstr name, description;
    name.p = p->GetName();
    description.p = p->GetDescription();
    EXPECT_EQ(name.Utf8(), "EditReadOnly");
    EXPECT_EQ(description.Utf8(), "Returns/sets a value that determines if an edit related property is read-only.");
    EXPECT_EQ(p->GetType(), VT_BOOL);
    EXPECT_EQ(p->GetFlags(), DWORD(OD_PROPFLAG_CHOICE));
    // Register passes no tag, and -1 is what a descriptor then reports.
    EXPECT_EQ(p->GetTag(), -1);

    SmartPtr<IEnumeration> pEnum;
    // Attach takes over the reference that GetEnumeration returns, without adding another.
    pEnum.Attach(p->GetEnumeration());
    ASSERT_NE(pEnum, nullptr);
    // ASSERT stops the test here, since the calls below rely on index 0 being present.
    ASSERT_EQ(pEnum->GetCount(), 2);
    ScopedVariant first;
    ScopedBstr firstText;
    ASSERT_TRUE(pEnum->GetValue(0, &first));
    ASSERT_TRUE(pEnum->GetText(0, &firstText.p));
    EXPECT_EQ(first.vt, VT_BOOL);
    // VARIANT_TRUE is -1, not 1, so a plain comparison with TRUE would fail.
    EXPECT_EQ(first.boolVal, VARIANT_TRUE);
    EXPECT_EQ(firstText.Utf8(), "True");
    // Out of range: output untouched.
    ScopedVariant untouched;
    // Index 2 equals the count and is the first one past the end.
    EXPECT_FALSE(pEnum->GetValue(2, &untouched));
    EXPECT_EQ(untouched.vt, VT_EMPTY);

    void* pFace = nullptr;
    EXPECT_TRUE(p->QueryGuid(IID_IProperty, &pFace));
    EXPECT_FALSE(p->QueryGuid(IID_IEnumeration, &pFace));
    // pFace still carried the answer of the first query, so the refused one has to clear it.
    EXPECT_EQ(pFace, nullptr);
}

TEST(PropertyContainer, ValuesAsTextByDisplayKind)
{
    TestValues values;
    TestValues::GetClassPropertyMap().RemoveAll();
    ASSERT_TRUE(values.Register());
    // 16777215 is 0xFFFFFF, only six digits, so the expected text also shows the padding to eight.
    values.color = 16777215;
    values.flag = 1;
    // Read by both id 3 and id 4: the same 7 gives a text for the plain value and none for the
    // choice without an enumeration.
    values.width = 7;

    struct Row {
        const char* name;
        int id;
        bool produced;
        const char* text;
    } rows[] = {
        { "colour: 0x and eight digits", 1, true, "0x00FFFFFF" },
        { "bool choice through the enumeration", 2, true, "True" },
        { "plain int", 3, true, "7" },
        // Fixed: a choice without an enumeration produces no text and says so.
        { "choice without enumeration", 4, false, nullptr },
        { "unknown id", 9, false, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new holder for each row, so the null check cannot meet a text left by the row before.
        ScopedBstr text;
        EXPECT_EQ(values.GetValueText(row.id, &text.p), row.produced ? TRUE : FALSE);
        if (row.produced) {
            EXPECT_EQ(text.Utf8(), row.text);
        } else {
            EXPECT_EQ(text.p, nullptr);
        }
    }
    values.flag = 0;
    ScopedBstr falseText;
    EXPECT_TRUE(values.GetValueText(2, &falseText.p));
    EXPECT_EQ(falseText.Utf8(), "False");
}

// Only the plain value, id 3, can be set from text. Each refusal is checked by its result, and
// where a member could have changed, by that member too.
TEST(PropertyContainer, SetValueTextStoresPlainValuesOnlyAndSaysSo)
{
    TestValues values;
    TestValues::GetClassPropertyMap().RemoveAll();
    ASSERT_TRUE(values.Register());
    values.color = 5;
    values.flag = 0;

    ScopedBstr number("42"), notNumber("wide"), colour("0x00FF00FF"), choice("True");
    EXPECT_TRUE(values.SetValueText(3, number.p));
    EXPECT_EQ(values.width, 42);
    // Fixed: texts that store nothing answer FALSE instead of TRUE.
    EXPECT_FALSE(values.SetValueText(3, notNumber.p));
    // Still the 42 from before: text that is not a number does not reset the value to 0.
    EXPECT_EQ(values.width, 42);
    // Refused even though the text has the form that GetValueText produces for a colour.
    EXPECT_FALSE(values.SetValueText(1, colour.p));
    EXPECT_EQ(values.color, 5u);
    // "True" is a text of the enumeration, but choices are not looked up when setting.
    EXPECT_FALSE(values.SetValueText(2, choice.p));
    EXPECT_EQ(values.flag, 0);
    EXPECT_FALSE(values.SetValueText(9, number.p));
}

TEST(PropertyContainer, SetValueTakesTheExchangedAndTheRegisteredType)
{
    TestValues values;
    TestValues::GetClassPropertyMap().RemoveAll();
    ASSERT_TRUE(values.Register());
    ScopedVariant v;

    // Exchanged as VT_I4, whatever the descriptor says.
    ASSERT_TRUE(values.GetValue(1, &v));
    EXPECT_EQ(v.vt, VT_I4);

    // The rows run in order on one object, so a refused row expects the value left by an earlier
    // one: VT_UI1 with 13 is neither VT_I4 nor the registered VT_INT, and width stays 12.
    struct Row {
        const char* name;
        int id;
        VARTYPE vt;
        LONG value;
        BOOL result;
        int expected;
    } rows[] = {
        { "int member from VT_I4", 3, VT_I4, 11, TRUE, 11 },
        { "int member from its registered VT_INT", 3, VT_INT, 12, TRUE, 12 },
        { "int member refuses VT_UI1", 3, VT_UI1, 13, FALSE, 12 },
        { "colour from VT_I4", 1, VT_I4, 0x123456, TRUE, 0x123456 },
        { "colour from its registered VT_UI4, top bit set", 1, VT_UI4, LONG(0xFF000001), TRUE, int(0xFF000001) },
        { "bool flag from VT_I4", 2, VT_I4, 1, TRUE, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedVariant::Int(v, row.vt, row.value);
        EXPECT_EQ(values.SetValue(row.id, v), row.result);
        // Picks the member behind the id. The colour is compared as an int, so 0xFF000001 appears
        // as the same negative number on both sides.
        int actual = row.id == 1 ? int(values.color) : row.id == 2 ? values.flag : values.width;
        EXPECT_EQ(actual, row.expected);
    }
    // A VT_BOOL given to a flag registered as VT_BOOL is stored as 1 or 0.
    ScopedVariant::Bool(v, false);
    EXPECT_TRUE(values.SetValue(2, v));
    EXPECT_EQ(values.flag, 0);
    ScopedVariant::Bool(v, true);
    EXPECT_TRUE(values.SetValue(2, v));
    // The variant carried VARIANT_TRUE, which is -1; the flag must hold 1.
    EXPECT_EQ(values.flag, 1);
    ScopedVariant::Text(v, "3");
    // SetValue does not parse text, even when it is a number; SetValueText is the way for that.
    EXPECT_FALSE(values.SetValue(3, v));
}
