// Picture files written row by row, as an export writes them band by band: the file is the one the
// whole picture writes, whatever the rows' grouping, and a failed or incomplete write is reported.
#include "platform/image/SECRowWriter.h"
#include "PictureTestSupport.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECJpeg.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/TempFolder.h"
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace picture_test;

namespace {

using Make = std::function<std::unique_ptr<SECImage>()>;

struct Format {
    const char* name;
    Make make;
};

const Format kFormats[] = {
    { "BMP", [] { return std::make_unique<SECDib>(); } },
    { "JPEG",
        [] {
            auto jpeg = std::make_unique<SECJpeg>();
            jpeg->SetQuality(80);
            jpeg->SetSmoothing(10);
            return jpeg;
        } },
};

// A smooth ramp, which a JPEG keeps within a few steps, whose rows all differ.
SECDib Ramp(DWORD width, DWORD height)
{
    SECDib ramp;
    EXPECT_TRUE(ramp.Create(width, height, 24));
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            ramp.SetPixel(x, y, RGB(x * 5, y * 11, 100 + x + y));
    return ramp;
}

// The rows of a 24-bit picture one after the other, in the writer's order.
std::vector<BYTE> RowsInOrder(const SECImage& picture, bool bottomUp)
{
    std::vector<BYTE> rows;
    for (DWORD i = 0; i < picture.GetHeight(); ++i) {
        const BYTE* row = picture.GetRow(bottomUp ? picture.GetHeight() - 1 - i : i);
        rows.insert(rows.end(), row, row + picture.GetRowBytes());
    }
    return rows;
}

// The file a format's row writer makes of the picture, its rows handed on chunk at a time; empty when
// a step failed.
std::vector<BYTE> WrittenByRows(const SECImage& format, const SECImage& picture, DWORD chunk)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    bool ok = false;
    if (std::unique_ptr<SECRowWriter> writer = format.BeginRows(file, picture.GetWidth(), picture.GetHeight())) {
        const std::vector<BYTE> rows = RowsInOrder(picture, writer->IsBottomUp());
        ok = true;
        for (DWORD y = 0; y < picture.GetHeight() && ok; y += chunk)
            ok = writer->WriteRows(
                rows.data() + size_t(y) * picture.GetRowBytes(), std::min(chunk, picture.GetHeight() - y));
        ok = ok && writer->Finish();
    }
    std::fclose(file);
    std::vector<BYTE> bytes(buffer, buffer + (ok ? size : 0));
    std::free(buffer);
    return bytes;
}

TEST(SECRowWriter, WritesTheFileTheWholePictureWrites)
{
    // Odd widths: rows padded to four bytes.
    for (const Format& format : kFormats)
        for (DWORD width : { 1u, 13u, 40u }) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(width));
            const SECDib pattern = Ramp(width, 21);
            std::unique_ptr<SECImage> picture = format.make();
            ASSERT_TRUE(picture->CopyImage(&pattern));
            picture->SetResolution(3780, 2835);
            std::vector<BYTE> whole;
            ASSERT_TRUE(picture->SaveImage(whole));
            for (DWORD chunk : { 1u, 4u, 21u }) {
                SCOPED_TRACE(chunk);
                EXPECT_EQ(WrittenByRows(*picture, *picture, chunk), whole);
            }
            // The rows keep their places: the file reads back as the picture, resolution too.
            std::unique_ptr<SECImage> read = format.make();
            ASSERT_TRUE(read->LoadImage(whole.data(), whole.size()));
            EXPECT_TRUE(SamePixels(*read, *picture, std::string(format.name) == "JPEG" ? 8 : 0));
            EXPECT_EQ(read->GetInfoHeader().biXPelsPerMeter, 3780);
            EXPECT_EQ(read->GetInfoHeader().biYPelsPerMeter, 2835);
        }
}

TEST(SECRowWriter, ReportsRowsBeyondOrShortOfThePicture)
{
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        const SECDib picture = Pattern<SECDib>(5, 4, 24);
        std::unique_ptr<SECImage> empty = format.make();
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::unique_ptr<SECRowWriter> writer = empty->BeginRows(file, 5, 4);
        ASSERT_NE(writer, nullptr);
        EXPECT_FALSE(writer->WriteRows(picture.GetBits(), 5)) << "a row past the last";
        ASSERT_TRUE(writer->WriteRows(picture.GetBits(), 3));
        EXPECT_FALSE(writer->Finish()) << "a row missing";
        std::fclose(file);
    }
}

TEST(SECRowWriter, ReportsAFullDisk)
{
    TempFolder folder;
    if (!MakeDevice(folder.File("full"), Device::Full))
        GTEST_SKIP() << kNoDevices;
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        FILE* full = std::fopen(folder.File("full").c_str(), "wb");
        ASSERT_NE(full, nullptr);
        const SECDib picture = Pattern<SECDib>(300, 200, 24); // more than the file's buffer holds
        std::unique_ptr<SECImage> empty = format.make();
        std::unique_ptr<SECRowWriter> writer = empty->BeginRows(full, 300, 200);
        const bool written = writer && writer->WriteRows(picture.GetBits(), 200) && writer->Finish();
        EXPECT_FALSE(written);
        std::fclose(full);
    }
}

TEST(SECRowWriter, FormatsThatNeedTheWholePictureOrCannotHoldItHaveNoRowWriter)
{
    SECGif gif;
    EXPECT_FALSE(gif.CanWriteRows()) << "its palette is chosen from every pixel";
    EXPECT_EQ(gif.BeginRows(stdout, 4, 4), nullptr);
    SECJpeg jpeg;
    EXPECT_TRUE(jpeg.CanWriteRows());
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(jpeg.BeginRows(file, 4, 65501), nullptr);
    std::fclose(file);
}

} // namespace
