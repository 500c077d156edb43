// Pictures turned into device bitmaps and back.
#include "PictureTestSupport.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"
#include <gtest/gtest.h>
#include <memory>

using namespace picture_test;

namespace {

// Sends a small pattern at several bit depths through MakeBitmap and CreateFromBitmap, comparing
// size and pixels, then tries both calls with nothing to convert.
TEST(SECImageBitmap, RoundTripKeepsEveryColour)
{
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    for (WORD bits : { 1, 4, 8, 24, 32 }) {
        SCOPED_TRACE(bits);
        SECDib picture = Pattern<SECDib>(5, 3, bits);
        std::unique_ptr<CBitmap> bitmap(picture.MakeBitmap(&screen));
        ASSERT_NE(bitmap, nullptr);
        BITMAP shape;
        ASSERT_TRUE(bitmap->GetBitmap(&shape));
        EXPECT_EQ(shape.bmWidth, 5);
        EXPECT_EQ(shape.bmHeight, 3);

        SECDib back;
        ASSERT_TRUE(back.CreateFromBitmap(bitmap.get(), &screen));
        // The depth isn't kept: a 1-bit picture also comes back as 24 bits, so SamePixels has to
        // match colours across depths.
        EXPECT_EQ(back.GetBitCount(), 24);
        EXPECT_TRUE(SamePixels(back, picture));
    }
    SECDib empty;
    EXPECT_EQ(empty.MakeBitmap(&screen), nullptr);
    CBitmap none;
    // Starts with pixels, so the IsEmpty check shows that the failed call dropped them.
    SECDib picture = Pattern<SECDib>(2, 2, 24);
    EXPECT_FALSE(picture.CreateFromBitmap(&none, &screen));
    EXPECT_TRUE(picture.IsEmpty());
}

} // namespace
