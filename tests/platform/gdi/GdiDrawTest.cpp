// Raster drawing through the device context: raster operations, saved states, pens, brushes, fonts,
// text layout, clipping and bit-block transfers, checked on a few pixels.
#include "platform/gdi/CDC.h"
#include "platform/gdi/DibTypes.h"
#include "platform/gdi/GdiTextCache.h"
#include "tests/support/AllocationCounter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// A background on which every pixel differs from its neighbours, so a stray or missing pixel shows.
QImage BusyImage()
{
    QImage busy(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) & 0xFF));
    return busy;
}

int PixelsThatDiffer(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The one-pixel pen the program's plain lines stand for, as Qt draws it.
QPen ThinPen()
{
    QPen pen(QColor(20, 0, 90));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QPolygon ToPolygon(const std::vector<POINT>& points)
{
    QPolygon polygon;
    for (const POINT& point : points)
        polygon << QPoint(point.x, point.y);
    return polygon;
}

// A 1-bit DIB in black and white squares of `square` pixels, bottom-up as pictures are stored.
class CheckedDib {
public:
    CheckedDib(int width, int height, int square)
        : m_square(square)
        , m_bytes(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + size_t(DibRowBytes(width, 1)) * size_t(height))
    {
        const BITMAPINFOHEADER h { sizeof(BITMAPINFOHEADER), width, height, 1, 1, BI_RGB, 0, 0, 0, 2, 0 };
        std::memcpy(m_bytes.data(), &h, sizeof(h));
        const RGBQUAD colours[2] = { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } };
        std::memcpy(m_bytes.data() + sizeof(h), colours, sizeof(colours));
        const size_t rowBytes = DibRowBytes(width, 1);
        for (int y = 0; y < height; ++y) {
            BYTE* row = Bits() + rowBytes * size_t(height - 1 - y);
            for (int x = 0; x < width; ++x)
                if (IsWhite(x, y))
                    row[x / 8] = BYTE(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    // (x, y) counted from the top.
    bool IsWhite(int x, int y) const { return (x / m_square + y / m_square) % 2 == 1; }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_bytes.data()); }
    const BYTE* Bits() const { return m_bytes.data() + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD); }

private:
    BYTE* Bits() { return m_bytes.data() + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD); }
    int m_square;
    std::vector<BYTE> m_bytes;
};

class RasterFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_image = QImage(120, 120, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        ASSERT_TRUE(m_dc.CreateForImage(&m_image));
    }
    COLORREF Px(int x, int y)
    {
        m_dc.GetBackend()->Flush();
        QRgb c = m_image.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // Pixels of the image that are not white, inside r.
    int Inked(const QRect& r)
    {
        m_dc.GetBackend()->Flush();
        int n = 0;
        for (int y = std::max(0, r.top()); y <= std::min(m_image.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(m_image.width() - 1, r.right()); ++x)
                n += m_image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
    QImage m_image;
    CDC m_dc;
};

TEST_F(RasterFixture, NotXorPenDrawnTwiceRestoresEveryPixel)
{
    // A busy background, so that any pixel not restored shows.
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x)
            m_image.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) & 0xFF));
    QImage before = m_image.copy();
    CPen dotted(PS_DOT, 0, kBlack), wide(PS_SOLID, 5, RGB(10, 200, 30));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 255));
    auto draw = [&] {
        m_dc.SetROP2(R2_NOTXORPEN);
        m_dc.SelectObject(&dotted);
        m_dc.SelectStockObject(NULL_BRUSH);
        m_dc.Rectangle(10, 10, 90, 70);
        POINT band[4] = { { 5, 5 }, { 100, 30 }, { 20, 110 }, { 5, 5 } };
        m_dc.Polyline(band, 4);
        m_dc.SelectObject(&wide);
        m_dc.SelectObject(&hatch);
        m_dc.Ellipse(20, 20, 110, 100);
        POINT tri[3] = { { 60, 5 }, { 115, 115 }, { 5, 100 } };
        m_dc.Polygon(tri, 3);
        POINT curve[4] = { { 0, 60 }, { 40, 0 }, { 80, 120 }, { 119, 60 } };
        m_dc.PolyBezier(curve, 4);
    };
    draw();
    m_dc.GetBackend()->Flush();
    EXPECT_NE(m_image, before);
    draw();
    m_dc.GetBackend()->Flush();
    EXPECT_EQ(m_image, before);
}

