#pragma once
// Small pictures with a known pattern, and pixel comparison, for the picture class tests.
#include "platform/image/SECImage.h"
#include "tests/support/LittleEndian.h"
#include <gtest/gtest.h>
#include <vector>

namespace picture_test {

// A picture whose every pixel differs from its neighbours: distinct palette entries for
// palette-based depths, a colour ramp otherwise (alpha too, for 32 bits when withAlpha).
template <class Image>
Image Pattern(DWORD width, DWORD height, WORD bits, bool withAlpha = false)
{
    Image image;
    EXPECT_TRUE(image.Create(width, height, bits));
    int colors = image.GetColorCount();
    for (int i = 0; i < colors; ++i)
        image.GetColorTable()[i] = RGBQUAD { BYTE(i * 37), BYTE(255 - i * 11), BYTE(i * 5 + 3), 0 };
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            if (colors)
                image.SetPixel(x, y, COLORREF((x * 3 + y * 5) % DWORD(colors)));
            else
                image.SetPixel(x, y, RGB(x * 17 + 1, y * 29 + 2, (x + y) * 7 + 3));
            if (bits == 32 && withAlpha)
                image.GetRow(y)[4 * x + 3] = BYTE(40 + (x + y) * 9);
        }
    return image;
}

// Same size and the same colour at every pixel (whatever the depths), within a tolerance per
// channel.
inline ::testing::AssertionResult SamePixels(const SECImage& a, const SECImage& b, int tolerance = 0)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return ::testing::AssertionFailure() << "size " << a.GetWidth() << "x" << a.GetHeight() << " against "
                                             << b.GetWidth() << "x" << b.GetHeight();
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            COLORREF p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            int worst = std::max({ std::abs(int(GetRValue(p)) - int(GetRValue(q))),
                std::abs(int(GetGValue(p)) - int(GetGValue(q))), std::abs(int(GetBValue(p)) - int(GetBValue(q))) });
            if (worst > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): " << std::hex << p
                                                     << " against " << q;
        }
    return ::testing::AssertionSuccess();
}

} // namespace picture_test
