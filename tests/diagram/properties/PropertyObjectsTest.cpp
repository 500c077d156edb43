// The simple property objects, the conversion exception and the property cache.
#include "PropertyTestSupport.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/CODStringProperty.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
template <class T>
SmartPtr<CODProperty> Held(T* p)
{
    return SmartPtr<CODProperty>(p);
}
}

// Covers the three ways into a bool property, which treat their input differently: text is matched
// against a few words, typed setters keep the integer, and a variant is reduced to 0 or 1.
TEST(SimpleProperties, BoolFromTextAndVariant)
{
    // "01" and "y" show that the whole text has to match: it is neither read as a number nor
    // accepted as an abbreviation. Text that matches nothing gives 0 and raises no exception.
    struct Row {
        const char* text;
        int expected;
    } rows[] = { { "true", 1 }, { "TRUE", 1 }, { "tRuE", 1 }, { "Yes", 1 }, { "1", 1 }, { "01", 0 }, { "y", 0 },
        { "", 0 }, { "false", 0 } };
    CODBoolProperty prop(380, TRUE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        prop.SetStringValue(row.text);
        EXPECT_EQ(prop.GetInt(), row.expected);
    }
    // The value is already 0 after the last row, so this mainly shows that null text is accepted
    // and reads as false.
    prop.SetStringValue(nullptr);
    EXPECT_EQ(prop.GetInt(), 0);

    // Typed setters store the integer unchanged; the text still reads TRUE.
    prop.SetIntValue(5);
    LONG l = 0;
    prop.GetLongValue(l);
    EXPECT_EQ(l, 5);
    CString text;
    prop.GetStringValue(text);
    EXPECT_EQ(text, "TRUE");

    ScopedVariant v;
    prop.GetValue(&v);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_EQ(v.boolVal, VARIANT_TRUE);
    // 7 comes back as 1, whereas SetIntValue(5) above kept its 5: the variant route normalises the
    // number.
    ScopedVariant::Int(v, VT_I4, 7);
    prop.SetValue(v);
    EXPECT_EQ(prop.GetInt(), 1);
}

TEST(SimpleProperties, IntAndDWordAsVariantAndText)
{
    CODIntProperty i(210);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // -42abc" gives -42. Without any digit the result is 0.
    i.SetStringValue("  -42abc");
    EXPECT_EQ(i.GetInt(), -42);
    i.SetStringValue("none");
    EXPECT_EQ(i.GetInt(), 0);
    // Too large for an int: the value stops at the greatest int instead of wrapping round.
    i.SetStringValue("99999999999");
    EXPECT_EQ(i.GetInt(), 2147483647);
    ScopedVariant v;
    ScopedVariant::Text(v, "17");
    i.SetValue(v);
    EXPECT_EQ(i.GetInt(), 17);

    // 4294967295 has all 32 bits set. Text and variant both show the word as signed, hence "-1"
    // and a VT_I4 of -1, while GetDWordValue reads it unsigned.
    CODDWordProperty d(370, 4294967295u);
    CString text;
    d.GetStringValue(text);
    EXPECT_EQ(text, "-1");
    ScopedVariant out;
    d.GetValue(&out);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, -1);
    ScopedVariant::Int(v, VT_UI4, LONG(0xFFFFFF));
    d.SetValue(v);
    DWORD dw = 0;
    d.GetDWordValue(dw);
    EXPECT_EQ(dw, 0xFFFFFFu);
}

TEST(SimpleProperties, StringAsVariantAndText)
{
    CODStringProperty s(350, "Box");
    ScopedVariant v;
    s.GetValue(&v);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(Utf8FromBstr(v.bstrVal), "Box");
    // The umlaut and the sharp s take two bytes each in UTF-8, so this round trip fails if either
    // conversion treats the text as single bytes.
    ScopedVariant::Text(v, "Größe");
    s.SetValue(v);
    EXPECT_EQ(s.GetString(), "Größe");
    ScopedVariant::Int(v, VT_I4, 12);
    s.SetValue(v);
    EXPECT_EQ(s.GetString(), "12");
}

