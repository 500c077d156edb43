/*
 * Carries small known pictures through encoding and decoding in memory and compares the pixels
 * that come back. Most tests build a picture, save it to a byte vector, and load that vector
 * either with the class looked up by name in kReaders or through SECLoadAnyImage, which finds the
 * format from the content. Other tests build files byte by byte, cut them short, or overwrite
 * single header fields, and expect the load to fail. Settings such as the fit box, icon background
 * and image index are made before LoadImage, because they take effect while the file is read.
 */
#include "PictureTestSupport.h"
#include "platform/base/CSize.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECIcon.h"
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
#include <QBuffer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace picture_test;

namespace {

// Takes the picture by value, so a temporary can be passed and saved. A failed save is reported
// with EXPECT, since googletest's ASSERT macros cannot be used in a function that returns a value;
// the caller then gets whatever bytes were written.
template <class Image>
std::vector<BYTE> Encode(Image image)
{
    std::vector<BYTE> out;
    EXPECT_TRUE(image.SaveImage(out));
    return out;
}

// Image cannot be deduced from the arguments, so callers name it, as in EncodePattern<SECPcx>(5,
// 3, 8).
template <class Image>
std::vector<BYTE> EncodePattern(DWORD width, DWORD height, WORD bits)
{
    return Encode(Pattern<Image>(width, height, bits));
}

// Encodes with Qt's own writers, so the readers are also tried on files the SEC classes did not
// write. The format is passed by name because a buffer has no file extension to take it from.
std::vector<BYTE> QtEncoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Colours stay within a byte up to x = 6 and y = 4: the 7 x 5 picture reaches red 240, green 240
// and blue 140. Alpha falls by 30 a column and does not depend on the row, so column 2 has 255 -
// 60 = 195.
QImage QtPattern(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 60, 200 - x * 10, alpha ? 255 - x * 30 : 255));
    return image;
}

// A smooth picture: a grey ramp for palette-based depths, a colour gradient otherwise.
SECDib Gradient(DWORD width, DWORD height, WORD bits)
{
    // For depths up to 8 bits SetPixel is given a palette index in place of a colour, kept within
    // the palette by the remainder. At 13 x 6 and 8 bits the largest index is 12 * 8 + 5 * 4 =
    // 116, so the ramp does not wrap in a palette of 256.
    SECDib dib;
    EXPECT_TRUE(dib.Create(width, height, bits));
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            dib.SetPixel(x, y, bits <= 8 ? COLORREF((x * 8 + y * 4) % dib.GetColorCount()) : RGB(x * 8, y * 16, 100));
    return dib;
}

// A reader of one class, by name, for the tables below.
struct Reader {
    // A name as used in the case tables, and a factory that makes a new object at each call, so no
    // picture or setting is carried from one case to the next.
    const char* name;
    std::function<std::unique_ptr<SECImage>()> make;
};

// SECGif is not in this table; the tests that need it create it directly.
const Reader kReaders[] = {
    { "BMP", [] { return std::make_unique<SECDib>(); } },
    { "PCX", [] { return std::make_unique<SECPcx>(); } },
    { "TGA", [] { return std::make_unique<SECTarga>(); } },
    { "ICO", [] { return std::make_unique<SECIcon>(); } },
    { "JPEG", [] { return std::make_unique<SECJpeg>(); } },
    { "TIFF", [] { return std::make_unique<SECTiff>(); } },
};

// Compares text, not pointers, by building a std::string. A name missing from the table throws,
// which googletest reports as a failure of the running test. The reference points into the static
// table and stays valid.
const Reader& ReaderNamed(const char* name)
{
    for (const Reader& r : kReaders)
        if (std::string(r.name) == name)
            return r;
    throw std::invalid_argument(name);
}

} // namespace

