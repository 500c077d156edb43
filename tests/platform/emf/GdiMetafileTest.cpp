// Enhanced metafiles: what the recorder writes, played back by the player, matches drawing the same
// calls directly; libUEMF's own record checks accept the file; broken files are refused or skipped
// without reading outside the buffer.
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DibTypes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CRecordingDC.h"
#include "tests/support/LittleEndian.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <uemf_safe.h>

namespace {

// Draws through a callback into an enhanced metafile, keeps the file as a plain byte vector, then
// turns the bytes back into a handle and plays them onto a context. Most checks compare the played
// picture with a fixed pixel or with the same callback drawn directly; others walk, patch, cut or
// damage the bytes first. A 240-pixel image and a frame of 6350 hundredths of a millimetre have
// the same size, so the two drawings can be compared pixel for pixel. Each handle made from bytes
// is deleted by its test, while the vector stays usable.
constexpr int kSide = 240; // 240 pixels at 96 dpi = 6350 hundredths of a millimetre

// A bit of everything the recorder writes.
void DrawScene(CDC& dc)
{
    CPen pen(PS_SOLID, 3, RGB(200, 0, 0)), dash(PS_DASH, 0, RGB(0, 0, 0));
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 160)), solid(RGB(30, 160, 30));
    CFont font;
    LOGFONT lf {};
    lf.lfHeight = -18;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    // Declared after the pens, brushes and font, so it is destroyed before them: the context gets
    // its old selections back while these objects still exist.
    CDCStateGuard guard(&dc);
    dc.SelectObject(&pen);
    dc.SelectObject(&solid);
    dc.Rectangle(10, 10, 110, 70);
    dc.SelectObject(&hatch);
    dc.Ellipse(120, 10, 230, 90);
    dc.SelectObject(&dash);
    POINT line[3] = { { 10, 100 }, { 100, 140 }, { 230, 100 } };
    dc.Polyline(line, 3);
    POINT curve[4] = { { 10, 230 }, { 60, 150 }, { 120, 230 }, { 230, 160 } };
    dc.PolyBezier(curve, 4);
    // Only the pen changes back. The hatch brush has stayed selected since the ellipse, so the
    // triangle below is filled with it.
    dc.SelectObject(&pen);
    dc.BeginPath();
    dc.MoveTo(150, 150);
    dc.LineTo(200, 150);
    dc.LineTo(175, 200);
    dc.CloseFigure();
    dc.EndPath();
    dc.StrokeAndFillPath();
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 120));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 160, "Kel 123");
    CRect fill(20, 200, 60, 230);
    dc.FillSolidRect(&fill, RGB(250, 200, 0));
    // Header and pixels lie together as in a packed bitmap. One row of two 24-bit pixels is 6
    // bytes, padded to 8 because rows end on a multiple of four; at 24 bits no colour table is
    // needed between them.
    struct {
        BITMAPINFOHEADER h;
        BYTE bits[8];
    } dib {};
    dib.h = BITMAPINFOHEADER { sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0 };
    // Stored blue, green, red: a magenta pixel, then a yellow one.
    const BYTE px[6] = { 255, 0, 255, 0, 255, 255 };
    std::memcpy(dib.bits, px, 6);
    dc.StretchDIBits(70, 190, 40, 40, 0, 0, 2, 1, dib.bits, reinterpret_cast<BITMAPINFO*>(&dib.h), DIB_RGB_COLORS, SRCCOPY);
    // The clip must come last, as it limits all that follows. The grey fill covers the whole
    // image, yet only pixels 200 to 219 each way may turn grey; if playback lost the clip, the
    // whole scene would be painted over.
    dc.IntersectClipRect(200, 200, 220, 220);
    CRect all(0, 0, kSide, kSide);
    dc.FillSolidRect(&all, RGB(90, 90, 90));
}

