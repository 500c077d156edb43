// Picture files of every type read into pictures, with FreeImage for what the picture classes do not
// read; its intermediate BMP file is private and goes away.
#include "genealogy/PictureFiles.h"
#include "platform/image/SECDib.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ClaimedPictures.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/PrivateTempFolder.h"
#include "tests/support/RepeatedScans.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#define _WINDOWS_
#include <FreeImage.h>

namespace {

std::string Torture(const char* name) { return SharedDataFile(std::string("gedcom/torture-55/") + name); }

struct BitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

TEST(PictureFiles, EveryTypeReadsWithNothingLeftBehind)
{
    SKIP_WITHOUT_SHARED_DATA("gedcom");
    PrivateTempFolder temp;
    for (const char* name : { "ImgFile.BMP", "ImgFile.JPG", "ImgFile.PCX", "ImgFile.TIF", "ImgFile.TGA",
             "ImgFile.PNG", "ImgFile.GIF", "ImgFile.PSD" }) {
        SCOPED_TRACE(name);
        SECDib picture;
        ASSERT_TRUE(LoadPictureFile(Torture(name).c_str(), picture));
        EXPECT_EQ(picture.GetWidth(), 100u);
        EXPECT_EQ(picture.GetHeight(), 100u);
    }
    EXPECT_EQ(temp.FileCount(), 0) << "the intermediate file is removed";

    SECDib picture;
    EXPECT_FALSE(LoadPictureFile(Torture("README.txt").c_str(), picture));
    EXPECT_FALSE(LoadPictureFile(Torture("none.png").c_str(), picture));
}

TEST(PictureFiles, SixteenBitsAChannelAreReducedAndShown)
{
    TempFolder folder;
    PrivateTempFolder temp;
    Bitmap deep(FreeImage_AllocateT(FIT_RGB16, 3, 2));
    ASSERT_NE(deep, nullptr);
    for (unsigned y = 0; y < 2; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(deep.get(), int(y)));
        for (unsigned x = 0; x < 3; ++x)
            row[x] = FIRGB16 { WORD(0xFFFF), WORD(0x4040 * x), WORD(0) };
    }
    std::string path = folder.File("deep.png");
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, deep.get(), path.c_str(), 0));

    SECDib picture;
    ASSERT_TRUE(LoadPictureFile(path.c_str(), picture));
    EXPECT_EQ(picture.GetWidth(), 3u);
    EXPECT_EQ(picture.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(picture.GetPixel(2, 1), RGB(255, 0x80, 0));
    EXPECT_EQ(temp.FileCount(), 0);
}