// Every row must raise the same exception class with the same message. The text variant "not a
// number" raises for the int property, although SetStringValue("none") above quietly gave 0.
TEST(SimpleProperties, WrongTypeRaisesTheConversionErrorAndChangesNothing)
{
    CODStringProperty s(340, "Type");
    CODBoolProperty b(380, TRUE);
    CODIntProperty i(210, 3);
    int n = 0;
    DWORD dw = 0;
    CString text;
    ScopedVariant v;
    ScopedVariant::Text(v, "not a number");

    struct Row {
        const char* name;
        std::function<void()> call;
    } rows[] = {
        { "int getter on a string", [&] { s.GetIntValue(n); } },
        { "DWORD getter on a bool", [&] { b.GetDWordValue(dw); } },
        { "DWORD setter on an int", [&] { i.SetDWordValue(1); } },
        { "text that is no number into an int", [&] { i.SetValue(v); } },
        { "text that is no boolean into a bool", [&] { b.SetValue(v); } },
        { "string setter on the base", [&] { CODProperty().SetStringValue("x"); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            // Reached only if the call returned. An exception of another class is not caught here
            // and fails the test on its own.
            ADD_FAILURE() << "no exception";
        } catch (CODPropertyConversionException& e) {
            EXPECT_EQ(e.GetErrorMessage(), "Invalid data type supplied for property assignment");
            // Room for seven characters and the terminating null, so the message is cut to exactly
            // "Invalid".
            char buffer[8];
            EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
            EXPECT_STREQ(buffer, "Invalid");
        }
    }
    // The rejected setters must leave the values from construction, 3 and TRUE, in place.
    EXPECT_EQ(i.GetInt(), 3);
    EXPECT_EQ(b.GetInt(), 1);
    char buffer[4] = "abc";
    // The base exception has no message: it returns FALSE and leaves the caller's buffer as it
    // was.
    EXPECT_FALSE(CODException().GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
}

TEST(SimpleProperties, GetValueNeedsAnEmptyVariant)
{
    // Fixed for the string property too: a filled variant raises instead of passing as success.
    ScopedVariant v;
    ScopedVariant::Int(v, VT_I4, 9);
    EXPECT_THROW(CODBoolProperty(380).GetValue(&v), CODPropertyConversionException);
    EXPECT_THROW(CODStringProperty(350, "x").GetValue(&v), CODPropertyConversionException);
    // The refused call neither clears nor overwrites the caller's variant.
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 9);
}

// The first four objects share the id 210, so only their class tells them apart; i and d even hold
// the same value, 2.
TEST(SimpleProperties, AssignAndCompareOnlyWithinTheClass)
{
    CODIntProperty i(210, 2);
    CODBoolProperty b(210, 1);
    CODDWordProperty d(210, 2);
    CODStringProperty s(210, "2");
    // Fixed: another class is neither taken over nor equal, even with the same value word.
    i.AssignFrom(&b);
    EXPECT_EQ(i.GetInt(), 2);
    i.AssignFrom(&s);
    EXPECT_EQ(i.GetInt(), 2);
    s.AssignFrom(&i);
    EXPECT_EQ(s.GetString(), "2");
    EXPECT_FALSE(i.IsEqual(&d));
    EXPECT_FALSE(s.IsEqual(&i));
    EXPECT_FALSE(i.IsEqual(nullptr));

    CODIntProperty other(220, 8);
    i.AssignFrom(&other);
    // Assignment takes the value 8 from the other object but keeps its own id, 210.
    EXPECT_EQ(i.GetInt(), 8);
    EXPECT_EQ(i.GetId(), 210);
    // IsEqual compares the id too, 210 against 220, while operator== looks at the value alone.
    EXPECT_FALSE(i.IsEqual(&other));
    EXPECT_TRUE(i == other);
    std::unique_ptr<CODProperty> clone(other.Clone());
    EXPECT_TRUE(clone->IsEqual(&other));
    EXPECT_TRUE(other.IsEqual(clone.get()));
}

// A new property starts with a count of 0, not 1: after two AddRef calls the first Release returns
// 1. Code that keeps a raw new object must therefore add its own reference.
TEST(SimpleProperties, ReleaseOfTheLastReferenceDeletes)
{
    auto* p = new CODIntProperty(210);
    p->AddRef();
    p->AddRef();
    EXPECT_EQ(p->Release(), 1u);
    void* face = nullptr;
    // The query adds no reference, otherwise the final Release below would return 1 instead of 0.
    EXPECT_TRUE(p->QueryGuid(IID_IRefCount, &face));
    EXPECT_EQ(face, static_cast<IRefCount*>(p));
    EXPECT_FALSE(p->QueryGuid(IID_IODPropertyContainer, &face));
    EXPECT_EQ(p->Release(), 0u); // deleted; the sanitizers see a leak or a double delete
}

TEST(PropertyCache, EqualObjectsAreSharedAndTheGivenOneIsNeverStored)
{
    CODPropertyCache cache;
    CODBoolProperty visible(380, TRUE);
    CODBoolProperty visibleToo(380, TRUE);
    CODBoolProperty hidden(380, FALSE);
    // The same id and value word as visible, but another class, so it must get an entry of its
    // own.
    CODIntProperty sameWord(380, 1);

    SmartPtr<CODProperty> a = cache.GetSharedProperty(&visible);
    SmartPtr<CODProperty> b = cache.GetSharedProperty(&visibleToo);
    SmartPtr<CODProperty> c = cache.GetSharedProperty(&hidden);
    SmartPtr<CODProperty> d = cache.GetSharedProperty(&sameWord);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    // The cache keeps a copy. The argument may be a local, as here, and must not be referenced
    // after it goes out of scope.
    EXPECT_NE(static_cast<CODProperty*>(a), &visible);
    EXPECT_EQ(cache.GetCount(), 3);
    EXPECT_EQ(cache.GetSharedProperty(nullptr), nullptr);

    // Composites share the same way.
    CODLineProperties red;
    red.SetColor(RGB(255, 0, 0));
    CODLineProperties alsoRed(red);
    EXPECT_EQ(cache.GetSharedProperty(&red), cache.GetSharedProperty(&alsoRed));
    // Four entries: three from before and one red line. Neither the null request nor the second
    // red line added anything.
    EXPECT_EQ(cache.GetCount(), 4);
}

TEST(PropertyCache, ItsOwnObjectsAnswerForThemselvesUntilItIsDrained)
{
    CODPropertyCache cache;
    CODIntProperty one(380, 1);
    SmartPtr<CODProperty> shared = cache.GetSharedProperty(&one);
    EXPECT_TRUE(cache.IsShared(shared));
    EXPECT_FALSE(cache.IsShared(&one));
    // An object the cache already owns is returned as it is, without a copy.
    EXPECT_EQ(cache.GetSharedProperty(shared), shared);
    SmartPtr<CODProperty> copy = shared->Clone();
    EXPECT_FALSE(cache.IsShared(copy)) << "a copy is never the cache's own";
    EXPECT_EQ(cache.GetSharedProperty(copy), shared);
    {
        CODPropertyCache other;
        EXPECT_FALSE(other.IsShared(shared));
        // Sharing is per cache: another one treats the object as a stranger and stores its own
        // copy.
        EXPECT_NE(other.GetSharedProperty(shared), shared);
        EXPECT_EQ(other.GetCount(), 1);
    }
    // The object itself outlives this, because the SmartPtr shared still holds a reference.
    cache.RemoveAll();
    EXPECT_FALSE(cache.IsShared(shared)) << "a drained cache no longer answers for its old objects";
    SmartPtr<CODProperty> again = cache.GetSharedProperty(shared);
    EXPECT_NE(again, shared);
    EXPECT_TRUE(again->IsEqual(shared));
    EXPECT_EQ(cache.GetCount(), 1);
}

TEST(PropertyCache, TenThousandDistinctObjectsStayFindable)
{
    CODPropertyCache cache;
    const int count = 10000;
    std::vector<SmartPtr<CODProperty>> shared;
    for (int i = 0; i < count; ++i) {
        CODLineProperties line;
        line.SetColor(COLORREF(i));
        shared.push_back(cache.GetSharedProperty(&line));
    }
    EXPECT_EQ(cache.GetCount(), count);
    // Probes every 97th colour (0, 97, 194 and so on) with a fresh equal line, which must lead
    // back to the object stored for that colour.
    for (int i = 0; i < count; i += 97) {
        CODLineProperties line;
        line.SetColor(COLORREF(i));
        EXPECT_EQ(cache.GetSharedProperty(&line), shared[size_t(i)]);
    }
    // Still 10000, so the probes found entries and added none.
    EXPECT_EQ(cache.GetCount(), count);
}

TEST(PropertyCache, TheGlobalCacheIsTheOneTheProgramMade)
{
    CODPropertyCache* pProgramCache = CODPropertyCache::GetGlobal();
    ASSERT_NE(pProgramCache, nullptr);
    {
        // Constructing a cache makes it the global one, and its destruction puts the former one
        // back. A cache local to a test thus stands in for the program's during its lifetime.
        CODPropertyCache local;
        EXPECT_EQ(CODPropertyCache::GetGlobal(), &local);
    }
    EXPECT_EQ(CODPropertyCache::GetGlobal(), pProgramCache);
}
