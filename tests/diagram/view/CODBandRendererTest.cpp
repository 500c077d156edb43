// Rendering a model into a 24-bit picture band by band: every pixel a band draws reaches the
// picture, whatever the width (the rows are converted several pixels at a time, with the rest one by
// one), and a picture file written band by band is the file of the whole picture.
#include "diagram/view/CODBandRenderer.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECJpeg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

COLORREF Pattern(int x, int y) { return RGB((x * 37 + y) & 0xFF, (x * 11 + y * 5) & 0xFF, (x ^ (y * 3)) & 0xFF); }

// A renderer whose background draws the pattern over a picture of the width and height.
CODBandRenderer PatternRenderer(CODModel& model, int nWidth, int nHeight)
{
    return CODBandRenderer(
        &model, [](CDC*) {},
        [=](CDC* pDC, const CRect& rc) {
            for (int y = std::max(0, int(rc.top)); y < std::min(nHeight, int(rc.bottom)); ++y)
                for (int x = std::max(0, int(rc.left)); x < std::min(nWidth, int(rc.right)); ++x)
                    pDC->SetPixel(x, y, Pattern(x, y));
        });
}

// Heights and band rows: bands of a few rows with a short last one, and bands longer than the rows
// handed to the writer at a time, so that a band goes out in pieces and the last piece is short.
struct Banding {
    int nHeight;
    int nBandRows;
};
constexpr Banding kBandings[] = { { 7, 3 }, { 75, CODBandRenderer::kRowsPerWrite + 8 } };

TEST(CODBandRenderer, EveryPixelReachesThePictureAtEveryWidth)
{
    CODModel model;
    for (const Banding& banding : kBandings) {
        const int nHeight = banding.nHeight;
        for (int nWidth : { 1, 2, 8, 10, 11, 12, 19, 32, 33, 34, 35, 36, 42, 43, 44, 67, 100 }) {
            SCOPED_TRACE(std::to_string(nWidth) + " x " + std::to_string(nHeight));
            CODBandRenderer renderer = PatternRenderer(model, nWidth, nHeight);
            renderer.SetBandRows(banding.nBandRows);
            SECDib picture;
            ASSERT_TRUE(renderer.Render(&picture, CSize(nWidth, nHeight)));
            int wrong = 0;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x)
                    wrong += picture.GetPixel(DWORD(x), DWORD(y)) != Pattern(x, y);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(CODBandRenderer, AFileWrittenBandByBandIsTheWholePicturesFile)
{
    // A BMP file takes the bands bottom first.
    CODModel model;
    const int nWidth = 13;
    struct Format {
        const char* name;
        std::unique_ptr<SECImage> (*make)();
    } formats[] = {
        { "BMP", [] { return std::unique_ptr<SECImage>(new SECDib); } },
        { "JPEG", [] { return std::unique_ptr<SECImage>(new SECJpeg); } },
    };
    for (const Format& format : formats) {
        for (const Banding& banding : kBandings) {
            const int nHeight = banding.nHeight;
            SCOPED_TRACE(std::string(format.name) + " x " + std::to_string(nHeight));
            CODBandRenderer renderer = PatternRenderer(model, nWidth, nHeight);
            renderer.SetBandRows(banding.nBandRows);
            std::unique_ptr<SECImage> picture = format.make();
            ASSERT_TRUE(renderer.Render(picture.get(), CSize(nWidth, nHeight)));
            std::vector<BYTE> whole;
            ASSERT_TRUE(picture->SaveImage(whole));

            char* buffer = nullptr;
            size_t size = 0;
            FILE* file = open_memstream(&buffer, &size);
            std::unique_ptr<SECImage> empty = format.make();
            const bool bWritten = renderer.Render(*empty, file, CSize(nWidth, nHeight));
            std::fclose(file);
            std::vector<BYTE> banded(buffer, buffer + size);
            std::free(buffer);
            EXPECT_TRUE(bWritten);
            EXPECT_TRUE(empty->IsEmpty()) << "the picture only gives the format";
            EXPECT_EQ(banded, whole);
        }
    }
}

} // namespace
