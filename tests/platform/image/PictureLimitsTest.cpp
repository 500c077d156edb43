// What a picture file may be: a regular file of at most a picture's size, read whole; a picture whose
// header claims more pixels than the limits is refused before anything is allocated for them, with its
// size kept for the caller's message.
#include "platform/emf/CEnhMetaFile.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECJpegLayout.h"
#include "platform/image/SECPictureSize.h"
#include "tests/support/ClaimedPictures.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/RepeatedScans.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

// A FIFO waited for a writer for ever and /dev/zero was read until the memory ran out.
TEST(PictureLimits, OnlyRegularFilesOfAPicturesSizeAreRead)
{
    TempFolder folder;
    const std::string fifo = folder.File("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zeros = folder.File("zeros");
    const bool bDevice = MakeDevice(zeros, Device::Zero);
    const std::string large = folder.File("large.bmp");
    std::filesystem::resize_file(folder.Write("large.bmp", ""), SECImage::kMaxFileBytes + 1); // sparse
    struct Row {
        const char* name;
        const char* path;
        const char* why; // null: read
    } rows[] = {
        { "a regular file", nullptr, nullptr },
        { "a FIFO without a writer", fifo.c_str(), "it is not a regular file" },
        { "a device that never ends", zeros.c_str(), "it is not a regular file" },
        { "a folder", folder.Path().c_str(), "it is a folder" },
        { "a missing file", "/nonexistent/picture.png", "it cannot be opened (No such file or directory)" },
        { "a file larger than a picture may be", large.c_str(),
            "it is larger than the 1074790400 bytes a picture file may have" },
    };
    const std::string regular = folder.Write("small.bmp", "BM and a little");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == zeros.c_str() && !bDevice)
            continue;
        std::vector<BYTE> bytes { 1, 2, 3 };
        CString why;
        const bool read = SECReadWholeFile(row.path ? row.path : regular.c_str(), bytes, &why);
        EXPECT_EQ(read, row.why == nullptr);
        if (row.why) {
            EXPECT_EQ(why, row.why);
            EXPECT_TRUE(bytes.empty());
            // Frame pictures are read the same way: none of these is a metafile, and none hangs.
            EXPECT_EQ(GetEnhMetaFile(row.path), nullptr);
        } else {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "BM and a little");
        }
    }
    std::vector<BYTE> bytes;
    CString why;
    EXPECT_FALSE(SECReadWholeFile(nullptr, bytes, &why));
    EXPECT_EQ(why, "it has no name");
    if (!bDevice)
        GTEST_SKIP() << kNoDevices;
}

// Only a GIF's screen and first image were measured: a later frame of 30,000 x 30,000 went unseen.
TEST(PictureLimits, GifAndJpeg2000HeadersTellTheirSize)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool gif;
        bool told;
        uint64_t width, height;
        unsigned components;
    } rows[] = {
        { "a GIF image wider than its screen", GifClaiming(10, 20, 30, 5), true, true, 30, 20, 0 },
        { "a GIF screen of the largest size", GifClaiming(65535, 65535, 1, 1), true, true, 65535, 65535, 0 },
        { "a GIF cut before its image", GifClaiming(10, 20, 30, 5).substr(0, 20), true, false, 0, 0, 0 },
        { "a GIF whose second frame is the largest", GifOfTwoFrames(10, 20, 8, 8, 40000, 3), true, true, 40000, 20, 0 },
        { "no GIF", PngClaiming(10, 10), true, false, 0, 0, 0 },
        { "a code stream", J2kClaiming(100000, 50000, 3), false, true, 100000, 50000, 3 },
        { "a JP2 file", Jp2Claiming(7, 9, 4), false, true, 7, 9, 4 },
        { "a JP2 file without its code stream", Jp2Claiming(7, 9, 4).substr(0, 60), false, false, 0, 0, 0 },
        { "a code stream cut in its size segment", J2kClaiming(7, 9, 1).substr(0, 30), false, false, 0, 0, 0 },
        { "no JPEG 2000", GifClaiming(1, 1, 1, 1), false, false, 0, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* data = reinterpret_cast<const BYTE*>(row.bytes.data());
        uint64_t width = 0, height = 0;
        unsigned components = 0;
        const bool told = row.gif ? SECGifSize(data, row.bytes.size(), width, height)
                                  : SECJpeg2000Size(data, row.bytes.size(), width, height, components);
        EXPECT_EQ(told, row.told);
        if (told) {
            EXPECT_EQ(std::make_tuple(width, height, components), std::make_tuple(row.width, row.height, row.components));
        }
    }
}