// A null frame leaves the recorder to work it out from the drawing. The checks inside are EXPECTs
// because an ASSERT cannot be used in a function that returns a value.
std::vector<BYTE> Record(void (*draw)(CDC&), const RECT* frame, const char* description = nullptr)
{
    CMetaFileDC meta;
    EXPECT_TRUE(meta.CreateEnhanced(nullptr, nullptr, frame, description));
    draw(meta);
    HENHMETAFILE h = meta.CloseEnhanced();
    EXPECT_NE(h, nullptr);
    // Asked with no buffer, the call answers the size needed; the second call copies the bytes.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(h);
    return bytes;
}

QImage Blank()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(GdiMetafile, PlaybackMatchesDirectDrawing)
{
    RECT frame { 0, 0, 6350, 6350 };
    std::vector<BYTE> bytes = Record(DrawScene, &frame);
    ASSERT_FALSE(bytes.empty());

    QImage direct = Blank(), played = Blank();
    {
        CDC dc;
        dc.CreateForImage(&direct);
        DrawScene(dc);
    }
    {
        CDC dc;
        dc.CreateForImage(&played);
        HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
        ASSERT_NE(h, nullptr);
        CRect rect(0, 0, kSide, kSide);
        EXPECT_TRUE(dc.PlayMetaFile(h, &rect));
        DeleteEnhMetaFile(h);
    }
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            QRgb a = direct.pixel(x, y), b = played.pixel(x, y);
            // The differences of the three channels are added up, so 32 in each (96) still passes
            // and one more counts as a differing pixel.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    }
    // 240 * 240 / 200 = 288, so at most 287 pixels may differ.
    EXPECT_LT(differing, kSide * kSide / 200) << "more than half a percent of the pixels differ";
    EXPECT_NE(played.pixel(60, 40), qRgb(255, 255, 255)) << "the picture was drawn at all";
    EXPECT_EQ(played.pixel(210, 210), qRgb(90, 90, 90)) << "the clip was played";
    EXPECT_EQ(played.pixel(190, 190), direct.pixel(190, 190));
}

TEST(GdiMetafile, APatternBrushIsMadeOnceForAllTheShapesItFills)
{
    // Every shape filled with a pattern brush made a copy of the pattern at 32 bits, kept to the end of the
    // play: a chart of 2,000 rectangles and a 256 x 256 pattern asked 2 GB. The brush is made once.
    constexpr int kPattern = 128, kShapes = 400;
    auto patterned = [](CDC& dc) {
        CBitmap bitmap;
        bitmap.CreateBitmap(kPattern, kPattern, 1, 32, nullptr);
        for (int y = 0; y < kPattern; ++y)
            for (int x = 0; x < kPattern; ++x)
                bitmap.GetImage()->setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(200, 120, 0) : qRgb(0, 60, 160));
        CBrush brush;
        brush.CreatePatternBrush(&bitmap);
        CDCStateGuard guard(&dc);
        dc.SelectObject(&brush);
        // Twenty columns and twenty rows of 10-pixel squares, 12 apart. The last one, i = 399,
        // spans 228 to 238 and still fits in the image.
        for (int i = 0; i < kShapes; ++i)
            dc.Rectangle(i % 20 * 12, i / 20 * 12, i % 20 * 12 + 10, i / 20 * 12 + 10);
    };
    RECT frame { 0, 0, 6350, 6350 };
    std::vector<BYTE> bytes = Record(patterned, &frame);
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    ASSERT_NE(h, nullptr);
    QImage direct = Blank(), played = Blank();
    {
        CDC dc;
        dc.CreateForImage(&direct);
        patterned(dc);
    }
    size_t nAsked = 0;
    {
        CDC dc;
        dc.CreateForImage(&played);
        CRect rect(0, 0, kSide, kSide);
        // Created after the image, the context and the handle, so that only what the playback
        // itself asks for is counted.
        AllocationCounter counter;
        EXPECT_TRUE(dc.PlayMetaFile(h, &rect));
        nAsked = counter.BytesAsked();
    }
    DeleteEnhMetaFile(h);
    // 128 * 128 * 4 is 65,536 bytes, and the limit is four times that. One copy for each shape
    // would ask about 26 MB.
    EXPECT_LT(nAsked, size_t(kPattern) * kPattern * 4 * 4) << "a pattern's 64 KB at most a few times, not 400";
    EXPECT_EQ(played, direct);
    // The pattern has 4-pixel squares: (5, 5) falls in square (1, 1), an even sum and blue, while
    // (5, 1) falls in square (1, 0), odd and orange. Both lie inside the first rectangle's
    // outline.
    EXPECT_NE(played.pixel(5, 5), played.pixel(5, 1)) << "the pattern shows";
}

