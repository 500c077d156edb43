/*
 * Pins down slicing, searching, editing, formatting, comparison and tokenizing of strings with
 * literal inputs and results. Within a test, later steps work on the text that earlier ones left.
 */
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include <gtest/gtest.h>

TEST(CString, SlicesClampToTheText)
{
    CString s("genealogy");
    EXPECT_EQ(s.Mid(3), "ealogy");
    EXPECT_EQ(s.Mid(3, 100), "ealogy");
    // The start is raised to 0 while the count stays 3, hence "gen" and not "g".
    EXPECT_EQ(s.Mid(-2, 3), "gen");
    EXPECT_EQ(s.Left(20), "genealogy");
    EXPECT_EQ(s.Right(4), "logy");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_THROW(s.GetAt(9), CInvalidArgException);
}

TEST(CString, FindsTrimsAndReplaces)
{
    CString s("  a|b|c  ");
    EXPECT_EQ(s.Find('|'), 3);
    // The result counts from the start of the text, not from where the search began.
    EXPECT_EQ(s.Find('|', 4), 5);
    EXPECT_EQ(s.Find("b|"), 4);
    EXPECT_EQ(s.ReverseFind('|'), 5);
    EXPECT_EQ(s.Find('x'), -1);
    s.Trim();
    EXPECT_EQ(s, "a|b|c");
    EXPECT_EQ(s.Replace("|", "||"), 2);
    EXPECT_EQ(s, "a||b||c");
    EXPECT_EQ(s.Remove('|'), 4);
    EXPECT_EQ(s, "abc");
}

TEST(CString, FormatsAndComparesWithoutCase)
{
    CString s;
    s.Format("Error Number = %d %s", 42, "x");
    EXPECT_EQ(s, "Error Number = 42 x");
    EXPECT_EQ(CString("Database").CompareNoCase("DATABASE"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_EQ(CString("Ümlaut").MakeUpper(), "ÜMLAUT");
}

TEST(CString, TokenizeSkipsRunsOfDelimiters)
{
    CString s("1,,2 3");
    // Carries the scan position from call to call; -1 marks the end.
    int pos = 0;
    EXPECT_EQ(s.Tokenize(", ", pos), "1");
    EXPECT_EQ(s.Tokenize(", ", pos), "2");
    EXPECT_EQ(s.Tokenize(", ", pos), "3");
    EXPECT_EQ(s.Tokenize(", ", pos), "");
    EXPECT_EQ(pos, -1);
}
