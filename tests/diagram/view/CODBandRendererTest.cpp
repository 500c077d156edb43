// Rendering a model into a 24-bit picture band by band: every pixel a band draws reaches the
// picture, whatever the width (the rows are converted several pixels at a time, with the rest one by
// one).
#include "diagram/view/CODBandRenderer.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

COLORREF Pattern(int x, int y) { return RGB((x * 37 + y) & 0xFF, (x * 11 + y * 5) & 0xFF, (x ^ (y * 3)) & 0xFF); }

TEST(CODBandRenderer, EveryPixelReachesThePictureAtEveryWidth)
{
    CODModel model;
    const int nHeight = 7;
    for (int nWidth : { 1, 2, 8, 10, 11, 12, 19, 32, 33, 34, 35, 36, 42, 43, 44, 67, 100 }) {
        SCOPED_TRACE(nWidth);
        CODBandRenderer renderer(
            &model, [](CDC*) {},
            [&](CDC* pDC, const CRect& rc) {
                for (int y = std::max(0, int(rc.top)); y < std::min(nHeight, int(rc.bottom)); ++y)
                    for (int x = std::max(0, int(rc.left)); x < std::min(nWidth, int(rc.right)); ++x)
                        pDC->SetPixel(x, y, Pattern(x, y));
            });
        renderer.SetBandRows(3);
        SECDib picture;
        ASSERT_TRUE(renderer.Render(&picture, CSize(nWidth, nHeight)));
        int wrong = 0;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                wrong += picture.GetPixel(DWORD(x), DWORD(y)) != Pattern(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