TEST(GdiMetafile, PlaybackStretchesTheFrameOntoTheRectangle)
{
    RECT frame { 0, 0, 2540, 2540 }; // one inch: 96 pixels
    auto square = [](CDC& dc) {
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        // With a null pen the right and bottom edges lose one more pixel, so 49 fills 0 to 48 less
        // one: 48 pixels, half of the 96. Played at twice the size the square ends at 96, between
        // the two pixels checked below.
        dc.Rectangle(0, 0, 49, 49); // the top-left quarter, null pen
    };
    std::vector<BYTE> bytes = Record(square, &frame);
    QImage image = Blank();
    CDC dc;
    dc.CreateForImage(&image);
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    CRect rect(0, 0, 192, 192); // twice the size
    dc.PlayMetaFile(h, &rect);
    DeleteEnhMetaFile(h);
    // The context is still alive here, so pending drawing is flushed before the image is read.
    dc.GetBackend()->Flush();
    EXPECT_EQ(image.pixel(90, 90), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255));
}

TEST(GdiMetafile, HeaderFrameDescriptionAndLibraryChecks)
{
    RECT frame { 0, 0, 6350, 6350 };
    // The literal's own terminator follows the written one, giving the double null that ends a
    // description. The comparison below stops at the first null and so sees only the first string.
    std::vector<BYTE> bytes = Record(DrawScene, &frame, "Kel\0Chart\0");
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    ASSERT_NE(h, nullptr);
    ENHMETAHEADER header {};
    EXPECT_GE(GetEnhMetaFileHeader(h, sizeof(header), &header), 88u);
    EXPECT_EQ(header.rclFrame.right, 6350);
    EXPECT_EQ(header.nBytes, bytes.size());
    EXPECT_EQ(header.dSignature, DWORD(ENHMETA_SIGNATURE));
    EXPECT_EQ(header.szlDevice.cx, 1920);
    char description[64] = {};
    GetEnhMetaFileDescription(h, sizeof(description), description);
    EXPECT_STREQ(description, "Kel");
    DeleteEnhMetaFile(h);

    size_t offset = 0;
    DWORD records = 0;
    // Each record starts with its type and its size, and the size leads to the next record.
    // Landing exactly on the end shows that the sizes add up; the count includes the header and
    // the end record.
    while (offset < bytes.size()) {
        const DWORD type = GetU32(bytes.data() + offset), size = GetU32(bytes.data() + offset + 4);
        EXPECT_TRUE(U_emf_record_safe(reinterpret_cast<const char*>(bytes.data() + offset)))
            << "record type " << type << " at " << offset;
        offset += size;
        ++records;
    }
    EXPECT_EQ(offset, bytes.size());
    EXPECT_EQ(records, header.nRecords);

    // Without a frame, the frame is the extent of the drawing in .01 mm.
    auto box = [](CDC& dc) { dc.Rectangle(96, 96, 192, 144); };
    // At 96 dpi a pixel is about 26.5 hundredths of a millimetre: 96 pixels give 2540, 144 give
    // 3810 and 192 give 5080. The tolerance of 30 is just over one pixel.
    std::vector<BYTE> framed = Record(box, nullptr);
    ENHMETAHEADER fh {};
    std::memcpy(&fh, framed.data(), sizeof(fh));
    EXPECT_NEAR(fh.rclFrame.left, 2540, 30);
    EXPECT_NEAR(fh.rclFrame.right, 5080, 30);
    EXPECT_NEAR(fh.rclFrame.bottom, 3810, 30);
}

