/*
 * Checks SECDib against BMP bytes laid out by hand as well as against its own output, so that an
 * error made alike in writing and reading still shows. Small24 and Small8 build the pictures whose
 * files are kGolden24 and Golden8, and the truncation and corruption tests cut or edit those
 * bytes. BmpFile and InfoHeader assemble the layouts that the class reads but the golden files do
 * not have. Several tests also require a refused load to leave the picture empty, even one that
 * held a picture before. The tests share only constant data and helpers that return new values, so
 * they can run in any order.
 */
#include "platform/image/SECDib.h"
#include "PictureTestSupport.h"
#include <QImage>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace picture_test;

namespace {

// 3 x 2 pixels: red, green, blue over (1, 2, 3), white, black.
SECDib Small24()
{
    SECDib dib;
    EXPECT_TRUE(dib.Create(3, 2, 24));
    dib.SetPixel(0, 0, RGB(255, 0, 0));
    dib.SetPixel(1, 0, RGB(0, 255, 0));
    dib.SetPixel(2, 0, RGB(0, 0, 255));
    dib.SetPixel(0, 1, RGB(1, 2, 3));
    dib.SetPixel(1, 1, RGB(255, 255, 255));
    dib.SetPixel(2, 1, RGB(0, 0, 0));
    return dib;
}

// A row of three pixels takes 9 bytes and is padded to 12, so two rows make 24 bytes and the file
// 54 + 24 = 78 (0x4E). Other tests edit this array by byte offset (10 for the bits offset, 18 for
// the width, 22 for the height, 28 for the depth), so a change of layout here breaks them too.
const std::vector<BYTE> kGolden24 = {
    0x42, 0x4D, 0x4E, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, // file header: "BM", 78 bytes, bits at 54
    0x28, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, // 40-byte header, 3 x 2, 1 plane, 24 bits
    0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // BI_RGB, 24 bytes of bits
    3, 2, 1, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, // bottom row first, padded to 12 bytes
    0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, // top row: red, green, blue
};

// 2 x 2 at 8 bits: indices 0 1 over 2 0; entries 0 to 2 set, the rest the grey ramp of Create.
SECDib Small8()
{
    // RGBQUAD holds blue first, so entry 2, written as 1, 2, 3, is the colour RGB(3, 2, 1).
    // SetPixel takes a palette index here, not a colour.
    SECDib dib;
    EXPECT_TRUE(dib.Create(2, 2, 8));
    dib.GetColorTable()[0] = RGBQUAD { 0x10, 0x20, 0x30, 0 };
    dib.GetColorTable()[1] = RGBQUAD { 0x40, 0x50, 0x60, 0 };
    dib.GetColorTable()[2] = RGBQUAD { 1, 2, 3, 0 };
    dib.SetPixel(0, 0, 0);
    dib.SetPixel(1, 0, 1);
    dib.SetPixel(0, 1, 2);
    dib.SetPixel(1, 1, 0);
    return dib;
}

// Builds the file expected of Small8. The bits begin at 14 + 40 + 256 * 4 = 1078 (0x436), and two
// rows of 4 bytes bring the file to 1086 (0x43E). The colours-used field stays 0, which in a BMP
// of 8 bits means a full table of 256 entries.
std::vector<BYTE> Golden8()
{
    std::vector<BYTE> g = { 0x42, 0x4D, 0x3E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0, // 1086 bytes, bits at 1078
        0x28, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0 };
    for (int i = 0; i < 256; ++i) {
        BYTE e[4] = { BYTE(i), BYTE(i), BYTE(i), 0 };
        if (i == 0)
            e[0] = 0x10, e[1] = 0x20, e[2] = 0x30;
        if (i == 1)
            e[0] = 0x40, e[1] = 0x50, e[2] = 0x60;
        if (i == 2)
            e[0] = 1, e[1] = 2, e[2] = 3;
        g.insert(g.end(), e, e + 4);
    }
    // The bottom row, indices 2 0, comes first and the top row, 0 1, after it, each padded from 2
    // bytes to 4.
    const BYTE rows[] = { 2, 0, 0, 0, 0, 1, 0, 0 };
    g.insert(g.end(), rows, rows + 8);
    return g;
}

// A failed save is recorded without stopping the test, and the caller then gets whatever bytes
// were written.
std::vector<BYTE> Save(SECImage& image)
{
    std::vector<BYTE> out;
    EXPECT_TRUE(image.SaveImage(out));
    return out;
}

// A BMP file around the given info header, colour table and bits.
std::vector<BYTE> BmpFile(const std::vector<BYTE>& infoAndTable, const std::vector<BYTE>& bits)
{
    // The offset of the bits is worked out from the size of infoAndTable, so bit-field masks and
    // colour entries must be in that vector and not at the front of the bits. With a bare 40-byte
    // header the bits start at 54.
    std::vector<BYTE> f = { 'B', 'M' };
    PutU32(f, DWORD(14 + infoAndTable.size() + bits.size()));
    PutU32(f, 0);
    PutU32(f, DWORD(14 + infoAndTable.size()));
    f.insert(f.end(), infoAndTable.begin(), infoAndTable.end());
    f.insert(f.end(), bits.begin(), bits.end());
    return f;
}

// Gives the header fields in file order, with the image size left at 0. A negative height goes
// through DWORD unchanged in its bits, so -2 is stored as 0xFFFFFFFE and marks top-down rows.
std::vector<BYTE> InfoHeader(LONG width, LONG height, WORD bits, DWORD compression, DWORD clrUsed = 0, DWORD size = 40)
{
    std::vector<BYTE> h;
    PutU32(h, size);
    PutU32(h, DWORD(width));
    PutU32(h, DWORD(height));
    PutU16(h, 1);
    PutU16(h, bits);
    PutU32(h, compression);
    PutU32(h, 0);
    PutU32(h, 0);
    PutU32(h, 0);
    PutU32(h, clrUsed);
    PutU32(h, 0);
    // The fields above fill exactly 40 bytes. A larger size, such as 124 for a V5 header, is
    // filled up with zeros, which the caller may then overwrite with masks.
    h.resize(size, 0);
    return h;
}

} // namespace