TEST_F(RasterFixture, RestoreDCBringsBackSelectionsModesMappingAndClip)
{
    CPen pen(PS_DASH, 0, kRed);
    CBrush brush(HS_CROSS, kBlack);
    CFont font;
    LOGFONT lf {};
    lf.lfHeight = -14;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    m_dc.SelectObject(&pen);
    m_dc.SelectObject(&brush);
    m_dc.SelectObject(&font);
    m_dc.SetTextColor(kRed);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetBkColor(RGB(1, 2, 3));
    m_dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    m_dc.SetROP2(R2_NOTXORPEN);
    m_dc.SetMapMode(MM_LOENGLISH);
    m_dc.SetViewportOrg(5, 6);
    m_dc.IntersectClipRect(0, 0, 100, -100);
    m_dc.MoveTo(7, -8);
    CRect clip;
    m_dc.GetClipBox(&clip);

    int level = m_dc.SaveDC();
    EXPECT_EQ(level, 1);
    {
        CDCStateGuard guard(&m_dc);
        m_dc.SelectStockObject(BLACK_PEN);
        m_dc.SelectStockObject(WHITE_BRUSH);
        m_dc.SelectStockObject(SYSTEM_FONT);
        m_dc.SetTextColor(kBlack);
        m_dc.SetBkMode(OPAQUE);
        m_dc.SetROP2(R2_COPYPEN);
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SelectClipRgn(nullptr);
        m_dc.MoveTo(0, 0);
    }
    // The guard restored its own level only; the explicit save is still there.
    EXPECT_TRUE(m_dc.RestoreDC(-1));
    EXPECT_FALSE(m_dc.RestoreDC(-1)) << "nothing left to restore";

    EXPECT_EQ(m_dc.GetCurrentPen(), &pen);
    EXPECT_EQ(m_dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(m_dc.GetCurrentFont(), &font);
    EXPECT_EQ(m_dc.GetTextColor(), kRed);
    EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(m_dc.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(m_dc.GetTextAlign(), UINT(TA_BASELINE | TA_CENTER));
    EXPECT_EQ(m_dc.GetROP2(), R2_NOTXORPEN);
    EXPECT_EQ(m_dc.GetMapMode(), MM_LOENGLISH);
    EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(5, 6));
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(7, -8));
    CRect after;
    m_dc.GetClipBox(&after);
    EXPECT_EQ(after, clip);

    // An absolute level drops every state saved after it.
    m_dc.SaveDC();
    m_dc.SetTextColor(RGB(0, 0, 9));
    m_dc.SaveDC();
    m_dc.SetTextColor(RGB(0, 0, 10));
    EXPECT_TRUE(m_dc.RestoreDC(1));
    EXPECT_EQ(m_dc.GetTextColor(), kRed);
    EXPECT_FALSE(m_dc.RestoreDC(2));
    m_dc.SelectStockObject(BLACK_PEN);
    m_dc.SelectStockObject(WHITE_BRUSH);
    m_dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(RasterFixture, DeletingASelectedPenLeavesTheContextUsable)
{
    auto pen = std::make_unique<CPen>(PS_SOLID, 1, kRed);
    m_dc.SelectObject(pen.get());
    m_dc.SaveDC();
    pen.reset(); // deleted while selected and saved
    m_dc.MoveTo(0, 50);
    m_dc.LineTo(100, 50);
    EXPECT_EQ(Px(10, 50), kRed);
    EXPECT_TRUE(m_dc.RestoreDC(-1));
    ASSERT_NE(m_dc.GetCurrentPen(), nullptr);
}

// Selecting over an object deleted while selected used to hand back its freed handle.
TEST_F(RasterFixture, SelectingOverADeletedObjectAnswersNoPreviousObject)
{
    auto first = std::make_unique<CFont>();
    ASSERT_TRUE(first->CreatePointFont(100, "Arial"));
    CFont second;
    ASSERT_TRUE(second.CreatePointFont(120, "Arial"));
    m_dc.SelectObject(first.get());
    first.reset();
    EXPECT_EQ(m_dc.SelectObject(&second), nullptr);
    EXPECT_EQ(m_dc.GetCurrentFont(), &second);
}

TEST_F(RasterFixture, FaceNamesAreCutBetweenCharacters)
{
    // Sixteen two-byte letters: 32 bytes, one more than a font description holds.
    std::string face;
    for (int i = 0; i < 16; ++i)
        face += "\xC3\xA9";
    const std::string kept = face.substr(0, 30);
    CFont created, pointFont;
    ASSERT_TRUE(created.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face.c_str()));
    ASSERT_TRUE(pointFont.CreatePointFont(100, face.c_str()));
    for (CFont* font : { &created, &pointFont }) {
        LOGFONT lf {};
        ASSERT_TRUE(font->GetLogFont(&lf));
        EXPECT_EQ(std::string(lf.lfFaceName), kept);
    }
    m_dc.SelectObject(&created);
    char small[6];
    EXPECT_EQ(m_dc.GetTextFace(sizeof small, small), 4);
    EXPECT_EQ(std::string(small), face.substr(0, 4));
    m_dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(RasterFixture, RectangleCoversGdiPixels)
{
    CPen pen(PS_SOLID, 1, kBlack);
    m_dc.SelectObject(&pen);
    m_dc.SelectStockObject(NULL_BRUSH);
    m_dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(Px(10, 10), kBlack);
    EXPECT_EQ(Px(19, 19), kBlack);
    EXPECT_EQ(Px(20, 20), kWhite) << "right and bottom edges are outside";
    EXPECT_EQ(Px(15, 15), kWhite) << "hollow brush";
    // Without a pen the filled area is one pixel smaller at the right and bottom.
    m_dc.SelectStockObject(NULL_PEN);
    m_dc.SelectStockObject(BLACK_BRUSH);
    m_dc.Rectangle(40, 40, 50, 50);
    EXPECT_EQ(Px(40, 40), kBlack);
    EXPECT_EQ(Px(48, 48), kBlack);
    EXPECT_EQ(Px(49, 49), kWhite);
    // FillRect fills left..right-1 whatever the pen.
    CRect r(60, 60, 70, 70);
    m_dc.FillSolidRect(&r, kRed);
    EXPECT_EQ(Px(69, 69), kRed);
    EXPECT_EQ(Px(70, 70), kWhite);
}

TEST_F(RasterFixture, PenWidthFollowsTheMapping)
{
    CPen thick(PS_SOLID, 10, kBlack), hair(PS_SOLID, 0, kBlack);
    m_dc.SetMapMode(MM_ANISOTROPIC);
    m_dc.SetWindowExt(2, 2);
    m_dc.SetViewportExt(1, 1); // two logical units per pixel: a 10-unit pen is 5 pixels wide
    m_dc.SelectObject(&thick);
    m_dc.MoveTo(0, 100);
    m_dc.LineTo(200, 100);
    m_dc.SelectObject(&hair);
    m_dc.MoveTo(0, 200);
    m_dc.LineTo(200, 200);
    EXPECT_EQ(Inked(QRect(50, 40, 1, 20)), 5);
    EXPECT_EQ(Inked(QRect(50, 90, 1, 20)), 1) << "width 0 is one pixel at any scale";
    m_dc.SelectStockObject(BLACK_PEN);
}

TEST_F(RasterFixture, HatchBrushesDrawTheirPattern)
{
    struct Case {
        int hatch;
        int perColumn; // hatch pixels in column 7 of a 16 x 16 fill
        int perRow; // in row 7
    } cases[] = { { HS_HORIZONTAL, 2, 16 }, { HS_VERTICAL, 16, 2 }, { HS_CROSS, 16, 16 }, { HS_FDIAGONAL, 2, 2 }, { HS_BDIAGONAL, 2, 2 }, { HS_DIAGCROSS, 4, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hatch);
        m_image.fill(Qt::white);
        CBrush brush(c.hatch, kBlack);
        CRect r(0, 0, 16, 16);
        m_dc.FillRect(&r, &brush);
        EXPECT_EQ(Inked(QRect(7, 0, 1, 16)), c.perColumn);
        EXPECT_EQ(Inked(QRect(0, 7, 16, 1)), c.perRow);
    }
    // Transparent background mode leaves the gaps alone.
    m_image.fill(Qt::red);
    m_dc.SetBkMode(TRANSPARENT);
    CBrush brush(HS_HORIZONTAL, kBlack);
    CRect r(0, 0, 16, 16);
    m_dc.FillRect(&r, &brush);
    EXPECT_EQ(Px(3, 3), kRed);
    EXPECT_EQ(Px(3, 7), kBlack);
}

TEST_F(RasterFixture, FontHeightSignsAndTextInsideItsExtent)
{
    CFont charHeight, cellHeight;
    LOGFONT lf {};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -20;
    charHeight.CreateFontIndirect(&lf);
    lf.lfHeight = 20;
    cellHeight.CreateFontIndirect(&lf);
    TEXTMETRIC tm {};
    m_dc.SelectObject(&charHeight);
    m_dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "negative height: the character height";
    m_dc.SelectObject(&cellHeight);
    m_dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1) << "positive height: the cell height";

    m_dc.SelectObject(&charHeight);
    m_dc.SetBkMode(TRANSPARENT);
    CSize extent = m_dc.GetTextExtent("Hello");
    EXPECT_GT(extent.cx, 30);
    m_dc.TextOut(10, 10, "Hello");
    QRect box(10, 10, extent.cx, extent.cy);
    EXPECT_GT(Inked(box), 40);
    EXPECT_EQ(Inked(QRect(0, 0, 120, 120)) - Inked(box.adjusted(-1, -1, 1, 1)), 0) << "ink outside the extent";
    m_dc.SelectStockObject(SYSTEM_FONT);
}

