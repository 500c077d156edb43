// Drawing a picture with its transparent colour left out.
#include "PictureFixtures.h"
#include "diagram/components/pictures/CODSprite.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/properties/PropertyTestSupport.h"
#include <QImage>
#include <gtest/gtest.h>

using namespace picture_fixture;

namespace {

// Draws a 2 x 2 picture through CODSprite onto an 8 x 8 green image and reads single pixels back
// to see where the green survives. SetUp fills the image and binds the device context to it before
// each test, and Px is the way back from drawing to colours. The second test covers a sprite with
// no picture, whose colour still goes through Serialize.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

struct Sprite : testing::Test {
    SECDib source = Picture({ { kMagenta, RGB(200, 10, 10) }, { RGB(10, 10, 200), kMagenta } });
    // Declared before dc, so the context is destroyed first, while the image it draws on still
    // exists.
    QImage surface { 8, 8, QImage::Format_RGB32 };
    CDC dc;

    void SetUp() override
    {
        surface.fill(QColor(0, 160, 0));
        ASSERT_TRUE(dc.CreateForImage(&surface));
    }
    COLORREF Px(int x, int y)
    {
        // The image is read directly, past the context, so drawing still held by the backend has
        // to reach it first.
        dc.GetBackend()->Flush();
        QRgb c = surface.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
};

TEST_F(Sprite, TransparentColourShowsWhatLiesBelow)
{
    CODSprite sprite(&source, kMagenta);
    ASSERT_NE(sprite.GetMask(), nullptr);
    EXPECT_EQ(sprite.GetMask()->GetBitCount(), 1);
    // The mask is white and the image black where the source is magenta; other pixels keep their
    // colour in the image.
    EXPECT_EQ(sprite.GetMask()->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(sprite.GetImage()->GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(sprite.GetImage()->GetPixel(1, 0), RGB(200, 10, 10));

    COLORREF back = dc.SetBkColor(RGB(1, 2, 3));
    sprite.DrawUnscaled(&dc, 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(Px(1, 1), kGreen);
    EXPECT_EQ(Px(2, 1), RGB(200, 10, 10));
    EXPECT_EQ(Px(1, 2), RGB(10, 10, 200));
    EXPECT_EQ(Px(2, 2), kGreen);
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3)) << "the background colour is put back";
    (void)back;

    // Stretched twice, from the top row only.
    sprite.Draw(&dc, 4, 4, 4, 2, 0, 0, 2, 1);
    // Source column 0 covers x 4 and 5, column 1 covers x 6 and 7, so (4, 5) comes from the
    // magenta pixel and (7, 4) from the red one.
    EXPECT_EQ(Px(4, 5), kGreen);
    EXPECT_EQ(Px(7, 4), RGB(200, 10, 10));
}

TEST_F(Sprite, WithoutSourceItDrawsNothingAndKeepsItsColour)
{
    CODSprite sprite;
    EXPECT_EQ(sprite.GetTransparentColor(), kMagenta);
    EXPECT_EQ(sprite.GetMask(), nullptr);
    sprite.DrawUnscaled(&dc, 0, 0, 8, 8, 0, 0);
    EXPECT_EQ(Px(3, 3), kGreen);

    CODSprite blue(nullptr, RGB(0, 0, 255));
    Bytes bytes = StoreBytes([&](CArchive& ar) { blue.Serialize(ar); });
    EXPECT_EQ(bytes, Words({ RGB(0, 0, 255) }));
    LoadBytes(bytes, [&](CArchive& ar) { sprite.Serialize(ar); });
    EXPECT_EQ(sprite.GetTransparentColor(), RGB(0, 0, 255));
}

} // namespace
