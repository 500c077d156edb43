// Pens, brushes and fonts made from the line, fill and font properties, drawn through raster device
// contexts; sizes in points through a context's resolution and mapping.
#include "diagram/components/pictures/CODDib.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/ODPropertyUnits.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/properties/PropertyTestSupport.h"
#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A white raster device context of 100 x 100 pixels at 96 dpi.
struct RasterDC {
    RasterDC() : image(100, 100, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        dc.CreateForImage(&image);
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // Pixels of column x (from the top) that are not white.
    int InkInColumn(int x) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += At(x, y) != kWhite;
        return n;
    }
    QImage image;
    CDC dc;
};

// A PDF printer context at 300 dpi (no page is printed).
struct PrinterDC {
    PrinterDC() : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(300);
        dc.CreateForPrinter(&printer);
    }
    RasterDC probe; // a GUI application exists before the printer object
    QPrinter printer;
    CDC dc;
};

// A picture of 3 x 2 distinct colours, so that a flipped or shifted tile shows.
std::shared_ptr<CODDib> Picture3x2()
{
    auto picture = std::make_shared<CODDib>();
    picture->Create(3, 2, 24);
    const COLORREF colours[2][3] = { { kRed, RGB(0, 255, 0), kBlue }, { RGB(255, 255, 0), RGB(0, 255, 255), 0 } };
    for (DWORD y = 0; y < 2; ++y)
        for (DWORD x = 0; x < 3; ++x)
            picture->SetPixel(x, y, colours[y][x]);
    return picture;
}

int BrushStyle(CBrush* brush)
{
    LOGBRUSH lb {};
    brush->GetLogBrush(&lb);
    return int(lb.lbStyle);
}

TEST(PropertyGdi, PointsAndLogicalUnitsThroughTheContextsMapping)
{
    RasterDC screen;
    RasterDC english; // 100 logical units to the inch, y upward
    english.dc.SetMapMode(MM_LOENGLISH);
    RasterDC zoomed; // 200 percent: one logical unit is two pixels
    zoomed.dc.SetMapMode(MM_ANISOTROPIC);
    zoomed.dc.SetWindowExt(1, 1);
    zoomed.dc.SetViewportExt(2, 2);
    PrinterDC printer;
    CDC unmade; // answers no resolution
    struct Row {
        const char* name;
        CDC* dc;
        int points;
        int logical;
        int pointsBack; // both ways truncate
    } rows[] = {
        { "screen", &screen.dc, 72, 96, 72 },
        { "screen, truncated", &screen.dc, 10, 13, 9 },
        { "no context is the screen", nullptr, 72, 96, 72 },
        { "y upward gives sizes, not offsets", &english.dc, 72, 100, 72 },
        { "zoomed", &zoomed.dc, 72, 48, 72 },
        { "printer", &printer.dc, 72, 300, 72 },
        { "no resolution", &unmade, 72, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PointsToLogical(row.points, row.dc, TRUE), row.logical);
        EXPECT_EQ(PointsToLogical(row.points, row.dc, FALSE), row.logical);
        EXPECT_EQ(LogicalToPoints(row.logical, row.dc, TRUE), row.pointsBack);
        EXPECT_EQ(LogicalToPoints(row.logical, row.dc, FALSE), row.pointsBack);
    }
    // The properties' own conversions go through the same context, rounding back to whole points.
    EXPECT_EQ(ODPointsToLogical(10, &printer.dc), 41);
    EXPECT_EQ(ODLogicalToPoints(41, &printer.dc), 10); // 9.84
    EXPECT_EQ(ODLogicalToPoints(13, &screen.dc), 10);
    EXPECT_EQ(ODLogicalToPoints(13, &unmade), 0);
    CODFontProperties font;
    font.SetPointSize(10, &printer.dc);
    EXPECT_EQ(font.GetHeight(), 41);
    CODLineProperties line;
    line.SetWidth(6, &english.dc);
    EXPECT_EQ(line.GetLogicalWidth(), 8); // 6/72 inch in hundredths, truncated
}