// For each format and depth, one object writes a copy of the source and a second, new one reads
// the bytes, so the pixels compared can only have come through the file. The tolerance is how far
// a pixel may differ; 0 asks for an exact match.
TEST(PictureCodecs, RoundTripEveryFormatAndDepth)
{
    struct Case {
        const char* format;
        WORD bits;
        int tolerance; // lossy formats
    } cases[] = {
        { "PCX", 1, 0 },
        { "PCX", 4, 0 },
        { "PCX", 8, 0 },
        { "PCX", 24, 0 },
        { "TGA", 1, 0 },
        { "TGA", 4, 0 },
        { "TGA", 8, 0 },
        { "TGA", 24, 0 },
        { "TGA", 32, 0 },
        { "ICO", 4, 0 },
        { "ICO", 8, 0 },
        { "ICO", 24, 0 },
        { "TIFF", 1, 0 },
        { "TIFF", 4, 0 },
        { "TIFF", 8, 0 },
        { "TIFF", 24, 0 },
        { "TIFF", 32, 7 }, // libtiff premultiplies alpha: colours under alpha 40 lose their low bits
        { "JPEG", 24, 16 },
        { "JPEG", 8, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.bits));
        std::unique_ptr<SECImage> writer = ReaderNamed(c.format).make();
        // Odd sizes, so that rows need padding and bits of the last byte are unused. JPEG gets
        // a smooth picture, as it is meant for.
        SECDib source = std::string(c.format) == "JPEG" ? Gradient(13, 6, c.bits) : Pattern<SECDib>(13, 6, c.bits, c.bits == 32);
        ASSERT_TRUE(writer->CopyImage(&source));
        std::vector<BYTE> bytes;
        ASSERT_TRUE(writer->SaveImage(bytes));
        std::unique_ptr<SECImage> reader = ReaderNamed(c.format).make();
        ASSERT_TRUE(reader->LoadImage(bytes.data(), bytes.size()));
        EXPECT_TRUE(SamePixels(*reader, source, c.tolerance));
        // Alpha is checked on the raw row, because a COLORREF has no place for it. With four bytes
        // a pixel and alpha last, 4 * 5 + 3 = 23 is the alpha of the pixel at x = 5. It must match
        // exactly even where the colours have a tolerance.
        if (c.bits == 32) {
            EXPECT_EQ(reader->GetRow(2)[4 * 5 + 3], source.GetRow(2)[4 * 5 + 3]) << "alpha kept";
        }
        SECDib any;
        SECImageFormat format;
        // FALSE keeps FreeImage out, so these formats must load without it. The result is compared
        // with what the class itself read, not with the source, so even the lossy JPEG cases must
        // agree with no tolerance given.
        ASSERT_TRUE(SECLoadAnyImage(any, bytes.data(), bytes.size(), FALSE, &format));
        EXPECT_TRUE(SamePixels(any, *reader));
    }
}

TEST(PictureCodecs, ReadsPicturesMadeByOtherWriters)
{
    QImage opaque = QtPattern(7, 5, false);
    SECDib expected;
    // The expected pixels are taken straight from the QImage in memory, so no file format has a
    // part in them.
    ASSERT_TRUE(expected.FromQImage(opaque));
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        SECImageFormat format;
        int tolerance;
    } cases[] = {
        { "PNG by Qt", QtEncoded(opaque, "PNG"), SECImageFormat::Png, 0 },
        { "BMP by Qt", QtEncoded(opaque, "BMP"), SECImageFormat::Bmp, 0 },
        { "PPM by Qt", QtEncoded(opaque, "PPM"), SECImageFormat::Pnm, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SECDib dib;
        SECImageFormat format;
        // TRUE allows FreeImage, which the PPM row needs: the same bytes are declined at the end
        // of this test when it is not allowed.
        ASSERT_TRUE(SECLoadAnyImage(dib, c.bytes.data(), c.bytes.size(), TRUE, &format));
        EXPECT_EQ(format, c.format);
        EXPECT_TRUE(SamePixels(dib, expected, c.tolerance));
    }

    // PNG with alpha keeps it, read without FreeImage; FreeImage's formats are declined when FreeImage is
    // not to be used.
    std::vector<BYTE> png = QtEncoded(QtPattern(4, 3, true), "PNG");
    SECDib dib;
    ASSERT_TRUE(SECLoadAnyImage(dib, png.data(), png.size(), FALSE));
    EXPECT_EQ(dib.GetBitCount(), 32);
    // Byte 4 * 2 + 3 = 11 is the alpha of the pixel at x = 2, where QtPattern stored 255 - 2 * 30
    // = 195.
    EXPECT_EQ(dib.GetRow(1)[4 * 2 + 3], 255 - 2 * 30);
    // cases[2] is the PPM row, so this line depends on the order of the table above.
    EXPECT_FALSE(SECLoadAnyImage(dib, cases[2].bytes.data(), cases[2].bytes.size(), FALSE));
}

