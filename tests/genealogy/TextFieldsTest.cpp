/*
 * Runs tables of a text, an index and the expected field against three ways of cutting a text.
 * GetDelimitedField keeps empty fields, while GetToken and GetStringToken take a run of delimiters
 * as one. The delimiters of GetToken are a set of characters, that of GetStringToken is one whole
 * text. An index past the end gives an empty text in all three.
 */
#include "genealogy/TextFields.h"
#include <gtest/gtest.h>

namespace {

struct Row {
    const char* text;
    int n;
    const char* expected;
};

TEST(TextFields, GetDelimitedFieldCountsEmptyFields)
{
    // "|x|" has three fields: empty, x and empty. Index 3 lies past them and gives the same empty
    // text, so the answer alone does not tell an empty field from a missing one.
    const Row rows[] = { { "a||b", 0, "a" }, { "a||b", 1, "" }, { "a||b", 2, "b" }, { "a||b", 3, "" },
        { "|x|", 0, "" }, { "|x|", 1, "x" }, { "|x|", 2, "" }, { "|x|", 3, "" }, { "", 0, "" }, { "abc", 0, "abc" },
        { "abc", -1, "" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " #" + std::to_string(row.n));
        EXPECT_EQ(GetDelimitedField(row.text, row.n, '|'), row.expected);
        const CString text(row.text);
        EXPECT_EQ(FieldAt(SplitDelimitedFields(text, '|'), row.n), row.expected) << "split once";
    }
}

TEST(TextFields, GetTokenSkipsRunsOfDelimiters)
{
    const Row rows[] = { { "  1 0   B", 0, "1" }, { "  1 0   B", 1, "0" }, { "  1 0   B", 2, "B" },
        { "  1 0   B", 3, "" }, { "1 0 B  ", 2, "B" }, { "1 0 B  ", 3, "" }, { "   ", 0, "" }, { "", 0, "" },
        { "a,b;c", 2, "c" }, { "a", -1, "" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " #" + std::to_string(row.n));
        EXPECT_EQ(GetToken(row.text, row.n, " ,;"), row.expected);
    }
}

TEST(TextFields, GetStringTokenCutsAtWholeDelimiters)
{
    const Row rows[] = {
        { "born||married||died", 0, "born" },
        { "born||married||died", 1, "married" },
        { "born||married||died", 2, "died" },
        { "born||married||died", 3, "" },
        { "a|b||c", 0, "a|b" }, // a single '|' is text
        { "a|b||c", 1, "c" },
        // A run of delimiters counts as one and leaves no stray '|' in the next token.
        { "a||||b", 1, "b" },
        { "a||||b", 2, "" },
        { "||a", 0, "a" },
        { "a||", 1, "" },
        { "", 0, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " #" + std::to_string(row.n));
        EXPECT_EQ(GetStringToken(row.text, row.n, "||"), row.expected);
    }
    EXPECT_EQ(GetStringToken("a|b", 1, "|"), "b");
    EXPECT_EQ(GetStringToken("a||b", 1, "|"), "b");
    // An empty delimiter cuts nowhere: the whole text is token 0 and there is no token 1.
    EXPECT_EQ(GetStringToken("abc", 0, ""), "abc");
    EXPECT_EQ(GetStringToken("abc", 1, ""), "");
}

} // namespace