// A PNG of 69 bytes whose header says 60,000 x 60,000 pixels drove the program to 10.6 GB.
TEST(PictureLimits, PicturesBeyondTheLimitsAreRefusedBeforeTheirPixels)
{
    TempFolder folder;
    struct Row {
        const char* name;
        std::string bytes;
        const char* why;
    } rows[] = {
        { "a PNG of 60,000 x 60,000", PngClaiming(60000, 60000),
            "it is a picture of 60000 x 60000 pixels: a picture may have at most 30000 pixels a side and 1073741824 "
            "bytes of pixels" },
        { "a PNG of 30,000 x 30,000 RGB pixels, 2.7 GB", PngClaiming(30000, 30000),
            "it is a picture of 30000 x 30000 pixels" },
        { "a GIF screen of 65,535 x 65,535", GifClaiming(65535, 65535, 16, 16), "it is a picture of 65535 x 65535" },
        { "a GIF image of 40,000 x 2 on a small screen", GifClaiming(16, 16, 40000, 2), "it is a picture of 40000 x 16" },
        { "a BMP claiming 30,000 x 30,000 at 32 bits", BmpClaiming(30000, 30000, 32),
            "it is a picture of 30000 x 30000 pixels" },
        { "no picture", "just words", "it is not a picture the program reads" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SECDib picture;
        CString why;
        EXPECT_FALSE(SECLoadAnyImage(picture, folder.Write("picture", row.bytes).c_str(), TRUE, nullptr, &why));
        EXPECT_EQ(std::string(why.GetString()).rfind(row.why, 0), 0u) << why.GetString();
        EXPECT_TRUE(picture.IsEmpty());
    }
}

// A progressive JPEG may repeat a scan without end, each a pass over the whole picture: one of 2000 x 2000
// pixels whose last scan was repeated 10,000 times took 50 s. A file of as many scans as the limit is
// read; one of more is refused, with why, and given to no other reader.
TEST(PictureLimits, JpegFilesOfMoreScansThanEncodersMakeAreRefused)
{
    TempFolder folder;
    const struct Row {
        const char* name;
        int scans;
        bool read;
    } rows[] = {
        { "as the encoder wrote it", 4, true },
        { "at the limit", 500, true },
        { "one beyond the limit", 501, false },
        { "its last scan repeated 10,000 times", 10004, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder.Write("scans.jpg", ProgressiveJpegOfScans(64, 48, row.scans));
        SECDib picture;
        CString why;
        EXPECT_EQ(SECLoadAnyImage(picture, path.c_str(), TRUE, nullptr, &why), BOOL(row.read)) << why.GetString();
        EXPECT_EQ(SECImage::WasRefusedForScans(), !row.read);
        if (!row.read)
            EXPECT_EQ(why, "it is a JPEG picture of more than 500 scans, more than encoders make");
        else
            EXPECT_EQ(picture.GetWidth(), 64u);
    }
}

// A progressive JPEG of 14,000 x 14,000 pixels whose last scan was repeated to 500 scans (760 KB) took 80
// s, each scan a pass over three million blocks, and one of 501 was refused only after 500 had been
// decoded (here 4,000 x 4,000, a quarter of a million blocks a scan). The scans and the blocks each passes over are counted from the markers before anything is
// decoded: a file whose scans together pass over more blocks than a picture's may is refused, and so is
// one of more scans than encoders make, at once. An ordinary file's scans are counted as a decoder
// passes over them.
TEST(PictureLimits, JpegScansAreCountedAndBoundedBeforeAnythingIsDecoded)
{
    SECJpeg baseline;
    ASSERT_TRUE(baseline.Create(64, 48, 24));
    std::vector<BYTE> plain;
    ASSERT_TRUE(baseline.SaveImage(plain));
    const std::string four = ProgressiveJpegOfScans(64, 48, 4);
    const struct Count {
        const char* name;
        const BYTE* data;
        size_t size;
        int scans;
        uint64_t blocks, coefficients;
    } counts[] = {
        // 12 units of four blocks of brightness and two of colour.
        { "a baseline file", plain.data(), plain.size(), 1, 72, 72 * 128 },
        // All the units once, then each colour's 12 blocks and the brightness's 48 on their own.
        { "a progressive file of four scans", reinterpret_cast<const BYTE*>(four.data()), four.size(), 4, 144, 72 * 128 },
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.name);
        SECJpegLayout layout;
        ASSERT_TRUE(SECReadJpegLayout(count.data, count.size, layout));
        EXPECT_EQ(std::make_tuple(layout.width, layout.height, layout.scans, layout.scanBlocks, layout.coefficientBytes),
            std::make_tuple(64u, 48u, count.scans, count.blocks, count.coefficients));
    }
    for (const int scans : { 500, 501 }) {
        SCOPED_TRACE(std::to_string(scans) + " scans");
        const std::string file = ProgressiveJpegOfScans(4000, 4000, scans);
        SECImage::ForgetRefusals();
        SECJpeg picture;
        const auto start = std::clock();
        EXPECT_FALSE(picture.LoadImage(reinterpret_cast<const BYTE*>(file.data()), file.size()));
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 2);
        uint64_t blocks = 0;
        EXPECT_TRUE(scans == 500 ? SECImage::GetRefusedScanWork(blocks) : SECImage::WasRefusedForScans());
        if (scans == 500) {
            EXPECT_EQ(blocks, 375000u + 2 * 62500u + 497u * 250000u);
        }
    }
}