TEST(PictureCodecs, GifReadsAndWritesThroughFreeImage)
{
    // Few colours: the reduction to a GIF palette keeps them exactly.
    SECDib few;
    ASSERT_TRUE(few.Create(6, 4, 24));
    for (DWORD y = 0; y < 4; ++y)
        for (DWORD x = 0; x < 6; ++x)
            few.SetPixel(x, y, (x + y) % 3 == 0 ? RGB(200, 10, 10) : (x + y) % 3 == 1 ? RGB(0, 0, 0) : RGB(20, 220, 90));
    // The first picture has 24 bits and three colours, so saving it has to build a palette; the
    // second already has one. Both must come back at 8 bits with the same pixels.
    for (const SECDib& picture : { few, Pattern<SECDib>(9, 3, 8) }) {
        SCOPED_TRACE(picture.GetBitCount());
        SECGif gif;
        ASSERT_TRUE(gif.CopyImage(&picture));
        std::vector<BYTE> bytes;
        ASSERT_TRUE(gif.SaveImage(bytes));
        // Makes sure there are enough bytes before the next line takes the first three for the
        // signature.
        ASSERT_GE(bytes.size(), 6u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "GIF");
        SECGif read;
        ASSERT_TRUE(read.LoadImage(bytes.data(), bytes.size()));
        EXPECT_EQ(read.GetBitCount(), 8);
        EXPECT_TRUE(SamePixels(read, picture));
    }
}