// Measures are kept per device font: each font, and the same font under a scaling mapping, measures
// as a fresh measurement of its own says, however often and in whatever order it is asked.
TEST_F(RasterFixture, OnlyTheFontsUsedLastAreKeptResolved)
{
    // Qt's font cache, once it holds a few hundred fonts, looks over every font still in use each time it
    // takes another: with a font kept in use for every font measured, 5,000 texts of sizes of their own
    // opened in 139 s where the same texts sharing one font took 2 s. Measured and drawn in 300 sizes, the
    // fonts stay few, and a font measured early still measures and draws as it did.
    auto select = [this](int height) {
        auto font = std::make_unique<CFont>();
        LOGFONT lf {};
        lf.lfHeight = -height;
        std::strcpy(lf.lfFaceName, "Arial");
        font->CreateFontIndirect(&lf);
        m_dc.SelectObject(font.get());
        return font;
    };
    std::vector<CSize> early;
    for (int height = 8; height < 308; ++height) {
        auto font = select(height);
        const CSize extent = m_dc.GetTextExtent("Kel", 3);
        if (height < 12)
            early.push_back(extent);
        m_dc.TextOut(0, 0, "Kel");
        m_dc.SelectStockObject(SYSTEM_FONT);
    }
    EXPECT_LE(GdiResolvedFontCount(), 64);
    for (int height = 8; height < 12; ++height) {
        SCOPED_TRACE(height);
        auto font = select(height);
        EXPECT_EQ(m_dc.GetTextExtent("Kel", 3), early[size_t(height - 8)]);
        const CRect box(0, 50, 60, 70);
        m_dc.FillSolidRect(&box, kWhite);
        m_dc.TextOut(0, 50, "Kel");
        EXPECT_GT(Inked(QRect(0, 50, 60, 20)), 0);
        m_dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST_F(RasterFixture, TextExtentsFollowTheSelectedFontAndMapping)
{
    struct Case {
        const char* face;
        LONG height;
        LONG weight;
        BYTE italic;
        int scale; // logical units per pixel
    };
    const Case cases[] = { { "Arial", -16, 400, 0, 1 }, { "Arial", -16, 700, 0, 1 }, { "Arial", -16, 400, 1, 1 },
        { "Arial", -24, 400, 0, 1 }, { "Times New Roman", -16, 400, 0, 1 }, { "Arial", -32, 400, 0, 2 } };
    const char* text = "Given123 Surname45";
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.face << " " << c.height << " " << c.weight << " "
                                            << int(c.italic) << " scale " << c.scale << " pass " << pass);
            LOGFONT lf {};
            std::strcpy(lf.lfFaceName, c.face);
            lf.lfHeight = c.height;
            lf.lfWeight = c.weight;
            lf.lfItalic = c.italic;
            CFont font;
            font.CreateFontIndirect(&lf);
            m_dc.SetMapMode(MM_ANISOTROPIC);
            m_dc.SetWindowExt(c.scale, c.scale);
            m_dc.SetViewportExt(1, 1);
            CFont* pOld = m_dc.SelectObject(&font);
            const QFont device = GdiQtFont(m_dc.DeviceLogFont());
            const QFontMetrics fm(device);
            EXPECT_EQ(m_dc.GetTextExtent(text).cx, fm.horizontalAdvance(text) * c.scale);
            TEXTMETRIC tm {};
            m_dc.GetTextMetrics(&tm);
            EXPECT_EQ(tm.tmHeight, (fm.ascent() + fm.descent()) * c.scale);
            EXPECT_EQ(tm.tmAveCharWidth, fm.averageCharWidth() * c.scale);
            m_dc.SelectObject(pOld);
            m_dc.SetMapMode(MM_TEXT);
        }
    }
}