// The header is read before the rest of the file: a BMP of 30,000 x 11,931 pixels (1,073,790,054 bytes,
// just over the pixels a picture may have) was read whole, 1.09 GB of memory, before it was refused.
TEST(PictureLimits, AHeaderToldSizeRefusesThePictureBeforeItsFileIsRead)
{
    TempFolder folder;
    const std::string path = folder.Write("wide.bmp", BmpClaiming(30000, 11931, 24).substr(0, 54));
    std::filesystem::resize_file(path, 54 + uint64_t(90000) * 11931); // sparse: the pixels are holes
    std::vector<BYTE> bytes;
    CString why;
    SECImage::ForgetRefusals();
    EXPECT_FALSE(SECReadWholeFile(path.c_str(), bytes, &why));
    EXPECT_EQ(why, "it is a picture of 30000 x 11931 pixels: a picture may have at most 30000 pixels a side and "
                   "1073741824 bytes of pixels");
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(bytes.capacity(), 0u);
}

TEST(PictureLimits, HeadersTellTheSizeOfEveryFormatThatHasOne)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool told;
        uint64_t width, height;
        unsigned bits;
    } rows[] = {
        { "a BMP", BmpClaiming(640, 480, 8), true, 640, 480, 8 },
        { "a BMP from the top", BmpClaiming(7, uint32_t(-9), 24), true, 7, 9, 24 },
        { "a BMP of 32 bits, held as 24", BmpClaiming(5, 5, 32), true, 5, 5, 24 },
        { "a PNG", PngClaiming(60000, 3), true, 60000, 3, 24 },
        { "a GIF", GifClaiming(16, 16, 40000, 2), true, 40000, 16, 8 },
        { "a JPEG", JpegClaiming(30001, 2, 3), true, 30001, 2, 24 },
        { "a grey JPEG behind 60 KB of metadata", JpegClaiming(4, 65535, 1, 60000), true, 4, 65535, 8 },
        { "a JPEG cut before its frame", JpegClaiming(4, 4, 3).substr(0, 20), false, 0, 0, 0 },
        { "a little-endian TIFF", TiffClaiming(100000, 2, true), true, 100000, 2, 24 },
        { "a big-endian TIFF, its directory past the first 4 KB", TiffClaiming(3, 40000, false, 9000), true, 3, 40000,
            24 },
        { "a TIFF whose directory lies past its end", TiffClaiming(3, 4, true).substr(0, 12), false, 0, 0, 0 },
        { "a PCX", PcxClaiming(65535, 65535), true, 65535, 65535, 24 },
        { "a Targa", TargaClaiming(50000, 50000), true, 50000, 50000, 24 },
        { "words", "just words, not a picture", false, 0, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SECReadAt read = [&row](uint64_t offset, BYTE* into, size_t count) {
            if (offset > row.bytes.size() || count > row.bytes.size() - offset)
                return false;
            std::copy_n(row.bytes.data() + offset, count, into);
            return true;
        };
        uint64_t width = 0, height = 0;
        unsigned bits = 0;
        const bool told = SECHeaderPictureSize(read, row.bytes.size(), width, height, bits);
        EXPECT_EQ(told, row.told);
        if (told) {
            EXPECT_EQ(std::make_tuple(width, height, bits), std::make_tuple(row.width, row.height, row.bits));
        }
    }
}