TEST(PictureCodecs, DecodesHandMadeFiles)
{
    // PCX, 16 colours in four bit planes, RLE: 3 x 1 pixels with indices 1, 2, 3 (red, green,
    // blue in the header palette); the last run covers two planes.
    std::vector<BYTE> pcx = { 0x0A, 5, 1, 1 };
    PutU16(pcx, 0);
    PutU16(pcx, 0);
    // The PCX header gives the corners of the picture, both included: x from 0 to 2 makes a width
    // of 3, y from 0 to 0 a height of 1.
    PutU16(pcx, 2);
    PutU16(pcx, 0);
    PutU16(pcx, 72);
    PutU16(pcx, 72);
    const BYTE ega[] = { 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255 };
    pcx.insert(pcx.end(), ega, ega + 12);
    // The resize calls fill the header with zeros up to fixed offsets: 65 for the number of
    // planes, with the bytes per plane line right after it, and 128 where the pixel data starts.
    pcx.resize(65, 0);
    pcx.push_back(4);
    PutU16(pcx, 2);
    pcx.resize(128, 0);
    // Plane 0 holds bit 0 of each index: 1 0 1 -> 0xA0; plane 1: 0 1 1 -> 0x60; planes 2 and 3 empty.
    const BYTE pcxData[] = { 0xC1, 0xA0, 0x00, 0x60, 0x00, 0xC4, 0x00 };
    // One line decodes to 4 planes * 2 bytes = 8 bytes. 0xA0 has its two top bits set and would be
    // taken for a run count, so it is written as a run of one (0xC1, 0xA0); 0x60 can stand alone.
    // 0xC4, 0x00 gives the four zero bytes of planes 2 and 3.
    pcx.insert(pcx.end(), pcxData, pcxData + sizeof(pcxData));

    // Targa, RLE true colour, top-down, right to left: 3 x 2.
    std::vector<BYTE> tga = { 0, 0, 10 };
    tga.resize(12, 0);
    PutU16(tga, 3);
    PutU16(tga, 2);
    tga.push_back(24);
    // 0x30 sets both direction bits, top-down and right to left, so the reader has to mirror each
    // row.
    tga.push_back(0x30);
    // Stored row 0 (shown right to left): blue, green, white; row 1 white, the run crossing rows.
    const BYTE tgaData[] = { 0x00, 255, 0, 0, 0x00, 0, 255, 0, 0x83, 255, 255, 255 };
    // Pixels are stored blue, green, red. Two packets of one pixel and a run of four (0x83) make
    // the 6 pixels of 3 x 2. The first stored row, blue, green, white, is therefore expected as
    // white, green, blue.
    tga.insert(tga.end(), tgaData, tgaData + sizeof(tgaData));

    // An icon of 2 x 2 at 4 bits: the mask makes the top-left pixel transparent.
    std::vector<BYTE> ico = { 0, 0, 1, 0, 1, 0, 2, 2, 16, 0, 1, 0, 4, 0 };
    // The size of the image in the file: 40 bytes of header, 16 palette entries of 4 bytes, and
    // two rows each of colour and mask padded to 4 bytes, 120 in all. The 22 after it is where the
    // image starts, behind the 6-byte file header and one 16-byte entry.
    PutU32(ico, 40 + 64 + 8 + 8);
    PutU32(ico, 22);
    PutU32(ico, 40);
    PutU32(ico, 2);
    // The height is 4 for a picture 2 high, because an icon counts the colour rows and the mask
    // rows together.
    PutU32(ico, 4);
    PutU16(ico, 1);
    PutU16(ico, 4);
    ico.resize(ico.size() + 24, 0);
    // Palette entries are stored blue, green, red, zero, which makes index 1 green, 2 blue, 3 red
    // and the rest black.
    for (int i = 0; i < 16; ++i) {
        const BYTE e[4] = { BYTE(i == 2 ? 255 : 0), BYTE(i == 1 ? 255 : 0), BYTE(i == 3 ? 255 : 0), 0 };
        ico.insert(ico.end(), e, e + 4);
    }
    const BYTE icoBits[] = { 0x12, 0, 0, 0, 0x03, 0, 0, 0 }; // bottom row: green, blue; top: black, red
    ico.insert(ico.end(), icoBits, icoBits + 8);
    const BYTE icoMask[] = { 0x00, 0, 0, 0, 0x80, 0, 0, 0 }; // top-left transparent
    ico.insert(ico.end(), icoMask, icoMask + 8);

    struct Case {
        const char* reader;
        std::vector<BYTE> bytes;
        std::vector<COLORREF> pixels; // row by row from the top
        DWORD width;
    } cases[] = {
        { "PCX", pcx, { RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255) }, 3 },
        { "TGA", tga,
            { RGB(255, 255, 255), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                RGB(255, 255, 255) },
            3 },
        { "ICO", ico, { RGB(1, 2, 3), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255) }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        std::unique_ptr<SECImage> image = ReaderNamed(c.reader).make();
        // Only icons have a background, and it must be set before loading because the masked pixel
        // takes it then. RGB(1, 2, 3) differs from the black stored under the mask, so a mask that
        // is ignored shows up.
        if (auto* icon = dynamic_cast<SECIcon*>(image.get()))
            icon->SetBackground(RGB(1, 2, 3));
        ASSERT_TRUE(image->LoadImage(c.bytes.data(), c.bytes.size()));
        ASSERT_EQ(image->GetWidth(), c.width);
        // The height is not in the table but follows from the pixel count: 6 pixels at width 3
        // make 2 rows. In the loop below, i = 4 is then the pixel at x = 1, y = 1.
        ASSERT_EQ(image->GetHeight(), c.pixels.size() / c.width);
        for (size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(image->GetPixel(DWORD(i % c.width), DWORD(i / c.width)), c.pixels[i]) << i;
        // And every truncation of it is refused.
        for (size_t n = 0; n < c.bytes.size(); ++n)
            EXPECT_FALSE(image->LoadImage(c.bytes.data(), n)) << n;
    }
}