// Whole vectors are compared, so the header fields, the unused colour entries and the row padding
// must match as well as the pixels.
TEST(SECDib, WritesTheBmpFileImageByteForByte)
{
    SECDib dib24 = Small24();
    EXPECT_EQ(Save(dib24), kGolden24);
    SECDib dib8 = Small8();
    EXPECT_EQ(Save(dib8), Golden8());
}

TEST(SECDib, ReadsTheGoldenImagesBack)
{
    // One picture takes both files in turn, so the second load must replace the depth and colour
    // table of the first.
    SECDib dib;
    ASSERT_TRUE(dib.LoadImage(kGolden24.data(), kGolden24.size()));
    EXPECT_TRUE(SamePixels(dib, Small24()));
    EXPECT_EQ(dib.GetBitCount(), 24);

    std::vector<BYTE> g8 = Golden8();
    ASSERT_TRUE(dib.LoadImage(g8.data(), g8.size()));
    EXPECT_EQ(dib.GetBitCount(), 8);
    EXPECT_EQ(dib.GetPixelIndex(1, 0), 1);
    // The pixel has index 2, whose entry is stored blue first as 1, 2, 3.
    EXPECT_EQ(dib.GetPixel(0, 1), RGB(3, 2, 1));
    EXPECT_EQ(Save(dib), g8);
}