TEST(PropertyGdi, YAxisInvertedWhenTheExtentsDifferInSign)
{
    struct Row {
        const char* name;
        int mapMode;
        CSize window;
        CSize viewport;
        BOOL inverted;
    } rows[] = {
        { "text", MM_TEXT, {}, {}, FALSE },
        { "metric", MM_LOMETRIC, {}, {}, TRUE },
        { "viewport up", MM_ANISOTROPIC, { 1, 1 }, { 1, -1 }, TRUE },
        { "window up", MM_ANISOTROPIC, { 1, -1 }, { 1, 1 }, TRUE },
        { "both up", MM_ANISOTROPIC, { 1, -1 }, { 1, -1 }, FALSE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RasterDC raster;
        raster.dc.SetMapMode(row.mapMode);
        if (row.mapMode == MM_ANISOTROPIC) {
            raster.dc.SetWindowExt(row.window);
            raster.dc.SetViewportExt(row.viewport);
        }
        EXPECT_EQ(IsYAxisInverted(&raster.dc), row.inverted);
    }
    EXPECT_FALSE(IsYAxisInverted(nullptr));
}

TEST(PropertyGdi, PenWidthInPointsDrawsThatManyPixels)
{
    struct Row {
        int points;
        int pixels;
    } rows[] = { { 1, 1 }, { 6, 8 }, { 12, 16 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.points);
        RasterDC raster;
        CODLineProperties line;
        line.SetWidth(row.points);
        raster.dc.SelectObject(line.GetPen(&raster.dc));
        raster.dc.MoveTo(10, 50);
        raster.dc.LineTo(90, 50);
        EXPECT_EQ(raster.InkInColumn(50), row.pixels);
        EXPECT_EQ(raster.At(50, 50), RGB(0, 0, 0));
    }
}

TEST(PropertyGdi, PenFollowsItsValues)
{
    CODLineProperties line;
    CPen* cached = line.GetPen();
    EXPECT_EQ(line.GetPen(), cached);
    // Transparent after a pen was cached: the next pen draws nothing.
    line.SetTransparent(TRUE);
    RasterDC raster;
    raster.dc.SelectObject(line.GetPen(&raster.dc));
    raster.dc.MoveTo(10, 50);
    raster.dc.LineTo(90, 50);
    EXPECT_EQ(raster.InkInColumn(50), 0);

    // A width of -1 takes the points for the context the pen is asked for; none gives 1.
    CODLineProperties derived;
    derived.SetWidth(6);
    derived.SetIntValue(3, -1);
    RasterDC zoomed;
    zoomed.dc.SetMapMode(MM_ANISOTROPIC);
    zoomed.dc.SetViewportExt(2, 2);
    LOGPEN pen {};
    derived.GetPen(nullptr)->GetLogPen(&pen);
    EXPECT_EQ(pen.lopnWidth.x, 8);
    derived.GetPen(&zoomed.dc)->GetLogPen(&pen);
    EXPECT_EQ(pen.lopnWidth.x, 4) << "made again for the zoomed context";
    derived.SetWidth(0);
    derived.SetIntValue(3, -1);
    derived.GetPen(&zoomed.dc)->GetLogPen(&pen);
    EXPECT_EQ(pen.lopnWidth.x, 1);
}

TEST(PropertyGdi, SolidHollowAndHatchedBrushes)
{
    auto fillRect = [](CODFillProperties& fill, RasterDC& raster) {
        raster.dc.SelectStockObject(NULL_PEN);
        raster.dc.SelectObject(fill.GetBrush(&raster.dc));
        raster.dc.SetBkMode(fill.GetBackgroundMode());
        raster.dc.SetBkColor(fill.GetBackgroundColor());
        raster.dc.Rectangle(10, 10, 90, 90);
    };
    CODFillProperties solid;
    solid.SetColor(kRed);
    RasterDC paintedSolid;
    fillRect(solid, paintedSolid);
    EXPECT_EQ(paintedSolid.At(50, 50), kRed);

    // Transparent Fill is hollow whatever the style; so is a change through the variant path after
    // a brush was made.
    solid.SetValue(2, [] { VARIANT v; v.vt = VT_I4; v.lVal = 1; return v; }());
    RasterDC paintedHollow;
    fillRect(solid, paintedHollow);
    EXPECT_EQ(paintedHollow.At(50, 50), kWhite);

    // A horizontal hatch: every row is of one colour, and both colours occur; OPAQUE paints the
    // gaps in the background colour.
    CODFillProperties hatch;
    hatch.SetColor(kRed);
    hatch.SetStyle(CODFillProperties::StyleHatched);
    hatch.SetHatch(HS_HORIZONTAL);
    hatch.SetBackgroundMode(OPAQUE);
    hatch.SetBackgroundColor(kBlue);
    RasterDC paintedHatch;
    fillRect(hatch, paintedHatch);
    int redRows = 0, blueRows = 0;
    for (int y = 20; y < 80; ++y) {
        COLORREF first = paintedHatch.At(20, y);
        for (int x = 21; x < 80; ++x)
            ASSERT_EQ(paintedHatch.At(x, y), first) << "row " << y;
        redRows += first == kRed;
        blueRows += first == kBlue;
    }
    EXPECT_GT(redRows, 0);
    EXPECT_GT(blueRows, redRows);
    EXPECT_EQ(redRows + blueRows, 60);

    // A hatch stored without the range test has no hatched brush: the fill paints solid.
    hatch.SetIntValue(4, 9);
    RasterDC paintedBadHatch;
    fillRect(hatch, paintedBadHatch);
    EXPECT_EQ(paintedBadHatch.At(50, 50), kRed);
}

TEST(PropertyGdi, PatternBrushTilesThePicture)
{
    CODFillProperties fill;
    fill.SetColor(kRed);
    fill.SetStyle(CODFillProperties::StylePattern);
    EXPECT_EQ(BrushStyle(fill.GetBrush()), BS_SOLID) << "no picture";
    fill.SetPatternPicture(std::make_shared<CODDib>());
    EXPECT_EQ(BrushStyle(fill.GetBrush()), BS_SOLID) << "an empty picture";

    std::shared_ptr<CODDib> picture = Picture3x2();
    fill.SetPatternPicture(picture);
    RasterDC raster;
    raster.dc.SelectStockObject(NULL_PEN);
    raster.dc.SelectObject(fill.GetBrush(&raster.dc));
    raster.dc.Rectangle(0, 0, 60, 60);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(raster.At(x, y), picture->GetPixel(DWORD(x % 3), DWORD(y % 2))) << x << "," << y;
}

TEST(PropertyGdi, PatternBrushIsMadeForTheContextItIsDrawnOn)
{
    CODFillProperties fill;
    fill.SetStyle(CODFillProperties::StylePattern);
    std::shared_ptr<CODDib> picture = Picture3x2();
    fill.SetPatternPicture(picture);
    RasterDC first;
    // Selected, the first brush stays alive, so a new brush cannot reuse its handle.
    first.dc.SelectObject(fill.GetBrush(&first.dc));
    HGDIOBJ firstBrush = first.dc.GetCurrentBrush()->GetSafeHandle();
    EXPECT_EQ(fill.GetBrush(&first.dc)->GetSafeHandle(), firstBrush) << "cached for its own context";

    PrinterDC printer;
    EXPECT_NE(fill.GetBrush(&printer.dc)->GetSafeHandle(), firstBrush);
    RasterDC second;
    CBrush* secondBrush = fill.GetBrush(&second.dc);
    EXPECT_NE(secondBrush->GetSafeHandle(), firstBrush);
    second.dc.SelectStockObject(NULL_PEN);
    second.dc.SelectObject(secondBrush);
    second.dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(second.At(4, 1), picture->GetPixel(1, 1));

    // Brushes that do not depend on the context stay cached across contexts.
    CODFillProperties solid;
    CBrush* brush = solid.GetBrush(&first.dc);
    EXPECT_EQ(solid.GetBrush(&printer.dc), brush);
}

TEST(PropertyGdi, FontHasTheCharacterHeightOfItsSize)
{
    CODFontProperties props;
    props.SetFaceName("Arial");
    props.SetPointSize(20); // 26 pixels on the screen
    props.SetWeight(FW_BOLD);
    props.SetItalic(TRUE);
    props.SetUnderline(TRUE);
    RasterDC raster;
    std::unique_ptr<CFont> font(props.CreateFont(&raster.dc));
    LOGFONT lf {};
    font->GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -26);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, "Arial");

    raster.dc.SelectObject(font.get());
    TEXTMETRIC tm {};
    raster.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 26);
    // The ink of a capital: most of the character height, not more.
    props.SetUnderline(FALSE);
    std::unique_ptr<CFont> plain(props.CreateFont(&raster.dc));
    raster.dc.SelectObject(plain.get());
    raster.dc.SetBkMode(TRANSPARENT);
    raster.dc.TextOut(10, 10, "H");
    int ink = 0;
    for (int x = 10; x < 40; ++x)
        ink = std::max(ink, raster.InkInColumn(x));
    EXPECT_GE(ink, 15);
    EXPECT_LE(ink, 26);
}