TEST_F(RasterFixture, EscapementTurnsTheText)
{
    CFont up;
    LOGFONT lf {};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -16;
    lf.lfEscapement = lf.lfOrientation = 900;
    up.CreateFontIndirect(&lf);
    m_dc.SelectObject(&up);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.TextOut(40, 110, "Vertical");
    m_dc.GetBackend()->Flush();
    QRect ink;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (m_image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    EXPECT_GT(ink.height(), 2 * ink.width()) << "text runs upward";
    EXPECT_LT(ink.bottom(), 111);
    m_dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(RasterFixture, HugeTextIsDrawnAsOutlines)
{
    // Qt's glyph cache once asked for gigabytes for a huge font from a metafile; large text is filled
    // as outlines instead, and still lands where it should.
    CFont huge;
    LOGFONT lf {};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -3000;
    huge.CreateFontIndirect(&lf);
    m_dc.SelectObject(&huge);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.TextOut(-300, -700, "I"); // the stem of the I covers the image
    EXPECT_GT(Inked(QRect(0, 0, 120, 120)), 0);
    m_dc.SelectStockObject(SYSTEM_FONT);
}

TEST_F(RasterFixture, DrawTextWrapsCentresAndMeasures)
{
    CFont font;
    LOGFONT lf {};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -12;
    font.CreateFontIndirect(&lf);
    m_dc.SelectObject(&font);
    TEXTMETRIC tm {};
    m_dc.GetTextMetrics(&tm);
    CRect calc(0, 0, 60, 0);
    int h = m_dc.DrawText("one two three four five six", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(h, 3 * tm.tmHeight);
    EXPECT_EQ(calc.Height(), h);
    EXPECT_LE(calc.Width(), 60);
    EXPECT_EQ(Inked(QRect(0, 0, 120, 120)), 0) << "DT_CALCRECT draws nothing";

    CRect cell(0, 0, 120, 120);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.DrawText("&Mid", -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(Inked(QRect(0, 0, 120, 45)), 0);
    EXPECT_EQ(Inked(QRect(0, 75, 120, 45)), 0);
    EXPECT_GT(Inked(QRect(40, 50, 40, 20)), 10);
    m_dc.SelectStockObject(SYSTEM_FONT);
}

// A polygon that is a rectangle is drawn straight into the pixels: exactly the pixels Qt's path
// drawing gives it (inside, then a one-pixel line along each side), in either direction, closed or
// not, one pixel wide, against the image's edges, and under a clip with a hole.
TEST_F(RasterFixture, RectanglePolygonsDrawQtsOwnPixels)
{
    struct Case {
        const char* name;
        std::vector<POINT> points;
        bool pen;
        bool brush;
    };
    const Case cases[] = { { "clockwise", { { 10, 12 }, { 70, 12 }, { 70, 50 }, { 10, 50 } }, true, true },
        { "counter-clockwise, closed", { { 70, 50 }, { 70, 12 }, { 10, 12 }, { 10, 50 }, { 70, 50 } }, true, true },
        { "starting upward", { { 10, 50 }, { 10, 12 }, { 70, 12 }, { 70, 50 } }, true, false },
        { "one pixel across", { { 30, 5 }, { 31, 5 }, { 31, 90 }, { 30, 90 } }, true, true },
        { "at the image's edges", { { 0, 0 }, { 119, 0 }, { 119, 119 }, { 0, 119 } }, true, true },
        { "fill only", { { 5, 60 }, { 100, 60 }, { 100, 110 }, { 5, 110 } }, false, true },
        { "not a rectangle", { { 10, 12 }, { 70, 12 }, { 10, 50 }, { 70, 50 } }, true, true } };
    const QImage busy = BusyImage();
    QRegion clip = QRegion(5, 8, 100, 100) - QRegion(25, 20, 20, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = busy.copy();
        {
            QPainter p(&expected);
            p.setClipRegion(clip);
            p.setPen(c.pen ? ThinPen() : QPen(Qt::NoPen));
            p.setBrush(c.brush ? QBrush(QColor(200, 220, 40)) : QBrush(Qt::NoBrush));
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            path.addPolygon(ToPolygon(c.points));
            path.closeSubpath();
            p.drawPath(path);
        }
        QImage drawn = busy.copy();
        {
            CDC dc;
            ASSERT_TRUE(dc.CreateForImage(&drawn));
            CPen pen(c.pen ? PS_SOLID : PS_NULL, 1, RGB(20, 0, 90));
            CBrush brush(RGB(200, 220, 40));
            dc.SelectObject(&pen);
            if (c.brush)
                dc.SelectObject(&brush);
            else
                dc.SelectStockObject(NULL_BRUSH);
            dc.IntersectClipRect(5, 8, 105, 108);
            dc.ExcludeClipRect(25, 20, 45, 70);
            dc.Polygon(c.points.data(), int(c.points.size()));
            dc.GetBackend()->Flush();
            dc.SelectStockObject(BLACK_PEN);
            dc.SelectStockObject(WHITE_BRUSH);
        }
        EXPECT_EQ(PixelsThatDiffer(drawn, expected), 0);
    }
}

// A polyline of level and upright steps is drawn straight into the pixels: exactly the pixels Qt's
// drawing gives it (each side without its higher end, every corner), whichever way each step goes,
// against the image's edges and under a clip with a hole; short and slanting steps go through Qt.
TEST_F(RasterFixture, SteppedPolylinesDrawQtsOwnPixels)
{
    struct Case {
        const char* name;
        std::vector<POINT> points;
    };
    const Case cases[] = { { "right", { { 10, 30 }, { 90, 30 } } }, { "left", { { 90, 30 }, { 10, 30 } } },
        { "up", { { 30, 100 }, { 30, 3 } } }, { "bracket", { { 10, 15 }, { 40, 15 }, { 40, 95 }, { 70, 95 } } },
        { "bracket back", { { 70, 95 }, { 40, 95 }, { 40, 15 }, { 10, 15 } } },
        { "along the edges", { { 0, 119 }, { 0, 0 }, { 119, 0 }, { 119, 119 } } },
        { "right, then up", { { 10, 100 }, { 60, 100 }, { 60, 10 } } },
        { "short last step", { { 60, 16 }, { 49, 16 }, { 49, 17 } } }, { "slanting", { { 5, 5 }, { 100, 60 } } } };
    const QImage busy = BusyImage();
    QRegion clip = QRegion(0, 0, 120, 110) - QRegion(25, 20, 20, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = busy.copy();
        {
            QPainter p(&expected);
            p.setClipRegion(clip);
            p.setPen(ThinPen());
            p.drawPolyline(ToPolygon(c.points));
        }
        QImage drawn = busy.copy();
        {
            CDC dc;
            ASSERT_TRUE(dc.CreateForImage(&drawn));
            CPen pen(PS_SOLID, 1, RGB(20, 0, 90));
            dc.SelectObject(&pen);
            dc.IntersectClipRect(0, 0, 120, 110);
            dc.ExcludeClipRect(25, 20, 45, 70);
            dc.Polyline(c.points.data(), int(c.points.size()));
            dc.GetBackend()->Flush();
            dc.SelectStockObject(BLACK_PEN);
        }
        EXPECT_EQ(PixelsThatDiffer(drawn, expected), 0);
    }
}

// Text that the clip cuts keeps, inside the clip, exactly the pixels it has when drawn whole, and
// leaves every pixel outside alone: cut at each side, through the middle, by a band as wide as the
// image, by a clip that reaches past the image, by an empty one, and with an opaque background.
TEST_F(RasterFixture, TextCutByTheClipKeepsItsPixelsInsideOnly)
{
    struct Case {
        const char* name;
        QRect clip;
        int bkMode;
    };
    // The text's ink lies about within (20..100, 44..62).
    const Case cases[] = { { "whole", QRect(0, 0, 120, 120), TRANSPARENT },
        { "top", QRect(0, 50, 120, 70), TRANSPARENT }, { "bottom", QRect(0, 0, 120, 55), TRANSPARENT },
        { "left", QRect(40, 30, 80, 40), TRANSPARENT }, { "right", QRect(0, 30, 60, 40), TRANSPARENT },
        { "middle", QRect(30, 48, 40, 8), TRANSPARENT }, { "past the image", QRect(0, 52, 200, 200), TRANSPARENT },
        { "empty", QRect(30, 50, 40, 0), TRANSPARENT }, { "opaque", QRect(35, 47, 50, 9), OPAQUE } };
    CFont font;
    LOGFONT lf {};
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -16;
    font.CreateFontIndirect(&lf);
    const QImage busy = BusyImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](QImage& image, const QRect* clip) {
            CDC dc;
            ASSERT_TRUE(dc.CreateForImage(&image));
            dc.SelectObject(&font);
            dc.SetBkMode(c.bkMode);
            dc.SetBkColor(RGB(200, 220, 40));
            dc.SetTextColor(RGB(20, 0, 90));
            if (clip)
                dc.IntersectClipRect(clip->left(), clip->top(), clip->right() + 1, clip->bottom() + 1);
            dc.TextOut(20, 44, "Given64 Surname");
            dc.GetBackend()->Flush();
            dc.SelectStockObject(SYSTEM_FONT);
        };
        QImage whole = busy.copy(), cut = busy.copy();
        draw(whole, nullptr);
        draw(cut, &c.clip);
        // Inside the clip the whole drawing's pixels, outside it the untouched ones.
        QImage expected = busy.copy();
        if (!c.clip.isEmpty()) // an empty source rectangle would mean the whole image to Qt
            QPainter(&expected).drawImage(c.clip.topLeft(), whole, c.clip);
        EXPECT_EQ(PixelsThatDiffer(cut, expected), 0);
    }
}

TEST_F(RasterFixture, ClippingLimitsDrawing)
{
    m_dc.IntersectClipRect(10, 10, 50, 50);
    m_dc.ExcludeClipRect(20, 20, 30, 30);
    CRect box;
    EXPECT_EQ(m_dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(10, 10, 50, 50));
    CRect all(0, 0, 120, 120);
    m_dc.FillSolidRect(&all, kBlack);
    EXPECT_EQ(Px(9, 9), kWhite);
    EXPECT_EQ(Px(10, 10), kBlack);
    EXPECT_EQ(Px(25, 25), kWhite);
    EXPECT_EQ(Px(50, 50), kWhite);
    CRgn ellipse;
    ellipse.CreateEllipticRgn(60, 60, 100, 100);
    EXPECT_EQ(m_dc.SelectClipRgn(&ellipse), COMPLEXREGION);
    m_dc.FillSolidRect(&all, kRed);
    EXPECT_EQ(Px(80, 80), kRed);
    EXPECT_EQ(Px(61, 61), kWhite);
    EXPECT_EQ(m_dc.SelectClipRgn(nullptr), SIMPLEREGION);
}

TEST(GdiRegion, CombineAndQuery)
{
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(c.PtInRegion(14, 14));
    EXPECT_FALSE(c.PtInRegion(15, 15)) << "right and bottom edges are outside";
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(c.PtInRegion(7, 7));
    EXPECT_EQ(c.CombineRgn(&a, &a, RGN_XOR), NULLREGION);
    EXPECT_EQ(c.CombineRgn(&a, nullptr, RGN_AND), ERROR);
    c.CopyRgn(&a);
    c.OffsetRgn(100, 0);
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(100, 0, 110, 10));
    POINT tri[3] = { { 0, 0 }, { 20, 0 }, { 0, 20 } };
    CRgn poly;
    ASSERT_TRUE(poly.CreatePolygonRgn(tri, 3, WINDING));
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    EXPECT_FALSE(poly.PtInRegion(18, 18));
}

TEST_F(RasterFixture, BitBltRasterOperationsAndMemoryDCs)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&m_dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&m_dc, 10, 10));
    CBitmap* old = mem.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr) << "a memory DC starts with a bitmap of its own";
    CRect r(0, 0, 10, 10);
    mem.FillSolidRect(&r, RGB(0, 255, 0));
    m_dc.BitBlt(0, 0, 10, 10, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(Px(5, 5), RGB(0, 255, 0));
    m_dc.BitBlt(20, 0, 10, 10, &mem, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(Px(25, 5), RGB(255, 0, 255));
    CRect red(40, 0, 50, 10);
    m_dc.FillSolidRect(&red, RGB(255, 255, 0));
    m_dc.BitBlt(40, 0, 10, 10, &mem, 0, 0, SRCAND);
    EXPECT_EQ(Px(45, 5), RGB(0, 255, 0));
    m_dc.BitBlt(60, 0, 10, 10, &mem, 0, 0, SRCPAINT);
    EXPECT_EQ(Px(65, 5), RGB(255, 255, 255));
    m_dc.StretchBlt(0, 20, 40, 20, &mem, 0, 0, 10, 10, SRCCOPY);
    EXPECT_EQ(Px(39, 39), RGB(0, 255, 0));
    mem.SelectObject(old);
    EXPECT_EQ(mem.SelectObject(&bitmap), old) << "the bitmap can be selected again once released";
    mem.SelectObject(old);
}

// As under GDI: a colour source copied into a monochrome bitmap turns the source DC's background colour
// white and everything else black; a monochrome source copied into colour takes the target's text
// colour for black and its background colour for white; 0x220326 keeps the target under black only.
TEST_F(RasterFixture, MonochromeBitmapsConvertThroughTheBackgroundAndTextColours)
{
    CDC colour, mono;
    ASSERT_TRUE(colour.CreateCompatibleDC(&m_dc));
    ASSERT_TRUE(mono.CreateCompatibleDC(&m_dc));
    CBitmap picture, mask;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&m_dc, 2, 1));
    ASSERT_TRUE(mask.CreateBitmap(2, 1, 1, 1, nullptr));
    colour.SelectObject(&picture);
    mono.SelectObject(&mask);
    colour.SetPixel(0, 0, RGB(255, 0, 255));
    colour.SetPixel(1, 0, RGB(0, 0, 255));
    colour.SetBkColor(RGB(255, 0, 255));
    mono.BitBlt(0, 0, 2, 1, &colour, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mono.GetPixel(1, 0), RGB(0, 0, 0));
    m_dc.SetTextColor(RGB(200, 0, 0));
    m_dc.SetBkColor(RGB(0, 200, 0));
    m_dc.BitBlt(0, 0, 2, 1, &mono, 0, 0, SRCCOPY);
    EXPECT_EQ(Px(0, 0), RGB(0, 200, 0));
    EXPECT_EQ(Px(1, 0), RGB(200, 0, 0));
    CRect row(0, 5, 2, 6);
    m_dc.FillSolidRect(&row, RGB(10, 20, 30));
    m_dc.SetTextColor(RGB(0, 0, 0));
    m_dc.SetBkColor(RGB(255, 255, 255));
    m_dc.BitBlt(0, 5, 2, 1, &mono, 0, 0, 0x00220326);
    EXPECT_EQ(Px(0, 5), RGB(0, 0, 0)) << "cleared under white";
    EXPECT_EQ(Px(1, 5), RGB(10, 20, 30)) << "kept under black";
}