TEST(SECDib, RoundTripsEveryDepthThroughFileAndStream)
{
    struct Case {
        WORD bits;
        DWORD width, height;
    } cases[] = { { 1, 13, 5 }, { 4, 7, 3 }, { 8, 5, 4 }, { 24, 9, 2 }, { 32, 3, 3 }, { 1, 1, 1 } };
    // The widths exercise the padding of rows to 4 bytes: 13 pixels at 1 bit need 2 bytes and take
    // 4, 5 at 8 bits take 8, and 9 at 24 bits need 27 and take 28. Seven pixels at 4 bits fill
    // their 4 bytes with half a byte to spare.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        SECDib original = Pattern<SECDib>(c.width, c.height, c.bits, true);
        std::vector<BYTE> bytes = Save(original);
        SECDib read;
        ASSERT_TRUE(read.LoadImage(bytes.data(), bytes.size()));
        EXPECT_EQ(read.GetBitCount(), c.bits);
        EXPECT_TRUE(SamePixels(read, original));
        // Compares the raw rows as well, because SamePixels looks at red, green and blue only and
        // would miss a lost fourth byte at 32 bits.
        EXPECT_EQ(std::memcmp(read.GetBits(), original.GetBits(), original.GetBitsSize()), 0);

        // The stream form a chart file uses: exactly the same bytes, and reading stops at the end
        // of the image, leaving what follows for the next record.
        std::vector<BYTE> streamed;
        ASSERT_TRUE(original.WriteBmpImage([&](const void* p, size_t n) {
            streamed.insert(streamed.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
        }));
        EXPECT_EQ(streamed, bytes);
        // A byte that belongs to no picture follows the image. The reader must leave it unread, so
        // the position ends one short of the stream's size.
        streamed.push_back(0x99);
        size_t at = 0;
        SECDib fromStream;
        // The source hands over at most what is left and returns that count, so a reader that asks
        // for too much gets a short read and not bytes past the end.
        ASSERT_TRUE(fromStream.ReadBmpImage([&](void* p, size_t n) {
            n = std::min(n, streamed.size() - at);
            std::memcpy(p, streamed.data() + at, n);
            at += n;
            return n;
        }));
        EXPECT_EQ(at, streamed.size() - 1);
        EXPECT_TRUE(SamePixels(fromStream, original));
    }
}

TEST(SECDib, SavesAndLoadsFiles)
{
    SECDib original = Pattern<SECDib>(6, 5, 24);
    std::string path = testing::TempDir() + "secdib_test.bmp";
    ASSERT_TRUE(original.SaveImage(path.c_str()));
    SECDib read;
    ASSERT_TRUE(read.LoadImage(path.c_str()));
    EXPECT_TRUE(SamePixels(read, original));
    // The picture still holds the one loaded above, so this also shows that a failed load from a
    // path clears the old contents.
    EXPECT_FALSE(read.LoadImage((testing::TempDir() + "no_such_picture.bmp").c_str()));
    EXPECT_TRUE(read.IsEmpty());
    SECDib empty;
    EXPECT_FALSE(empty.SaveImage(path.c_str()));
}