TEST(PropertyGdi, FontWithoutHeightTakesItsSizeForTheContext)
{
    // A stored font of Size 20 and Height 0.
    Bytes record = Words({ 1, 30, 2 });
    record.push_back(0); // empty face name
    for (BYTE b : Words({ 20, 0, 0, 400, 0, 0, 0 }))
        record.push_back(b);
    CODFontProperties props;
    LoadBytes(record, [&](CArchive& ar) { props.Serialize(ar); });
    ASSERT_EQ(props.GetHeight(), 0);
    PrinterDC printer;
    struct Row {
        const char* name;
        CDC* dc;
        LONG height;
    } rows[] = { { "screen", nullptr, -26 }, { "printer", &printer.dc, -83 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CFont> font(props.CreateFont(row.dc));
        LOGFONT lf {};
        font->GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, row.height);
    }
}

TEST(PropertyGdi, LongFaceNameIsCutAtACharacterBoundary)
{
    CODFontProperties props;
    CString face;
    for (int i = 0; i < 20; ++i)
        face += "\xC3\x84"; // two bytes each
    props.SetFaceName(face);
    std::unique_ptr<CFont> font(props.CreateFont());
    LOGFONT lf {};
    font->GetLogFont(&lf);
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(face.GetString(), 30));
}

} // namespace
