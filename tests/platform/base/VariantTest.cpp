/*
 * Checks conversion and copying of variants and the handling of their BSTR text. Small builders
 * make a variant of a given type, Describe turns one into text, and RunTable converts the source
 * of each row and compares both the result code and the description. Some conversions are repeated
 * under German number settings, to show that they do not follow the locale. The remaining tests
 * deal with UTF-8 and UTF-16 text, null arguments and ownership of strings.
 */
#include "platform/base/Variant.h"
#include <gtest/gtest.h>
#include <clocale>
#include <string>

namespace {

// Sets the type tag only. Except for VT_EMPTY, the caller must fill the matching value member
// before the variant is used.
VARIANT Make(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}
VARIANT I4(LONG x) { VARIANT v = Make(VT_I4); v.lVal = x; return v; }
VARIANT UI4(ULONG x) { VARIANT v = Make(VT_UI4); v.ulVal = x; return v; }
VARIANT I2(SHORT x) { VARIANT v = Make(VT_I2); v.iVal = x; return v; }
VARIANT Int(INT x) { VARIANT v = Make(VT_INT); v.intVal = x; return v; }
VARIANT R4(FLOAT x) { VARIANT v = Make(VT_R4); v.fltVal = x; return v; }
VARIANT R8(DOUBLE x) { VARIANT v = Make(VT_R8); v.dblVal = x; return v; }
// VARIANT_TRUE is -1, not 1, which is why the tables expect "BOOL:-1".
VARIANT Bool(bool x) { VARIANT v = Make(VT_BOOL); v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; return v; }
// The variant owns the new string, and VariantClear frees it.
VARIANT Text(const char* s) { VARIANT v = Make(VT_BSTR); v.bstrVal = SysAllocStringFromUtf8(s); return v; }

// The variant as "TYPE:value", so that a table row states the whole expected result.
std::string Describe(const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY: return "EMPTY";
    // Plain char may be unsigned, in which case -128 would print as 128 without this cast.
    case VT_I1: return "I1:" + std::to_string(int(static_cast<signed char>(v.cVal)));
    case VT_UI1: return "UI1:" + std::to_string(v.bVal);
    case VT_I2: return "I2:" + std::to_string(v.iVal);
    case VT_UI2: return "UI2:" + std::to_string(v.uiVal);
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_UI4: return "UI4:" + std::to_string(v.ulVal);
    case VT_INT: return "INT:" + std::to_string(v.intVal);
    case VT_UINT: return "UINT:" + std::to_string(v.uintVal);
    case VT_R4: return "R4:" + std::to_string(v.fltVal);
    case VT_R8: return "R8:" + std::to_string(v.dblVal);
    case VT_BOOL: return "BOOL:" + std::to_string(v.boolVal);
    case VT_BSTR: return "BSTR:" + Utf8FromBstr(v.bstrVal).Str();
    default: return "vt " + std::to_string(v.vt);
    }
}

struct Row {
    const char* name;
    VARIANT src;
    VARTYPE vt;
    HRESULT hr;
    std::string expected; // the result, or on failure the untouched destination
    // Last and with a default, so only rows that need a flag mention it.
    USHORT flags = 0;
};

void RunTable(std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A plain struct copy that shares the row's string. The VariantClear at the end of the
        // loop frees it, so a row can be run only once.
        VARIANT src = row.src;
        // Holding text beforehand shows that a success replaces the old value and that a failure
        // leaves it alone.
        VARIANT dest = Text("untouched");
        HRESULT hr = VariantChangeType(&dest, &src, row.flags, row.vt);
        EXPECT_EQ(hr, row.hr);
        // On failure the row's expected text is ignored, so failing rows give "".
        EXPECT_EQ(Describe(dest), SUCCEEDED(row.hr) ? row.expected : "BSTR:untouched");
        VariantClear(&dest);
        VariantClear(&src);
    }
}

} // namespace