TEST(SECDib, ReadsTheOtherLayoutsOfTheFormat)
{
    // Each file shows the same 2 x 2 picture: red, green over blue, white.
    const COLORREF expected[2][2] = { { RGB(255, 0, 0), RGB(0, 255, 0) }, { RGB(0, 0, 255), RGB(255, 255, 255) } };
    struct Case {
        const char* name;
        std::vector<BYTE> file;
    };
    std::vector<Case> cases;
    {
        // Top-down rows (negative height).
        std::vector<BYTE> bits = { 0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0 };
        // The height of -2 makes the first stored row the top one. Each row is 6 bytes of blue,
        // green, red triples and 2 of padding.
        cases.push_back({ "top-down", BmpFile(InfoHeader(2, -2, 24, BI_RGB), bits) });
    }
    {
        // 16 bits, 5-5-5.
        std::vector<BYTE> bits;
        // The bottom row is stored first: blue and white, then red and green. Two pixels of 2
        // bytes fill the 4 bytes of a row, so there is no padding.
        for (WORD w : { WORD(0x001F), WORD(0x7FFF), WORD(0x7C00), WORD(0x03E0) })
            PutU16(bits, w);
        cases.push_back({ "16-bit 555", BmpFile(InfoHeader(2, 2, 16, BI_RGB), bits) });
    }
    {
        // 16 bits with 5-6-5 masks after the header.
        std::vector<BYTE> head = InfoHeader(2, 2, 16, BI_BITFIELDS);
        // The masks for red, green and blue, in that order, follow the 40-byte header and move the
        // bits to 14 + 40 + 12 = 66.
        PutU32(head, 0xF800);
        PutU32(head, 0x07E0);
        PutU32(head, 0x001F);
        std::vector<BYTE> bits;
        for (WORD w : { WORD(0x001F), WORD(0xFFFF), WORD(0xF800), WORD(0x07E0) })
            PutU16(bits, w);
        cases.push_back({ "16-bit 565 bit fields", BmpFile(head, bits) });
    }
    {
        // V5 header (124 bytes) with 32-bit masks inside it, red in the low byte.
        std::vector<BYTE> head = InfoHeader(2, 2, 32, BI_BITFIELDS, 0, 124);
        // In a V5 header the masks for red, green, blue and alpha stand at bytes 40, 44, 48 and 52
        // of the header itself, so nothing is added between header and bits.
        SetU32(head, 40, 0x000000FF);
        SetU32(head, 44, 0x0000FF00);
        SetU32(head, 48, 0x00FF0000);
        SetU32(head, 52, 0xFF000000);
        std::vector<BYTE> bits;
        // With red in the low byte, 0xFFFF0000 is blue and 0xFF0000FF is red. A reader that
        // ignored the masks and assumed the usual order would swap the two.
        for (DWORD d : { 0xFFFF0000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u })
            PutU32(bits, d);
        cases.push_back({ "V5 bit fields", BmpFile(head, bits) });
    }
    {
        // OS/2 header with three-byte colour entries, 1 bit: index 1 white.
        std::vector<BYTE> head;
        // This 12-byte header has a 32-bit size followed by 16-bit width, height, planes and
        // depth, so InfoHeader cannot make it.
        PutU32(head, 12);
        PutU16(head, 2);
        PutU16(head, 2);
        PutU16(head, 1);
        PutU16(head, 1);
        // The leftmost pixel is the highest bit: 0x40 is 01 in its top two bits, so the bottom
        // row, stored first, is black then white. The top row is all index 0.
        std::vector<BYTE> bits = { 0x40, 0, 0, 0, 0x00, 0, 0, 0 };
        head.insert(head.end(), { 0, 0, 0, 255, 255, 255 });
        std::vector<BYTE> file = BmpFile(head, bits);
        // That layout only has two colours: check it on its own.
        SECDib dib;
        ASSERT_TRUE(dib.LoadImage(file.data(), file.size()));
        EXPECT_EQ(dib.GetPixel(0, 1), RGB(0, 0, 0));
        EXPECT_EQ(dib.GetPixel(1, 1), RGB(255, 255, 255));
        EXPECT_EQ(dib.GetPixel(0, 0), RGB(0, 0, 0));
    }
    {
        // RLE8 with a short colour table (biClrUsed 4): a run, a literal run, end of line, end.
        std::vector<BYTE> head = InfoHeader(2, 2, 8, BI_RLE8, 4);
        head.insert(head.end(), { 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0 });
        // Each pair is a count and an index. One pixel of 0 (blue) and one of 1 (white) make the
        // bottom row, 0 0 ends it, one of 2 (red) and one of 3 (green) make the top row, and 0 1
        // ends the picture.
        std::vector<BYTE> bits = { 1, 0, 1, 1, 0, 0, 1, 2, 1, 3, 0, 1 };
        cases.push_back({ "RLE8", BmpFile(head, bits) });
    }
    {
        // RLE4: one run of two nibbles per row.
        std::vector<BYTE> head = InfoHeader(2, 2, 4, BI_RLE4, 4);
        head.insert(head.end(), { 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0 });
        // An RLE4 run alternates between the two halves of its byte, so 2, 0x01 gives indices 0
        // and 1, and 2, 0x23 gives 2 and 3.
        std::vector<BYTE> bits = { 2, 0x01, 0, 0, 2, 0x23, 0, 1 };
        cases.push_back({ "RLE4", BmpFile(head, bits) });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SECDib dib;
        ASSERT_TRUE(dib.LoadImage(c.file.data(), c.file.size()));
        ASSERT_EQ(dib.GetWidth(), 2u);
        for (DWORD y = 0; y < 2; ++y)
            for (DWORD x = 0; x < 2; ++x)
                EXPECT_EQ(dib.GetPixel(x, y), expected[y][x]) << x << ", " << y;
    }
}

