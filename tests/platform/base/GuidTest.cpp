/*
 * Checks the 16-byte memory layout of a GUID and the strict parsing and formatting of its braced
 * text form. One constant is the reference value for both tests.
 */
#include "platform/base/Guid.h"
#include <gtest/gtest.h>

DEFINE_GUID(TEST_IID_NODE, 0x0BC88DA1, 0x295D, 0x11D2, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

TEST(Guid, HasTheWindowsLayout)
{
    static_assert(sizeof(GUID) == 16);
    const BYTE* raw = reinterpret_cast<const BYTE*>(&TEST_IID_NODE);
    // Data1..Data3 little-endian, Data4 in writing order.
    const BYTE expected[16] = { 0xA1, 0x8D, 0xC8, 0x0B, 0x5D, 0x29, 0xD2, 0x11, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF,
        0xE0, 0x59 };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(raw[i], expected[i]) << "byte " << i;
}

TEST(Guid, ParsesAndFormatsTheBracedForm)
{
    GUID g = GUID_NULL;
    ASSERT_TRUE(GuidFromString("{0bc88da1-295d-11d2-b329-006008afe059}", g));
    EXPECT_TRUE(IsEqualGUID(g, TEST_IID_NODE));
    EXPECT_EQ(GuidToString(g), "{0BC88DA1-295D-11D2-B329-006008AFE059}");
    // Flips the lowest bit of the last byte, 0x59 to 0x58, so a comparison that stops early would
    // miss it.
    g.Data4[7] ^= 1;
    EXPECT_FALSE(g == TEST_IID_NODE);
    EXPECT_TRUE(g != TEST_IID_NODE);

    // The misplaced hyphen keeps the length at 38, so counting characters is not enough to reject
    // it. The space stands where a lenient number parser would skip it.
    const char* bad[] = {
        nullptr,
        "",
        "0BC88DA1-295D-11D2-B329-006008AFE059",
        "{0BC88DA1-295D-11D2-B329-006008AFE059",
        "{0BC88DA1-295D-11D2-B329-006008AFE059}x",
        "{0BC88DA1-295D-11D2-B329006008AFE059-}",
        "{0BC88DA1-295D-11D2-B329-006008AFE05G}",
        "{ BC88DA1-295D-11D2-B329-006008AFE059}",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text ? text : "null");
        // Starts from a real value so that a partial write by a failed parse shows.
        GUID out = TEST_IID_NODE;
        EXPECT_FALSE(GuidFromString(text, out));
        EXPECT_EQ(out, TEST_IID_NODE);
    }
}