TEST(GdiMetafile, LongFaceNamesAreCutBetweenCharacters)
{
    // A face name of 31 UTF-16 units whose last one takes two bytes in UTF-8: 32 bytes, one more
    // than a font description holds. The recorder writes at most 31 bytes, so the record is patched.
    auto text = [](CDC& dc) {
        CFont font;
        LOGFONT lf {};
        lf.lfHeight = -12;
        // Fills 31 of the 32 bytes; the zeroed structure supplies the terminator.
        std::memset(lf.lfFaceName, 'A', LF_FACESIZE - 1);
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.TextOut(5, 5, "x");
    };
    std::vector<BYTE> bytes = Record(text, nullptr);
    bool patched = false;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        const DWORD type = GetU32(bytes.data() + at), size = GetU32(bytes.data() + at + 4);
        if (type == 82 && size >= 104) { // EXTCREATEFONTINDIRECTW: the face name at 40, in UTF-16
            // The 31st and last letter sits at 40 + 2 * 30 = 100, inside the 104 bytes checked
            // above. It becomes a letter of two UTF-8 bytes, so the name needs 30 + 2 = 32 bytes
            // and the whole letter has to go, leaving thirty A's.
            SetU16(bytes, at + 40 + 2 * 30, 0x00E9);
            patched = true;
        }
        at += size;
    }
    ASSERT_TRUE(patched);
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    ASSERT_NE(h, nullptr);
    CRecordingDC dc;
    CRect rect(0, 0, 100, 100);
    EXPECT_TRUE(dc.PlayMetaFile(h, &rect));
    DeleteEnhMetaFile(h);
    ASSERT_FALSE(dc.Calls().empty());
    EXPECT_EQ(std::string(dc.Calls().back().font.lfFaceName), std::string(30, 'A'));
}

TEST(GdiMetafile, BrokenFilesAreRefusedOrSkipped)
{
    RECT frame { 0, 0, 6350, 6350 };
    std::vector<BYTE> bytes = Record(DrawScene, &frame);
    // Every truncation loses the end record or cuts a record: refused.
    for (size_t cut = 0; cut < bytes.size(); cut += 3)
        EXPECT_EQ(SetEnhMetaFileBits(UINT(cut), bytes.data()), nullptr) << "cut at " << cut;
    std::vector<BYTE> bad = bytes;
    bad[100] = 0xFF; // inside the header: nothing else depends on it
    bad[4] = 7; // header size not a multiple of four
    EXPECT_EQ(SetEnhMetaFileBits(UINT(bad.size()), bad.data()), nullptr);

    // Damage inside records keeps the chain sound: the player must read only within each record.
    std::mt19937 random(1234);
    QImage image = Blank();
    CDC dc;
    dc.CreateForImage(&image);
    CRect rect(0, 0, kSide, kSide);
    int played = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> damaged = bytes;
        for (int k = 0; k < 8; ++k) {
            // Starts past the 108 bytes of the full header structure. A hit on a record's size can
            // still break the chain; a file refused for that is passed over.
            size_t at = 108 + random() % (damaged.size() - 108);
            damaged[at] = BYTE(random());
        }
        HENHMETAFILE h = SetEnhMetaFileBits(UINT(damaged.size()), damaged.data());
        if (!h)
            continue;
        // One context serves all the rounds, so whatever state a damaged file leaves behind is met
        // by the next one. No pixels are compared.
        played += dc.PlayMetaFile(h, &rect) ? 1 : 0;
        DeleteEnhMetaFile(h);
    }
    // Guards against a reader that refuses all the damaged files, which would leave the player
    // untested.
    EXPECT_GT(played, 0);
    EXPECT_FALSE(PlayEnhMetaFile(&dc, nullptr, &rect));
}

} // namespace