TEST(PictureCodecs, RefuseEveryTruncationOfTheirOwnFiles)
{
    // The sizes are odd, so rows end in padding or partly used bytes, and the JPEG does not fill
    // its last 8 x 8 blocks.
    struct Case {
        const char* reader;
        std::vector<BYTE> bytes;
    } cases[] = {
        { "PCX", EncodePattern<SECPcx>(5, 3, 8) },
        { "PCX", EncodePattern<SECPcx>(5, 3, 24) },
        { "TGA", EncodePattern<SECTarga>(5, 3, 8) },
        { "TGA", EncodePattern<SECTarga>(5, 3, 32) },
        { "ICO", EncodePattern<SECIcon>(5, 3, 4) },
        { "JPEG", EncodePattern<SECJpeg>(19, 9, 24) },
        { "TIFF", EncodePattern<SECTiff>(5, 3, 24) },
        { "TIFF", EncodePattern<SECTiff>(5, 3, 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        std::unique_ptr<SECImage> image = ReaderNamed(c.reader).make();
        // The whole file must load first; otherwise a refusal of the shorter ones would prove
        // nothing about the cut.
        ASSERT_TRUE(image->LoadImage(c.bytes.data(), c.bytes.size()));
        for (size_t n = 0; n < c.bytes.size(); ++n) {
            // A copy of exactly n bytes, so that the sanitizer sees any read past them.
            std::vector<BYTE> cut(c.bytes.begin(), c.bytes.begin() + std::ptrdiff_t(n));
            // The lengths run from 0 to one byte less than the file, so a picture missing only its
            // last byte must fail too. The same object is used throughout and held a picture at
            // the start, so IsEmpty also shows that a failed load drops the earlier picture.
            EXPECT_FALSE(image->LoadImage(cut.data(), cut.size())) << n;
            EXPECT_TRUE(image->IsEmpty());
        }
    }
}

TEST(PictureCodecs, RefuseHugeDimensionsBeforeAllocating)
{
    // Works on its own copy of the bytes, so the file passed in stays unchanged.
    auto edited = [](std::vector<BYTE> bytes, std::function<void(std::vector<BYTE>&)> edit) {
        edit(bytes);
        return bytes;
    };
    std::vector<BYTE> jpeg = EncodePattern<SECJpeg>(8, 8, 24);
    // Looks for the frame header marker FF C0, whose position depends on the segments before it. A
    // JPEG file begins with another marker, so 0 is free to mean "not found". Height and width
    // follow as two big-endian bytes each, at offsets 5 to 8 from the marker.
    size_t sof = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    // Only header fields change, so the files stay tiny while claiming gigabytes: 30000 x 30000 at
    // 3 bytes is 2,700,000,000 bytes, more than a signed 32-bit integer holds. The JPEG claims
    // 0xEA60 = 60000 a side, still below the 65500 that the writer accepts, so the format's own
    // limit does not explain the refusal.
    struct Case {
        const char* reader;
        std::vector<BYTE> bytes;
    } cases[] = {
        // 65536 x 65536 at 24 bits from a few hundred bytes of runs.
        { "PCX", edited(EncodePattern<SECPcx>(4, 4, 24), [](auto& b) { SetU16(b, 8, 0xFFFF), SetU16(b, 10, 0xFFFF); }) },
        { "TGA", edited(EncodePattern<SECTarga>(4, 4, 24), [](auto& b) { SetU16(b, 12, 0xFFFF), SetU16(b, 14, 0xFFFF); }) },
        { "TGA", edited(EncodePattern<SECTarga>(4, 4, 24), [](auto& b) { b[2] = 10, SetU16(b, 12, 30000), SetU16(b, 14, 30000); }) },
        { "ICO", edited(EncodePattern<SECIcon>(4, 4, 24), [](auto& b) { SetU32(b, 26, 0x7FFFFFFF); }) },
        { "JPEG", edited(jpeg, [sof](auto& b) { b[sof + 5] = 0xEA, b[sof + 6] = 0x60, b[sof + 7] = 0xEA, b[sof + 8] = 0x60; }) },
        { "BMP", edited(EncodePattern<SECDib>(4, 4, 24), [](auto& b) { SetU32(b, 18, 30000), SetU32(b, 22, 30000); }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        std::unique_ptr<SECImage> image = ReaderNamed(c.reader).make();
        EXPECT_FALSE(image->LoadImage(c.bytes.data(), c.bytes.size()));
    }
}

// A picture beyond what the format's header can say is refused, not written with its sizes cut.
TEST(PictureCodecs, WritersRefusePicturesTheirFormatCannotHold)
{
    // The limits are tried from both sides, one pixel apart. The other side is a single pixel,
    // which keeps the pictures small in memory.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SECImage>()> make;
        DWORD width, height;
        bool saves;
    } cases[] = {
        { "JPEG at the limit", [] { return std::make_unique<SECJpeg>(); }, 1, 65500, true },
        { "JPEG too tall", [] { return std::make_unique<SECJpeg>(); }, 1, 65501, false },
        { "JPEG too wide", [] { return std::make_unique<SECJpeg>(); }, 65501, 1, false },
        { "GIF at the limit", [] { return std::make_unique<SECGif>(); }, 1, 65535, true },
        { "GIF too tall", [] { return std::make_unique<SECGif>(); }, 1, 65536, false },
        { "BMP", [] { return std::make_unique<SECDib>(); }, 1, 70000, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SECImage> image = c.make();
        // Creating the picture succeeds at every size here; only saving is limited.
        ASSERT_TRUE(image->Create(c.width, c.height, 24));
        // CanSave has to give the same answer as SaveImage, and a refused save must leave the
        // output empty, not half written.
        EXPECT_EQ(bool(image->CanSave(c.width, c.height)), c.saves);
        std::vector<BYTE> out;
        EXPECT_EQ(bool(image->SaveImage(out)), c.saves);
        EXPECT_EQ(out.empty(), !c.saves);
    }
}

TEST(PictureCodecs, RefuseBadColourMaps)
{
    auto edited = [](std::vector<BYTE> bytes, std::function<void(std::vector<BYTE>&)> edit) {
        edit(bytes);
        return bytes;
    };
    // Each row starts from a file the writer made and spoils the header in one respect. A map
    // starting at entry 200 with 256 entries would run to 456; 17 colours do not fit an index of 4
    // bits; a line of 8 bytes cannot hold 40 pixels at a byte per plane.
    struct Case {
        const char* name;
        const char* reader;
        std::vector<BYTE> bytes;
    } cases[] = {
        { "TGA map past 256 entries", "TGA", edited(EncodePattern<SECTarga>(4, 4, 8), [](auto& b) { SetU16(b, 3, 200); }) },
        { "TGA map longer than the file", "TGA", edited(EncodePattern<SECTarga>(4, 4, 8), [](auto& b) { SetU16(b, 5, 256), b.resize(100); }) },
        { "TGA map of 8-bit entries", "TGA", edited(EncodePattern<SECTarga>(4, 4, 8), [](auto& b) { b[7] = 8; }) },
        { "ICO 17 colours at 4 bits", "ICO", edited(EncodePattern<SECIcon>(4, 4, 4), [](auto& b) { SetU32(b, 22 + 32, 17); }) },
        { "ICO depth 16", "ICO", edited(EncodePattern<SECIcon>(4, 4, 4), [](auto& b) { SetU16(b, 22 + 14, 16); }) },
        { "PCX two bits in three planes", "PCX", edited(EncodePattern<SECPcx>(4, 4, 24), [](auto& b) { b[3] = 2; }) },
        { "PCX line shorter than the width", "PCX", edited(EncodePattern<SECPcx>(40, 4, 24), [](auto& b) { SetU16(b, 66, 8); }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SECImage> image = ReaderNamed(c.reader).make();
        EXPECT_FALSE(image->LoadImage(c.bytes.data(), c.bytes.size()));
    }
}

TEST(PictureCodecs, JpegQualityAndSmoothing)
{
    SECDib gradient;
    ASSERT_TRUE(gradient.Create(64, 64, 24));
    for (DWORD y = 0; y < 64; ++y)
        for (DWORD x = 0; x < 64; ++x)
            gradient.SetPixel(x, y, RGB(x * 4, y * 4, 128));
    // The same picture is saved twice with only the quality changed, so the difference in size
    // comes from the setting.
    SECJpeg jpeg;
    ASSERT_TRUE(jpeg.CopyImage(&gradient));
    jpeg.SetQuality(10);
    std::vector<BYTE> low;
    ASSERT_TRUE(jpeg.SaveImage(low));
    jpeg.SetQuality(95);
    std::vector<BYTE> high;
    ASSERT_TRUE(jpeg.SaveImage(high));
    EXPECT_LT(low.size(), high.size());

    // What a command file or the export dialog hands on is brought into range.
    jpeg.SetQuality(0);
    EXPECT_EQ(jpeg.GetQuality(), 1);
    jpeg.SetQuality(150);
    EXPECT_EQ(jpeg.GetQuality(), 100);
    jpeg.SetSmoothing(65000);
    EXPECT_EQ(jpeg.GetSmoothing(), 100);
    // Smoothing is still at 100 from the lines above. A high quality keeps the compression loss
    // small, so the wide tolerance below is there for the blur.
    jpeg.SetQuality(90);
    std::vector<BYTE> smooth;
    ASSERT_TRUE(jpeg.SaveImage(smooth));
    SECJpeg read;
    ASSERT_TRUE(read.LoadImage(smooth.data(), smooth.size()));
    // Smoothing blurs the ramp a little; it does not wreck it.
    EXPECT_TRUE(SamePixels(read, jpeg, 64));
}

// A camera photo shown in a person box took 5 s and 340 MB, decoded whole for a picture of 60 x 40
// pixels. With a box, a JPEG file is decoded at the smallest of libjpeg's scales that still covers the
// picture's fit within it, and reduced to that fit as it is read.
TEST(PictureCodecs, PicturesAreDecodedAndScaledForTheBoxTheyFit)
{
    SECJpeg photo;
    ASSERT_TRUE(photo.Create(2400, 1600, 24));
    for (DWORD y = 0; y < 1600; ++y)
        for (DWORD x = 0; x < 2400; ++x)
            photo.SetPixel(x, y, RGB(x * 255 / 2400, y * 255 / 1600, 100));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(photo.SaveImage(bytes));
    // The fit keeps the proportions 3 : 2 and does not enlarge. Width 1201 gives a height of 1201
    // * 1600 / 2400 = 800.67, expected as 801; a decode at half size, 1200 x 800, would be too
    // small for it. A box of one pixel gives 0.67, which must become 1 and not 0.
    struct Row {
        const char* name;
        CSize box;
        CSize fitted;
    } rows[] = {
        { "no box: its own size", CSize(0, 0), CSize(2400, 1600) },
        { "a box larger than the picture", CSize(3000, 3000), CSize(2400, 1600) },
        { "half of its width", CSize(1200, 1200), CSize(1200, 800) },
        { "half of its height, the side that fits", CSize(5000, 800), CSize(1200, 800) },
        { "just under half", CSize(1201, 801), CSize(1201, 801) },
        { "a box of 240 x 240", CSize(240, 240), CSize(240, 160) },
        { "a box of a pixel", CSize(1, 1), CSize(1, 1) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SECJpeg read;
        // The box has to be set before loading, since the file is reduced while it is read. 0 x 0
        // means no box.
        read.SetFitBox(DWORD(row.box.cx), DWORD(row.box.cy));
        ASSERT_TRUE(read.LoadImage(bytes.data(), bytes.size()));
        EXPECT_EQ(CSize(int(read.GetWidth()), int(read.GetHeight())), row.fitted);
    }
    // The reduced picture still shows what the whole one does: the gradient's colour at its middle.
    SECJpeg whole, reduced;
    reduced.SetFitBox(240, 240);
    ASSERT_TRUE(whole.LoadImage(bytes.data(), bytes.size()) && reduced.LoadImage(bytes.data(), bytes.size()));
    // The reduced picture is 240 x 160, a tenth of the whole, so the pixel at (1200, 800)
    // corresponds to (120, 80).
    const COLORREF a = whole.GetPixel(1200, 800), b = reduced.GetPixel(120, 80);
    EXPECT_NEAR(GetRValue(a), GetRValue(b), 8);
    EXPECT_NEAR(GetGValue(a), GetGValue(b), 8);
    EXPECT_NEAR(GetBValue(a), GetBValue(b), 8);
}

TEST(PictureCodecs, IconsShowTheirBackgroundAndPickImages)
{
    SECIcon icon;
    // A BMP is refused as an icon. The temporary vector lives until the end of the statement, so
    // the pointer is valid during the call.
    EXPECT_FALSE(icon.LoadImage(EncodePattern<SECDib>(2, 2, 24).data(), 20));
    // A file with no images.
    const BYTE empty[] = { 0, 0, 1, 0, 0, 0 };
    EXPECT_FALSE(icon.LoadImage(empty, sizeof(empty)));
    EXPECT_EQ(icon.GetImageCount(), 0);

    // A 32-bit image with alpha is blended over the background.
    SECDib source;
    ASSERT_TRUE(source.Create(1, 1, 32));
    // Row bytes are in the order blue, green, red, alpha.
    BYTE* p = source.GetRow(0);
    p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128; // half-transparent red
    SECIcon writer;
    ASSERT_TRUE(writer.CopyImage(&source));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(writer.SaveImage(bytes));
    icon.SetBackground(RGB(0, 0, 255));
    ASSERT_TRUE(icon.LoadImage(bytes.data(), bytes.size()));
    EXPECT_EQ(icon.GetImageCount(), 1);
    // Red keeps 255 * 128 / 255 = 128, and the blue background shows through with 255 - 128 = 127.
    EXPECT_EQ(icon.GetPixel(0, 0), RGB(128, 0, 127));
    // Image indices start at 0, so index 1 asks for a second image in a file that has one, and the
    // load must fail.
    icon.SetImageIndex(1);
    EXPECT_FALSE(icon.LoadImage(bytes.data(), bytes.size()));

    // An icon's directory stores each side in one byte, with 0 standing for 256, so a width of 257
    // cannot be written.
    SECIcon big;
    ASSERT_TRUE(big.Create(257, 2, 24));
    EXPECT_FALSE(big.SaveImage(bytes));
}

TEST(PictureCodecs, SniffsFormatsByContent)
{
    // Targa has no signature at its start, so it has to be told by whether its header fields make
    // sense. The text row is 18 bytes, exactly the length of a Targa header, so it cannot be
    // turned down for being too short.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        SECImageFormat format;
    } cases[] = {
        { "BMP", EncodePattern<SECDib>(2, 2, 24), SECImageFormat::Bmp },
        { "JPEG", EncodePattern<SECJpeg>(2, 2, 24), SECImageFormat::Jpeg },
        { "GIF", EncodePattern<SECGif>(2, 2, 8), SECImageFormat::Gif },
        { "TIFF", EncodePattern<SECTiff>(2, 2, 24), SECImageFormat::Tiff },
        { "PCX", EncodePattern<SECPcx>(2, 2, 24), SECImageFormat::Pcx },
        { "TGA", EncodePattern<SECTarga>(2, 2, 24), SECImageFormat::Targa },
        { "ICO", EncodePattern<SECIcon>(2, 2, 24), SECImageFormat::Icon },
        { "PNG", QtEncoded(QtPattern(2, 2, false), "PNG"), SECImageFormat::Png },
        { "PPM", QtEncoded(QtPattern(2, 2, false), "PPM"), SECImageFormat::Pnm },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!' },
            SECImageFormat::Unknown },
        { "empty", {}, SECImageFormat::Unknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SECSniffImageFormat(c.bytes.data(), c.bytes.size()), c.format);
        SECDib dib;
        // Preset to a real format, so the two Unknown rows pass only if a failed load writes the
        // format as well.
        SECImageFormat format = SECImageFormat::Bmp;
        // The comparison with FALSE turns the BOOL into a bool: loading must succeed exactly when
        // the format was recognised.
        EXPECT_EQ(SECLoadAnyImage(dib, c.bytes.data(), c.bytes.size(), TRUE, &format) != FALSE,
            c.format != SECImageFormat::Unknown);
        EXPECT_EQ(format, c.format);
    }
}

TEST(PictureCodecs, LoadsAnyPictureFile)
{
    // With no extension in the name, the format can only be found from the content of the file.
    std::string path = testing::TempDir() + "picture_without_extension";
    SECPcx pcx = Pattern<SECPcx>(3, 3, 24);
    ASSERT_TRUE(pcx.SaveImage(path.c_str()));
    SECDib dib;
    SECImageFormat format;
    ASSERT_TRUE(SECLoadAnyImage(dib, path.c_str(), TRUE, &format));
    EXPECT_EQ(format, SECImageFormat::Pcx);
    EXPECT_TRUE(SamePixels(dib, pcx));
    EXPECT_FALSE(SECLoadAnyImage(dib, (path + ".missing").c_str()));
}