TEST(VariantChangeType, ConvertsBetweenNumbersAndReportsOverflow)
{
    // Limits are tried from both sides: 255 fits UI1 and 256 does not, and 3e9 fits UI4 but not
    // I4. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. True becomes -1, which
    // fills a UI1 with 255 instead of overflowing, although an I4 of -1 does overflow a UI4.
    RunTable({
        { "I4 to R8", I4(-5), VT_R8, S_OK, "R8:-5.000000" },
        { "I2 to I4", I2(-300), VT_I4, S_OK, "I4:-300" },
        { "INT to UINT", Int(7), VT_UINT, S_OK, "UINT:7" },
        { "I4 fits UI1", I4(255), VT_UI1, S_OK, "UI1:255" },
        { "I4 above UI1", I4(256), VT_UI1, DISP_E_OVERFLOW, "" },
        { "I4 at I1 minimum", I4(-128), VT_I1, S_OK, "I1:-128" },
        { "I4 below I1", I4(-129), VT_I1, DISP_E_OVERFLOW, "" },
        { "negative I4 to UI4", I4(-1), VT_UI4, DISP_E_OVERFLOW, "" },
        { "UI4 above I4", UI4(4294967295u), VT_I4, DISP_E_OVERFLOW, "" },
        { "UI4 to UI2 overflow", UI4(65536), VT_UI2, DISP_E_OVERFLOW, "" },
        { "R8 half rounds to even (down)", R8(2.5), VT_I4, S_OK, "I4:2" },
        { "R8 half rounds to even (up)", R8(3.5), VT_I4, S_OK, "I4:4" },
        { "negative R8 half", R8(-2.5), VT_I4, S_OK, "I4:-2" },
        { "R8 above I4", R8(3e9), VT_I4, DISP_E_OVERFLOW, "" },
        { "R8 fits UI4", R8(3e9), VT_UI4, S_OK, "UI4:3000000000" },
        { "R8 above R4", R8(1e40), VT_R4, DISP_E_OVERFLOW, "" },
        { "R4 to R8", R4(0.5f), VT_R8, S_OK, "R8:0.500000" },
        { "I4 to bool", I4(7), VT_BOOL, S_OK, "BOOL:-1" },
        { "zero to bool", R8(0), VT_BOOL, S_OK, "BOOL:0" },
        { "true to I4", Bool(true), VT_I4, S_OK, "I4:-1" },
        { "true to UI1 sets every bit", Bool(true), VT_UI1, S_OK, "UI1:255" },
        { "false to R8", Bool(false), VT_R8, S_OK, "R8:0.000000" },
        { "empty to I4", Make(VT_EMPTY), VT_I4, S_OK, "I4:0" },
        { "unknown target type", I4(1), VARTYPE(9), DISP_E_BADVARTYPE, "" },
    });
}

TEST(VariantChangeType, ConvertsTextBothWays)
{
    // Apart from spaces around it, the whole text must be a number, so "12abc" is a type mismatch.
    // A well-formed number that is too large is an overflow instead, while one too small to
    // represent, such as -1e-999, becomes 0. Limiting the digits, 15 for R8 and 7 for R4, hides
    // the binary remainder, so 0.1 prints as 0.1.
    RunTable({
        { "I4 to text", I4(-42), VT_BSTR, S_OK, "BSTR:-42" },
        { "R8 to text", R8(1.5), VT_BSTR, S_OK, "BSTR:1.5" },
        { "R8 keeps 15 digits", R8(0.1), VT_BSTR, S_OK, "BSTR:0.1" },
        { "big R8 in exponent form", R8(1e20), VT_BSTR, S_OK, "BSTR:1E+20" },
        { "R4 keeps 7 digits", R4(0.1f), VT_BSTR, S_OK, "BSTR:0.1" },
        { "bool to text", Bool(true), VT_BSTR, S_OK, "BSTR:-1" },
        { "bool to word", Bool(false), VT_BSTR, S_OK, "BSTR:False", VARIANT_ALPHABOOL },
        { "empty to text", Make(VT_EMPTY), VT_BSTR, S_OK, "BSTR:" },
        { "text with spaces", Text(" 42 "), VT_I4, S_OK, "I4:42" },
        { "text with sign", Text("+7"), VT_I2, S_OK, "I2:7" },
        { "decimal text rounds", Text("2.5"), VT_I4, S_OK, "I4:2" },
        { "exponent text", Text("1e3"), VT_I2, S_OK, "I2:1000" },
        { "decimal text to R8", Text("-1.25"), VT_R8, S_OK, "R8:-1.250000" },
        { "text above I4", Text("99999999999"), VT_I4, DISP_E_OVERFLOW, "" },
        { "negative text to UI4", Text("-1"), VT_UI4, DISP_E_OVERFLOW, "" },
        { "huge exponent", Text("1e999"), VT_R8, DISP_E_OVERFLOW, "" },
        { "tiny exponent is zero", Text("-1e-999"), VT_I4, S_OK, "I4:0" },
        { "trailing letters", Text("12abc"), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "empty text", Text(""), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "a lone sign", Text("-"), VT_R8, DISP_E_TYPEMISMATCH, "" },
        { "comma is not a decimal point", Text("3,5"), VT_R8, DISP_E_TYPEMISMATCH, "" },
        { "not a number word", Text("inf"), VT_R8, DISP_E_TYPEMISMATCH, "" },
        { "True in any case", Text("tRUE"), VT_BOOL, S_OK, "BOOL:-1" },
        { "False", Text("False"), VT_BOOL, S_OK, "BOOL:0" },
        { "numeric text to bool", Text("5"), VT_BOOL, S_OK, "BOOL:-1" },
        { "zero text to bool", Text("0"), VT_BOOL, S_OK, "BOOL:0" },
        { "other word to bool", Text("yes"), VT_BOOL, DISP_E_TYPEMISMATCH, "" },
    });
}