TEST(SECDib, ReadsAbsoluteRuns)
{
    // 4 x 1 pictures: an absolute run of three pixels (padded to a 16-bit boundary), then a run.
    struct Case {
        WORD bits;
        DWORD compression;
        // At 8 bits the three indices take 3 bytes and need one of padding before the next pair.
        // At 4 bits they take 0x12 and the high half of 0x30, which is already an even 2 bytes.
        // Reading the padding wrongly would put every later pair out of step.
        std::vector<BYTE> data;
    } cases[] = { { 8, BI_RLE8, { 0, 3, 1, 2, 3, 0, 1, 0, 0, 1 } }, { 4, BI_RLE4, { 0, 3, 0x12, 0x30, 1, 0x00, 0, 1 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        std::vector<BYTE> head = InfoHeader(4, 1, c.bits, c.compression);
        // The header's colours-used field is 0, so the full table must be present, 1024 or 64
        // bytes. Its entries are all black, which is why the pixels are checked by index and not
        // by colour.
        head.resize(head.size() + 4 * size_t(c.bits == 8 ? 256 : 16), 0);
        std::vector<BYTE> file = BmpFile(head, c.data);
        SECDib dib;
        ASSERT_TRUE(dib.LoadImage(file.data(), file.size()));
        EXPECT_EQ(dib.GetPixelIndex(0, 0), 1);
        EXPECT_EQ(dib.GetPixelIndex(1, 0), 2);
        EXPECT_EQ(dib.GetPixelIndex(2, 0), 3);
        EXPECT_EQ(dib.GetPixelIndex(3, 0), 0);
        // The same stream one byte short.
        file.pop_back();
        // The byte taken off is the second of the end-of-picture pair. All four pixels are there,
        // yet the load must fail.
        EXPECT_FALSE(dib.LoadImage(file.data(), file.size()));
    }
}

TEST(SECDib, ReadsPackedDibs)
{
    std::vector<BYTE> file = Golden8();
    SECDib dib;
    // A packed DIB is the file without its 14-byte file header: the info header, the table, then
    // the bits directly after it, with no offset to say where they start.
    ASSERT_TRUE(dib.LoadPackedDib(file.data() + 14, file.size() - 14));
    EXPECT_TRUE(SamePixels(dib, Small8()));
    // One byte short cuts the padding of the last row, not a pixel, and must still be refused. The
    // picture loaded above must be gone afterwards.
    EXPECT_FALSE(dib.LoadPackedDib(file.data() + 14, file.size() - 15));
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(SECDib, RefusesEveryTruncation)
{
    // Tries every length from 0 to one byte less than the file, so a cut falls in each header, in
    // the colour table and in the rows. Memory and stream loading are both tried.
    for (const std::vector<BYTE>& file : { kGolden24, Golden8() })
        for (size_t n = 0; n < file.size(); ++n) {
            SECDib dib;
            EXPECT_FALSE(dib.LoadImage(file.data(), n)) << n;
            EXPECT_TRUE(dib.IsEmpty());
            size_t at = 0;
            EXPECT_FALSE(dib.ReadBmpImage([&](void* p, size_t count) {
                count = std::min(count, n - at);
                std::memcpy(p, file.data() + at, count);
                at += count;
                return count;
            })) << n;
        }
}

TEST(SECDib, RefusesCorruptHeaders)
{
    struct Case {
        const char* name;
        std::vector<BYTE> file;
    };
    // Takes the file by value, so each case changes one field of its own copy and the golden bytes
    // stay intact.
    auto edit = [](std::vector<BYTE> f, size_t at, DWORD value, int bytes = 4) {
        if (bytes == 4)
            SetU32(f, at, value);
        else
            SetU16(f, at, WORD(value));
        return f;
    };
    std::vector<BYTE> g8 = Golden8();
    // Offsets count from the start of the file, 14 more than in the info header. Bits at 60 leave
    // 18 bytes where 24 are needed. The height 0x80000000 has no positive counterpart in 32 bits.
    // A table of 0x40000000 entries of 4 bytes is 2^32 bytes, which wraps to 0 if multiplied in 32
    // bits.
    std::vector<Case> cases = {
        { "signature", edit(kGolden24, 0, 0x4D43, 2) },
        { "huge width", edit(kGolden24, 18, 30001) },
        { "huge height", edit(kGolden24, 22, 0x7FFFFFFF) },
        { "most negative height", edit(kGolden24, 22, 0x80000000) },
        { "zero width", edit(kGolden24, 18, 0) },
        { "negative width", edit(kGolden24, 18, DWORD(-3)) },
        { "bits beyond the end", edit(kGolden24, 10, 60) },
        { "bits offset inside the header", edit(kGolden24, 10, 20) },
        { "header size past the file", edit(kGolden24, 14, 5000) },
        { "header size too small", edit(kGolden24, 14, 20) },
        { "depth 7", edit(kGolden24, 28, 7, 2) },
        { "depth 0", edit(kGolden24, 28, 0, 2) },
        { "embedded JPEG", edit(kGolden24, 30, 4) },
        { "RLE8 on 24 bits", edit(kGolden24, 30, BI_RLE8) },
        { "palette of 257", edit(g8, 46, 257) },
        { "palette bigger than the file", edit(g8, 46, 0x40000000) },
    };
    // Bad RLE8 streams in a 2 x 2 picture.
    std::vector<BYTE> head = InfoHeader(2, 2, 8, BI_RLE8);
    head.resize(head.size() + 1024, 0);
    // The picture is 2 x 2, so a run or literal of 3, or a delta of 3 across or down, leaves it.
    // In the fifth stream three row ends come before the run. The last one fills both rows
    // correctly and lacks only the 0 1 at its end.
    const std::vector<std::vector<BYTE>> badRle = {
        { 3, 1, 0, 1 },                         // run past the row
        { 0, 3, 1, 2, 3, 0, 0, 1 },             // literal run past the row
        { 0, 2, 3, 0, 0, 1 },                   // delta past the row
        { 0, 2, 0, 3, 0, 1 },                   // delta past the last row
        { 0, 0, 0, 0, 0, 0, 1, 1, 0, 1 },       // rows past the picture
        { 2, 1, 0, 0, 2, 1 },                   // no end of picture
    };
    for (const auto& rle : badRle)
        cases.push_back({ "bad RLE", BmpFile(head, rle) });
    std::vector<BYTE> topDownRle = BmpFile(InfoHeader(2, -2, 8, BI_RLE8), { 2, 1, 0, 0, 2, 1, 0, 1 });
    // BmpFile placed the bits at 54, right after the header. Inserting the colour table of 1024
    // bytes there moves them to 1078, so the offset at byte 10 has to be set again.
    topDownRle.insert(topDownRle.begin() + 54, 1024, 0);
    SetU32(topDownRle, 10, 54 + 1024);
    cases.push_back({ "top-down RLE", topDownRle });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SECDib dib;
        EXPECT_FALSE(dib.LoadImage(c.file.data(), c.file.size()));
        EXPECT_TRUE(dib.IsEmpty());
    }
}

TEST(SECDib, RunLengthPicturesBeyondFourThousandSquareNeedTheBytesToHoldTheirRuns)
{
    // Rows of 5000 pixels as runs: nineteen of 255 and one of 155, then the end of the row.
    auto runRows = [](int count) {
        // A row is 19 * 255 + 155 = 5000 pixels in 19 * 2 + 4 = 42 bytes, including its end-of-row
        // pair.
        std::vector<BYTE> bits;
        for (int y = 0; y < count; ++y) {
            for (int run = 0; run < 19; ++run)
                bits.insert(bits.end(), { 255, 1 });
            bits.insert(bits.end(), { 155, 2, 0, 0 });
        }
        bits.insert(bits.end(), { 0, 1 });
        return bits;
    };
    struct Row {
        const char* name;
        LONG width, height;
        std::vector<BYTE> bits;
        bool loads;
    };
    // A run covers at most 255 pixels in 2 bytes, so the 20,000,000 pixels of 5000 x 4000 need at
    // least 156,864 bytes. The 4000 rows give 168,002 and load; 1000 rows give only 42,002 and are
    // refused. At 4096 x 4096 a bare end marker is enough.
    const Row cases[] = {
        // 64 bytes that declare 341 million pixels and end at once.
        { "a tiny file asking for a huge picture", 11790, 28930, { 0, 1 }, false },
        { "up to 4096 x 4096 whatever the bytes", 4096, 4096, { 0, 1 }, true },
        { "larger, with a run for every pixel", 5000, 4000, runRows(4000), true },
        { "larger, with most of it left to the end", 5000, 4000, runRows(1000), false },
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> head = InfoHeader(row.width, row.height, 8, BI_RLE8, 2);
        head.insert(head.end(), { 0, 0, 0, 0, 255, 255, 255, 0 });
        const std::vector<BYTE> file = BmpFile(head, row.bits);
        SECDib dib;
        EXPECT_EQ(bool(dib.LoadImage(file.data(), file.size())), row.loads);
        if (row.loads) {
            EXPECT_EQ(dib.GetWidth(), DWORD(row.width));
            // The bottom row is stored first, so its left pixel comes from the first run, index 1,
            // white. A stream of only the end marker, 2 bytes, sets no pixel and leaves index 0,
            // black.
            EXPECT_EQ(dib.GetPixel(0, DWORD(row.height) - 1), row.bits.size() > 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    }
}

TEST(SECDib, StreamReadingTrustsOnlyTheBytesThatArrive)
{
    // A header claiming a 30000 x 30000 picture, followed by nothing: the reader fails without
    // first allocating the 2.7 GB the header asks for (and would refuse it anyway).
    std::vector<BYTE> file = kGolden24;
    // 20000 x 15000 at 24 bits comes to 900,000,000 bytes of rows, while the stream still has only
    // its 24.
    SetU32(file, 18, 20000);
    SetU32(file, 22, 15000);
    size_t at = 0, requested = 0;
    SECDib dib;
    EXPECT_FALSE(dib.ReadBmpImage([&](void* p, size_t n) {
        // Keeps the largest single request and not their sum. The limit of 1 MiB below therefore
        // means that the reader asks in pieces and does not size one buffer by the header.
        requested = std::max(requested, n);
        n = std::min(n, file.size() - at);
        std::memcpy(p, file.data() + at, n);
        at += n;
        return n;
    }));
    EXPECT_LE(requested, size_t(1) << 20);
}

TEST(SECDib, ConvertsToAndFromQImage)
{
    for (WORD bits : { 1, 4, 8, 24, 32 }) {
        SCOPED_TRACE(bits);
        SECDib original = Pattern<SECDib>(11, 4, bits, bits == 32);
        QImage image = original.ToQImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 11);
        // The top byte is masked off on both sides, because only colour is compared here. Alpha is
        // checked separately for 32 bits.
        EXPECT_EQ(QColor(image.pixel(2, 3)).rgb() & 0xFFFFFF,
            QColor(GetRValue(original.GetPixel(2, 3)), GetGValue(original.GetPixel(2, 3)), GetBValue(original.GetPixel(2, 3)))
                    .rgb()
                & 0xFFFFFF);
        SECDib back;
        ASSERT_TRUE(back.FromQImage(image));
        EXPECT_TRUE(SamePixels(back, original));
        if (bits == 32) {
            // Pattern sets alpha to 40 + (x + y) * 9, which is 58 at (1, 1). In the raw row that
            // is the fourth byte of the second pixel.
            EXPECT_EQ(qAlpha(image.pixel(1, 1)), 40 + 2 * 9);
            EXPECT_EQ(back.GetRow(1)[4 + 3], 40 + 2 * 9);
        }
    }
    // A 32-bit picture whose fourth bytes are all 0 is opaque, not invisible.
    SECDib opaque;
    ASSERT_TRUE(opaque.Create(2, 2, 32));
    EXPECT_EQ(qAlpha(opaque.ToQImage().pixel(0, 0)), 255);
}

TEST(SECDib, CreatesCopiesAndConverts)
{
    SECDib dib;
    EXPECT_FALSE(dib.Create(0, 5, 24));
    // Create refuses 16 bits although files of that depth can be loaded.
    EXPECT_FALSE(dib.Create(5, 5, 16));
    ASSERT_TRUE(dib.Create(5, 3, 4));
    EXPECT_EQ(dib.GetColorCount(), 16);
    // Five pixels at 4 bits take 20 bits, so 3 bytes, padded to 4. Three such rows give the 12
    // bytes of biSizeImage.
    EXPECT_EQ(dib.GetRowBytes(), 4u);
    EXPECT_EQ(dib.GetBitmapInfo()->bmiHeader.biSizeImage, 12u);
    EXPECT_EQ(dib.GetColorTable()[15].rgbRed, 255); // grey ramp

    SECDib pattern = Pattern<SECDib>(9, 4, 8);
    SECDib copy;
    ASSERT_TRUE(copy.CopyImage(&pattern));
    EXPECT_TRUE(SamePixels(copy, pattern));
    ASSERT_TRUE(copy.ConvertToBitCount(24));
    EXPECT_EQ(copy.GetBitCount(), 24);
    EXPECT_TRUE(SamePixels(copy, pattern));
    // Going from 24 bits down to a palette depth is refused; only the widening above succeeds.
    EXPECT_FALSE(copy.ConvertToBitCount(8));
    SECDib empty;
    // Copying from an empty picture reports failure and also clears the target, which held a
    // picture until then.
    EXPECT_FALSE(copy.CopyImage(&empty));
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(SECDib, LargePicturesStartBlackAndCopyAndMoveWhole)
{
    // Large enough for memory mapped from the system rather than the heap.
    const DWORD side = 1200;
    // The picture has 1200 * 1200 * 3 = 4,320,000 bytes. If the threshold is ever raised above
    // that, this stops the test, and the side must grow for the mapped case to be covered.
    ASSERT_GE(size_t(side) * side * 3, SECPixelBuffer::kMapThreshold);
    SECDib dib;
    ASSERT_TRUE(dib.Create(side, side, 24));
    EXPECT_TRUE(std::all_of(dib.GetBits(), dib.GetBits() + dib.GetBitsSize(), [](BYTE b) { return b == 0; }));
    dib.SetPixel(side - 1, side - 1, RGB(1, 2, 3));
    SECDib copied(dib);
    SECDib assigned;
    assigned = dib;
    SECDib taken;
    // TakeImage empties its source, so it has to come after both copies are made. The pixels are
    // checked only after that, which shows that the copies do not depend on the source's memory.
    taken.TakeImage(dib);
    EXPECT_TRUE(dib.IsEmpty());
    for (const SECDib* picture : { &copied, &assigned, &taken }) {
        EXPECT_EQ(picture->GetPixel(side - 1, side - 1), RGB(1, 2, 3));
        EXPECT_EQ(picture->GetPixel(0, 0), RGB(0, 0, 0));
    }
}