TEST(PictureFiles, SavingNeedsATypeThatTakesTheDepth)
{
    TempFolder folder;
    Bitmap rgba(FreeImage_Allocate(4, 4, 32)), rgb555(FreeImage_Allocate(4, 4, 16));
    ASSERT_NE(rgba, nullptr);
    ASSERT_NE(rgb555, nullptr);
    struct Row {
        const char* name;
        FIBITMAP* bitmap;
        bool saved;
    } rows[] = {
        { "picture.png", rgba.get(), true },
        { "picture.jpg", rgb555.get(), false }, // JPEG takes no 16-bit pixels
        { "picture.unknownext", rgba.get(), false },
        { "nothing.bmp", nullptr, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = folder.File(row.name);
        EXPECT_EQ(SaveImageFile(row.bitmap, path.c_str(), 0), row.saved);
        EXPECT_EQ(std::filesystem::exists(path), row.saved);
    }

    // A name without a known type still loads when the contents say what it is.
    std::string renamed = folder.File("picture.dat");
    std::filesystem::copy_file(folder.File("picture.png"), renamed);
    Bitmap loaded(LoadImageFile(renamed.c_str(), 0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loaded.get()), 4u);
    EXPECT_EQ(LoadImageFile(folder.Write("notes.txt", "not a picture").c_str(), 0), nullptr);
}

// FreeImage decoded whatever a file held, whatever size its header claimed, and a FIFO named as a
// picture waited for ever. Each format's size is now read before its pixels (JPEG 2000 and GIF from
// their headers here); a format whose size cannot be read first is not decoded; only regular files
// are read; and the caller learns why a picture cannot be used.
TEST(PictureFiles, PicturesThatCannotBeUsedSayWhyBeforeTheyAreDecoded)
{
    TempFolder folder;
    PrivateTempFolder temp;
    // The JPEG 2000 writer makes nothing smaller than 32 pixels a side.
    Bitmap small(FreeImage_Allocate(40, 32, 24));
    ASSERT_NE(small, nullptr);
    const std::string j2k = folder.File("small.j2k"), jp2 = folder.File("small.jp2");
    ASSERT_TRUE(FreeImage_Save(FIF_J2K, small.get(), j2k.c_str(), 0));
    ASSERT_TRUE(FreeImage_Save(FIF_JP2, small.get(), jp2.c_str(), 0));
    const std::string fifo = folder.File("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An SGI header: FreeImage tells the size of such a picture only by decoding it.
    const std::string sgi = std::string("\x01\xda\0\x01\0\x03\x03\xe8\x03\xe8\0\x03", 12) + std::string(500, '\0');
    struct Row {
        const char* name;
        std::string path;
        const char* why; // null: read, 40 x 32 pixels
    } rows[] = {
        { "a small JPEG 2000 code stream", j2k, nullptr },
        { "a small JP2 file", jp2, nullptr },
        { "a code stream of 100,000 x 100,000", folder.Write("huge.j2k", J2kClaiming(100000, 100000, 3)),
            "it is a picture of 100000 x 100000 pixels" },
        { "a JP2 file of 20,000 x 20,000 in three components, 4.8 GB decoded",
            folder.Write("huge.jp2", Jp2Claiming(20000, 20000, 3)), "it is a picture of 20000 x 20000 pixels" },
        { "a PNG of 60,000 x 60,000", folder.Write("huge.png", PngClaiming(60000, 60000)),
            "it is a picture of 60000 x 60000 pixels" },
        { "a GIF of 65,535 x 65,535", folder.Write("huge.gif", GifClaiming(65535, 65535, 65535, 65535)),
            "it is a picture of 65535 x 65535 pixels" },
        { "an SGI picture", folder.Write("picture.sgi", sgi), "it is not a picture the program reads" },
        { "a FIFO", fifo, "it is not a regular file" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SECDib picture;
        CString why;
        const BOOL loaded = LoadPictureFile(row.path.c_str(), picture, &why);
        EXPECT_EQ(loaded != FALSE, row.why == nullptr);
        if (row.why) {
            EXPECT_EQ(std::string(why.GetString()).rfind(row.why, 0), 0u) << why.GetString();
            EXPECT_EQ(LoadImageFile(row.path.c_str(), 0), nullptr);
        } else {
            EXPECT_EQ(picture.GetWidth(), 40u);
            EXPECT_EQ(picture.GetHeight(), 32u);
        }
    }
    EXPECT_EQ(temp.FileCount(), 0);
}

// The processor time this process has taken, in seconds.
double ProcessorSeconds()
{
    struct rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Within "30,000 pixels a side and 1 GiB of pixels", files of a few bytes took gigabytes and minutes: a
// GIF of a 1 x 1 screen holding a frame of 30,000 x 30,000 (FreeImage decoded it whole, 35 s and 3.7
// GB), a BMP header of 18,900 x 18,900 (refused by our reader, then decoded by FreeImage's, 3.0 GB), a
// TIFF of 30,000 x 30,000 whose strip the file lacks (FreeImage's reader, 2.6 GB and 30,142 lines of
// warnings), a 1-bit PNG of 30,000 x 30,000 (made 32-bit whole to be scaled, 3.7 GB), a progressive
// JPEG of 14,000 x 14,000 of 500 scans (80 s; here 6,000 x 6,000). Each is now refused before it is decoded, with the reason
// in a line, or read row by row for its box.
TEST(PictureFiles, CraftedPicturesWithinTheLimitsCostLittle)
{
    TempFolder folder;
    struct Row {
        const char* name;
        std::string bytes;
        const char* why; // null: read, black
    } rows[] = {
        { "a GIF frame of 30,000 x 30,000 on a screen of 1 x 1", GifClaiming(1, 1, 30000, 30000),
            "decoding it would take 900000000 bytes of memory besides its file, and a picture's decoding may take "
            "at most 201326592 with its file" },
        { "a BMP header of 18,900 x 18,900", BmpClaiming(18900, 18900, 24), "it is not a picture the program reads" },
        { "a TIFF of 30,000 x 30,000 without its strip", TiffOfShortStrip(30000, 30000),
            "it is not a picture the program reads (the TIFF library says: " },
        { "a 1-bit PNG of 30,000 x 30,000", BlankPng(30000, 30000), nullptr },
        { "a progressive JPEG of 6,000 x 6,000 in 500 scans", ProgressiveJpegOfScans(6000, 6000, 500),
            "it is a JPEG picture whose scans pass over " },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder.Write("crafted", row.bytes);
        SECDib picture;
        CString why;
        BOOL loaded = FALSE;
        size_t asked = 0;
        const double start = ProcessorSeconds();
        {
            AllocationCounter counter;
            loaded = LoadPictureFile(path.c_str(), picture, &why, CSize(240, 240));
            asked = counter.BytesAsked();
        }
        const double seconds = ProcessorSeconds() - start;
        EXPECT_LT(asked, size_t(16) << 20);
        EXPECT_LT(seconds, 10);
        EXPECT_EQ(loaded != FALSE, row.why == nullptr) << why.GetString();
        if (row.why) {
            EXPECT_EQ(std::string(why.GetString()).rfind(row.why, 0), 0u) << why.GetString();
            EXPECT_EQ(why.Find('\n'), -1) << "one line";
        } else {
            EXPECT_EQ(CSize(int(picture.GetWidth()), int(picture.GetHeight())), CSize(240, 240));
            EXPECT_EQ(picture.GetPixel(120, 120), RGB(0, 0, 0));
        }
    }
}

} // namespace