TEST_F(RasterFixture, StretchDIBitsReadsBottomUpRows)
{
    // 2 x 2, 24 bits, bottom-up: the first stored row is the bottom one.
    struct {
        BITMAPINFOHEADER h;
        BYTE bits[16];
    } dib {};
    dib.h.biSize = sizeof(BITMAPINFOHEADER);
    dib.h.biWidth = 2;
    dib.h.biHeight = 2;
    dib.h.biPlanes = 1;
    dib.h.biBitCount = 24;
    const BYTE rows[16] = { 255, 0, 0, /* blue */ 0, 255, 0, /* green */ 0, 0, /* pad */
        0, 0, 255, /* red */ 0, 0, 0, /* black */ 0, 0 };
    std::memcpy(dib.bits, rows, sizeof(rows));
    m_dc.SetStretchBltMode(COLORONCOLOR);
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib.bits, reinterpret_cast<BITMAPINFO*>(&dib.h), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(Px(2, 2), kRed);
    EXPECT_EQ(Px(17, 2), kBlack);
    EXPECT_EQ(Px(2, 17), RGB(0, 0, 255));
    EXPECT_EQ(Px(17, 17), RGB(0, 255, 0));
    dib.h.biBitCount = 7; // no such depth
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib.bits, reinterpret_cast<BITMAPINFO*>(&dib.h), DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST_F(RasterFixture, StretchDIBitsKeepsOnlyTheSourceInsideThePicture)
{
    // A source rectangle larger than the picture once made a copy of the whole rectangle (a metafile
    // could ask for gigabytes). Only the part inside the picture is drawn, where it belongs.
    struct {
        BITMAPINFOHEADER h;
        BYTE bits[16];
    } dib {};
    dib.h = BITMAPINFOHEADER { sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0 };
    auto* info = reinterpret_cast<BITMAPINFO*>(&dib.h);
    // Source 4 x 4 from the bottom-left: the picture is its lower-left quarter.
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 40, 40, 0, 0, 4, 4, dib.bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(Px(10, 30), kBlack);
    EXPECT_EQ(Px(30, 10), kWhite);
    EXPECT_EQ(Px(10, 10), kWhite);
    EXPECT_EQ(m_dc.StretchDIBits(50, 50, 40, 40, 0, 0, 1 << 30, 1 << 30, dib.bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(m_dc.StretchDIBits(50, 50, 40, 40, 5000, 5000, 2, 2, dib.bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(Px(70, 70), kWhite) << "a source wholly outside draws nothing";
}

TEST_F(RasterFixture, StretchDIBitsReadsAPictureAtTheSizeItShows)
{
    // A 1-bit picture was converted whole to 32 bits, and copied twice more, however little of it showed:
    // 192 MB for this one. Only what the device shows is read, at the pixels it shows.
    const CheckedDib dib(4000, 4000, 8);
    AllocationCounter counter;
    m_dc.SetStretchBltMode(HALFTONE);
    EXPECT_EQ(m_dc.StretchDIBits(10, 10, 100, 100, 0, 0, 4000, 4000, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 4000);
    const COLORREF grey = Px(60, 60);
    for (int channel : { GetRValue(grey), GetGValue(grey), GetBValue(grey) })
        EXPECT_NEAR(channel, 128, 32) << "squares 40 to a pixel show as their mean";
    m_dc.SetStretchBltMode(COLORONCOLOR);
    EXPECT_EQ(m_dc.StretchDIBits(-1000, -1000, 4000, 4000, 0, 0, 4000, 4000, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 4000);
    for (int at : { 0, 7, 8, 50, 119 })
        EXPECT_EQ(Px(at, 60), dib.IsWhite(1000 + at, 1060) ? kWhite : kBlack) << at;
    EXPECT_LT(counter.BytesAsked(), size_t(1) << 20);
}

TEST_F(RasterFixture, StretchDIBitsPartlyShownDrawsWhatTheWholeDrawingShows)
{
    // Each device pixel is worked out from the whole drawing, so the part of a picture that a device shows
    // has the pixels it has when the whole picture shows, and a picture scrolled into view does not shift:
    // the same drawing on a large image and seen through a small one.
    const CheckedDib dib(300, 200, 10);
    struct Row {
        const char* name;
        int x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, mode;
        QPoint shows; // the picture's pixel that the small image shows at (10, 10); (-1, -1) for a blend
    };
    const Row rows[] = {
        { "one to one", 20, 30, 300, 200, 0, 0, 300, 200, COLORONCOLOR, { 130, 90 } },
        { "mirrored across", 320, 30, -300, 200, 0, 0, 300, 200, COLORONCOLOR, { 169, 90 } },
        { "from a mirrored source", 20, 230, 300, -200, 300, 0, -300, 200, HALFTONE, { 169, 109 } },
        { "a part of it", 20, 30, 200, 150, 50, 20, 200, 150, COLORONCOLOR, { 180, 120 } },
        { "enlarged and smoothed", -80, -60, 750, 500, 0, 0, 300, 200, HALFTONE, { -1, -1 } },
        { "enlarged", -80, -60, 750, 500, 0, 0, 300, 200, COLORONCOLOR, { 92, 72 } },
        { "shrunk and averaged", 100, 90, 130, 87, 0, 0, 300, 200, HALFTONE, { -1, -1 } },
        { "shrunk and sampled", 100, 90, 130, 87, 0, 0, 300, 200, COLORONCOLOR, { -1, -1 } },
    };
    const QPoint seen(140, 110); // where the small image looks at the large one
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage whole(500, 400, QImage::Format_RGB32), part(120, 120, QImage::Format_RGB32);
        for (QImage* image : { &whole, &part }) {
            image->fill(Qt::red);
            CDC dc;
            ASSERT_TRUE(dc.CreateForImage(image));
            if (image == &part)
                dc.SetViewportOrg(-seen.x(), -seen.y());
            dc.SetStretchBltMode(row.mode);
            dc.StretchDIBits(row.x, row.y, row.width, row.height, row.xSrc, row.ySrc, row.srcWidth, row.srcHeight,
                dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
            dc.GetBackend()->Flush();
        }
        EXPECT_EQ(part, whole.copy(QRect(seen, part.size())));
        EXPECT_NE(part.pixel(60, 60), qRgb(255, 0, 0)) << "the picture shows";
        if (row.shows.x() >= 0) {
            EXPECT_EQ(part.pixel(10, 10), dib.IsWhite(row.shows.x(), row.shows.y()) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
}

TEST_F(RasterFixture, DeviceCapsOfADisplay)
{
    EXPECT_EQ(m_dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(m_dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(m_dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(m_dc.GetDeviceCaps(HORZRES), 120);
    EXPECT_EQ(m_dc.GetDeviceCaps(PHYSICALWIDTH), 0);
    EXPECT_FALSE(m_dc.IsPrinting());
}

} // namespace
