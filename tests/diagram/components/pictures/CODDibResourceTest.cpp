// Bitmap resources read into pictures: the colour table at the depth's full size, rows padded by
// their depth, and resources that are missing or cut short.
#include "PictureFixtures.h"
#include "diagram/components/pictures/CODDib.h"
#include "platform/sys/ModuleResource.h"
#include <gtest/gtest.h>

using namespace picture_fixture;

namespace {

Bytes InfoHeader(int width, int height, WORD bits, DWORD clrUsed)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, unsigned(width));
    Put32(b, unsigned(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, clrUsed);
    Put32(b, 0);
    return b;
}

void Register(UINT id, const Bytes& bytes)
{
    AfxRegisterResource(RT_BITMAP, MAKEINTRESOURCE(id), bytes.data(), DWORD(bytes.size()));
}

TEST(CODDibResource, OneBitResourceReadsTwoColoursWhateverItsHeaderSays)
{
    // 2 x 1, one row of 4 bytes: pixel 0 index 1, pixel 1 index 0.
    Bytes b = InfoHeader(2, 1, 1, 1);
    for (BYTE c : { 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00 }) // red, blue
        b.push_back(c);
    for (BYTE c : { 0x80, 0x00, 0x00, 0x00 })
        b.push_back(c);
    Register(7001, b);
    CODDib dib;
    ASSERT_TRUE(dib.LoadBitmapResource(7001));
    EXPECT_EQ(dib.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dib.GetPixel(1, 0), RGB(255, 0, 0));
}

TEST(CODDibResource, RowsArePaddedByTheirDepth)
{
    // 5 x 2 at 24 bits: rows of 16 bytes (a width rounded to 4 would give 8).
    Bytes b = InfoHeader(5, 2, 24, 0);
    for (int row = 0; row < 2; ++row) { // bottom row first
        for (int x = 0; x < 5; ++x)
            for (BYTE c : { BYTE(x), BYTE(row), BYTE(100) })
                b.push_back(c);
        b.push_back(0);
    }
    Register(7002, b);
    CODDib dib;
    ASSERT_TRUE(dib.LoadBitmapResource(7002));
    EXPECT_EQ(dib.GetPixel(4, 0), RGB(100, 1, 4)) << "the top row is the second stored";
    EXPECT_EQ(dib.GetPixel(3, 1), RGB(100, 0, 3));

    // The same resource one byte short, a header alone, and no resource at all.
    Register(7003, Bytes(b.begin(), b.end() - 1));
    Register(7004, Bytes(b.begin(), b.begin() + 20));
    for (UINT id : { 7003u, 7004u, 7999u }) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(dib.LoadBitmapResource(id));
        EXPECT_TRUE(dib.IsEmpty());
    }
}

} // namespace