TEST(VariantChangeType, ConvertsInPlaceAndLeavesAFailedVariantAlone)
{
    VARIANT v = Text("17");
    // Source and destination are the same variant, so the text must be read before it is released
    // to make room for the number.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(Describe(v), "I4:17");

    VARIANT bad = Text("seventeen");
    EXPECT_EQ(VariantChangeType(&bad, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Describe(bad), "BSTR:seventeen");
    VariantClear(&bad);
    // Clearing also resets the type, so the freed string is no longer reachable through the
    // variant.
    EXPECT_EQ(bad.vt, VT_EMPTY);
}

namespace {

// A German LC_NUMERIC (decimal comma); scripts/setup installs the locale.
class GermanNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null locale only asks for the current one. The answer is copied into a string because
        // a later setlocale call may overwrite it.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        // If this fails, the test body is skipped, but TearDown still runs and sets the previous
        // locale again.
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
            << "the German locale de_DE.UTF-8 is missing: scripts/setup installs it";
    }
    // The locale belongs to the whole process, so leaving it changed would alter number output in
    // later tests.
    void TearDown() override { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    std::string m_previous;
};

} // namespace

TEST_F(GermanNumbers, ConversionsKeepTheCLocaleDecimalPoint)
{
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5"); // the locale is really in force
    // The comma in "R8:2,250000" comes from Describe, since std::to_string follows the locale. The
    // conversion itself must read "2.25" with a point and refuse "2,25".
    RunTable({
        { "real to text", R8(1.5), VT_BSTR, S_OK, "BSTR:1.5" },
        { "text with point", Text("2.25"), VT_R8, S_OK, "R8:2,250000" },
        { "text with comma", Text("2,25"), VT_R8, DISP_E_TYPEMISMATCH, "" },
    });
}

TEST(Bstr, RoundTripsTextBeyondAscii)
{
    const char* text = "Grüße, Ærøskøbing, 日本語, 😀";
    BSTR b = SysAllocStringFromUtf8(text);
    ASSERT_NE(b, nullptr);
    // 5+2+10+2+3+2 characters, then the emoji as a surrogate pair.
    ASSERT_EQ(SysStringLen(b), 26u);
    // Each UTF-16 unit takes two bytes, and 26 * 2 = 52.
    EXPECT_EQ(SysStringByteLen(b), 52u);
    EXPECT_EQ(b[2], 0x00FC);  // ü
    EXPECT_EQ(b[24], 0xD83D); // U+1F600 as a surrogate pair
    EXPECT_EQ(b[25], 0xDE00);
    EXPECT_EQ(b[26], 0); // terminated
    EXPECT_EQ(Utf8FromBstr(b), text);

    BSTR copy = SysAllocString(b);
    EXPECT_EQ(SysStringLen(copy), 26u);
    SysFreeString(copy);
    SysFreeString(b);
}

TEST(Bstr, DamagedTextBecomesReplacementCharacters)
{
    // Each damaged byte gives one replacement character, EF BF BD in UTF-8: two for E6 97 and
    // three for ED A0 80, not one for the whole sequence.
    struct {
        const char* name;
        const char* utf8;
        const char* back;
    } rows[] = {
        { "stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz" },
        { "truncated sequence at the end", "ab\xE6\x97", "ab\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BSTR b = SysAllocStringFromUtf8(row.utf8);
        EXPECT_EQ(Utf8FromBstr(b), row.back);
        SysFreeString(b);
    }
    // The other direction: a low surrogate without its partner. The closing 0 ends the text,
    // because a plain array carries no length in front of it as a BSTR does.
    const OLECHAR lone[] = { 'x', 0xDC00, 'y', 0 };
    EXPECT_EQ(Utf8FromBstr(lone), "x\xEF\xBF\xBDy");
}

TEST(Bstr, NullAndSizedAllocations)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    // A null BSTR counts as empty text, and freeing one is allowed.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR zeros = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(SysStringLen(zeros), 3u);
    // Index 3 is the terminator after the three characters. The combined value is 0 only if all
    // four units are 0.
    EXPECT_EQ(zeros[0] | zeros[1] | zeros[2] | zeros[3], 0);
    SysFreeString(zeros);
}

TEST(Variant, CopyIsDeep)
{
    VARIANT a = Text("shared?");
    VARIANT b = I4(3);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    // Different pointers mean that each variant owns its string, so clearing a must leave b
    // readable.
    EXPECT_NE(b.bstrVal, a.bstrVal);
    VariantClear(&a);
    EXPECT_EQ(Describe(b), "BSTR:shared?");
    // Copying a variant onto itself must not free the string before it has been read.
    EXPECT_EQ(VariantCopy(&b, &b), S_OK);
    EXPECT_EQ(Describe(b), "BSTR:shared?");
    VariantClear(&b);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}
