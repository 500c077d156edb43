/*
 * Checks that string tables registered in separate calls answer as one, with text looked up by id
 * through CString::LoadString, AfxLoadString and CStringTable::Find. The two tests use separate id
 * ranges, 620xx and 621xx, so that what one registers cannot clash with the other.
 */
#include "platform/sys/CStringTable.h"
#include <gtest/gtest.h>

namespace {

TEST(CStringTable, LayersRegisterAndLoad)
{
    static const StringTableEntry first[] = { { 62001, "Ancestor" }, { 62002, "Descendant" } };
    static const StringTableEntry second[] = { { 62003, "Fan \xC3\xA9t\xC3\xA9" } };
    ASSERT_TRUE(CStringTable::Register(first));
    ASSERT_TRUE(CStringTable::Register(second));
    // Registering the same entries again is harmless.
    EXPECT_TRUE(CStringTable::Register(first));

    CString text = "unchanged";
    EXPECT_TRUE(text.LoadString(62002));
    EXPECT_EQ(text, "Descendant");
    text = "unchanged";
    EXPECT_FALSE(text.LoadString(62999));
    EXPECT_EQ(text, "unchanged");

    char buffer[6];
    // "Ancestor" is eight bytes: six of room hold five and the terminator, which the count leaves
    // out.
    EXPECT_EQ(AfxLoadString(62001, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Ances");
    // "Fan é" needs six bytes; five of room keep "Fan " whole rather than half a character.
    EXPECT_EQ(AfxLoadString(62003, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Fan ");
    // An unknown id empties the buffer, where LoadString leaves its string alone.
    EXPECT_EQ(AfxLoadString(62999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(CStringTable, ConflictingIdKeepsTheFirstText)
{
    static const StringTableEntry first[] = { { 62101, "Title" } };
    static const StringTableEntry clash[] = { { 62101, "Other" }, { 62102, "Fresh" } };
    ASSERT_TRUE(CStringTable::Register(first));
    // One clash makes the result false, yet the rest of the table is still taken.
    EXPECT_FALSE(CStringTable::Register(clash));
    EXPECT_STREQ(CStringTable::Find(62101), "Title");
    EXPECT_STREQ(CStringTable::Find(62102), "Fresh");
}

} // namespace
