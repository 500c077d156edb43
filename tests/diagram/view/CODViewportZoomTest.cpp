// The diagram viewport's geometry: magnification within its limits, zooming to a rectangle or to
// components, scrolling components into view, the grid it snaps to, and the printer pages it cuts the
// model into.
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/CPrintInfo.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Checks viewport geometry by opening a CODViewport in a test window, changing the model or the
// magnification, and comparing the result with numbers worked out by hand. The fixture gives its
// tests an open viewport at 100 percent, and AddBox puts shapes into that window's model. Zoom and
// scroll tests read back magnification and logical origin, while page tests build their
// expectations from the page width and height the viewport reports. The printing tests go further
// and inspect a PDF with outside tools. The last test swaps in its own controller, so that line
// segments can be hit.
class ViewportGeometry : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Open(std::make_unique<CODViewport>()));
        m_pViewport = m_window.Viewport();
    }
    CTestBox* AddBox(const CRect& rc)
    {
        // The model receives the box through AppendChild and the tests do not delete it; the
        // returned pointer is for putting the box into a component set.
        auto* pBox = new CTestBox(rc);
        m_window.m_model.AppendChild(pBox);
        return pBox;
    }

    ViewportWindow m_window;
    CODViewport* m_pViewport = nullptr;
};

// The expected values show a step of 25 percentage points. A step that would pass a limit is
// refused, not shortened: 25 less 25 is 0, so the magnification stays at 25, while 30 can still go
// down to 5.
TEST_F(ViewportGeometry, ZoomingInAndOutStepsWithinTheLimitsAndCentresOnThePoint)
{
    struct Case {
        const char* name;
        int nStart;
        bool bIn;
        int nExpected;
    } cases[] = {
        { "in by a step", 100, true, 125 },
        { "in up to the maximum", 1475, true, 1500 },
        { "not past the maximum", 1500, true, 1500 },
        { "out by a step", 100, false, 75 },
        { "not below the minimum", 25, false, 25 },
        { "out down to the minimum", 30, false, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pViewport->SetMagnification(c.nStart, c.nStart);
        if (c.bIn)
            m_pViewport->ZoomIn(CPoint(200, 150));
        else
            m_pViewport->ZoomOut(CPoint(200, 150));
        EXPECT_EQ(m_pViewport->GetMagnification(), CSize(c.nExpected, c.nExpected));
    }
    // The loop leaves the last magnification and some origin behind, so both are set again before
    // the centring check. The numbers fit a view of 400 by 300: at 125 percent it shows 320 by 240
    // units, and centring on (200, 150) gives 200 - 160 = 40 and 150 - 120 = 30.
    m_pViewport->SetMagnification(100, 100);
    m_pViewport->SetLogOrigin(0, 0);
    m_pViewport->ZoomIn(CPoint(200, 150));
    EXPECT_EQ(m_pViewport->GetLogOrigin(), CPoint(40, 30));
}

TEST_F(ViewportGeometry, ZoomingToARectangleFillsTheViewWithItAsFarAsTheLimitsAllow)
{
    // Narrower limits than the defaults let the cases below run into both ends.
    m_pViewport->m_nMinZoom = 10;
    m_pViewport->m_nMaxZoom = 1000;
    struct Case {
        const char* name;
        int nStart;
        CRect rc;
        int nExpected;
        // The origin follows from centring the rectangle in a 400 by 300 view. The second case
        // asks for 400 / 20 = 20 times and stops at 1000 percent, where the view shows 40 by 30
        // units: 510 - 20 = 490, and 407.5 - 15 = 392.5, expected as 393. In the third, the height
        // decides: 300 / 100 gives 300 percent. In the last, centring would give 48000 across, yet
        // the origin stays at (0, 0).
        CPoint origin;
    } cases[] = {
        { "twice as large, centred", 100, { 100, 100, 300, 250 }, 200, { 100, 100 } },
        { "six times from 200 percent stops at the maximum", 200, { 500, 400, 520, 415 }, 1000, { 490, 393 } },
        { "a rectangle without width is taken one unit wide", 100, { 300, 300, 300, 400 }, 300, { 234, 300 } },
        { "far too large stops at the minimum", 100, { 0, 0, 100000, 100000 }, 10, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pViewport->SetMagnification(c.nStart, c.nStart);
        // Each case starts from the same origin, so that a scroll position left by the case before
        // cannot pass for a result.
        m_pViewport->SetLogOrigin(0, 0);
        m_pViewport->ZoomToRect(c.rc);
        EXPECT_EQ(m_pViewport->GetMagnification(), CSize(c.nExpected, c.nExpected));
        EXPECT_EQ(m_pViewport->GetLogOrigin(), c.origin);
    }
}

TEST_F(ViewportGeometry, ZoomingToComponentsNeedsAnAreaAndScrollingToThemKeepsTheModelInView)
{
    CODComponentSet flat;
    // Top and bottom are both 100, so the box has no area. Zooming to components then leaves the
    // magnification alone, unlike ZoomToRect, which widens an empty side to one unit.
    flat.Add(AddBox(CRect(100, 100, 300, 100)));
    m_pViewport->ZoomToComponents(&flat);
    EXPECT_EQ(m_pViewport->GetMagnification(), CSize(100, 100));

    // A model whose canvas does not start at 0: the component must come into view.
    m_window.m_model.SetCanvasOrigin(CPoint(500, 500));
    // The canvas now runs from (500, 500) to (1500, 1300). Centring the box at (1350, 1150) would
    // put the origin at (1150, 1000), but the view would then reach x = 1550, past the canvas. The
    // origin is held at 1500 - 400 = 1100 across, and 1300 - 300 = 1000 fits exactly.
    m_window.m_model.SetCanvasSize(CSize(1000, 800));
    CODComponentSet far;
    far.Add(AddBox(CRect(1300, 1100, 1400, 1200)));
    m_pViewport->ScrollToComponents(&far);
    EXPECT_EQ(m_pViewport->GetLogOrigin(), CPoint(1100, 1000));
    EXPECT_TRUE(m_pViewport->GetLogBounds().PtInRect(CPoint(1350, 1150)));
}

// The grid spacing is 12 in both directions. With the canvas at 500, the point 506 lies half a
// step from the origin and goes to 512; counted from 0 instead, it would go to 504, so this case
// catches a grid that ignores the canvas origin.
TEST_F(ViewportGeometry, PointsSnapToTheNearestGridCrossingFromTheModelsOrigin)
{
    struct Case {
        CPoint canvas;
        CPoint pt;
        CPoint expected;
    } cases[] = {
        { { 0, 0 }, { 5, 17 }, { 0, 12 } },
        { { 0, 0 }, { 6, 6 }, { 12, 12 } }, // halves round away from zero
        { { 0, 0 }, { -6, -18 }, { -12, -24 } },
        { { 500, 500 }, { 506, 511 }, { 512, 512 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        m_window.m_model.SetCanvasOrigin(c.canvas);
        EXPECT_EQ(m_pViewport->SnapToGrid(c.pt.x, c.pt.y), c.expected);
    }
}

TEST_F(ViewportGeometry, TheModelIsCutIntoWholePagesRowByRow)
{
    // Page sizes depend on the page settings, so canvases are given in multiples of them. The
    // second assertion also demands upright pages.
    int pw = m_pViewport->GetPageWidth(), ph = m_pViewport->GetPageHeight();
    ASSERT_GT(pw, 0);
    ASSERT_GT(ph, pw);
    struct Case {
        CSize canvas;
        int nPages;
    } cases[] = {
        { { pw, ph }, 1 },
        { { pw + 1, ph }, 2 },
        { { 2 * pw, 2 * ph + 1 }, 6 },
    };
    // A single unit beyond a page boundary costs a whole column or row: 2 * pw by 2 * ph + 1 makes
    // 2 columns and 3 rows, hence 6 pages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPages);
        m_window.m_model.SetCanvasSize(c.canvas);
        EXPECT_EQ(m_pViewport->CountPages(), c.nPages);
    }
    // These checks use the canvas of the last case. Page numbers start at 1 and run along a row
    // first, so page 4 is the second column of the second row; number 0 yields an empty rectangle.
    EXPECT_EQ(m_pViewport->GetPageRect(4), CRect(pw, ph, 2 * pw, 2 * ph));
    EXPECT_EQ(m_pViewport->GetPageRect(0), CRect(0, 0, 0, 0));
    // With y pointing up, page 1 begins at the model's largest y and extends downwards, so the
    // rectangle's top is greater than its bottom and must not be normalised before comparing.
    m_pViewport->SetYAxisDirection(-1);
    int nBottom = 2 * ph + 1;
    EXPECT_EQ(m_pViewport->GetPageRect(1), CRect(0, nBottom, pw, nBottom - ph));
}

TEST_F(ViewportGeometry, APageLineOnTheEdgeOfAPartialRepaintIsDrawnButNotTheModelsOwnEdge)
{
    // The canvas has to be larger than one page in both directions, or there would be no inner
    // page lines to find.
    m_window.m_model.SetCanvasSize(CSize(5000, 5000));
    m_pViewport->m_bPagesVisible = TRUE;
    int pw = m_pViewport->GetPageWidth(), ph = m_pViewport->GetPageHeight();
    // Draws the page bounds for one repaint rectangle into a fresh recording DC and returns the
    // first point of each recorded call. The axis direction is set on each use, so the checks do
    // not depend on their order.
    auto linesAt = [&](const CRect& rc, int nDirection) {
        m_pViewport->SetYAxisDirection(nDirection);
        CRecordingDC dc;
        m_pViewport->DrawPageBounds(&dc, rc);
        std::vector<QPoint> starts;
        for (const RecordedCall& call : dc.Calls())
            starts.push_back(call.points.front());
        return starts;
    };
    // The repaint rectangle begins exactly on the line between two columns and stops 10 units
    // short of the row line, so exactly one line is expected. The third rectangle touches the
    // model's edges at 0 and expects none.
    EXPECT_EQ(linesAt(CRect(pw, 0, pw + 50, ph - 10), 1), (std::vector<QPoint> { { pw, 0 } }));
    EXPECT_EQ(linesAt(CRect(0, ph, 10, ph + 5), 1), (std::vector<QPoint> { { 0, ph } }));
    EXPECT_EQ(linesAt(CRect(0, 0, pw - 1, ph - 1), 1), std::vector<QPoint> {});
    // With y up the rows count from the model's bottom edge.
    EXPECT_EQ(linesAt(CRect(0, 5000 - ph - 20, 10, 5000 - ph), -1), (std::vector<QPoint> { { 0, 5000 - ph } }));
}

TEST_F(ViewportGeometry, FixedMappingSizesBecomeLogicalUnitsOfTheScreen)
{
    // Each value is one inch in its mapping mode, and the expected 96 is that inch at 96 dots: 254
    // tenths of a millimetre, 100 hundredths of an inch or 1440 twips.
    struct Case {
        int nMode;
        int nValue;
        int nExpected;
    } cases[] = {
        { MM_TEXT, 96, 96 },
        { MM_LOMETRIC, 254, 96 },
        { MM_HIMETRIC, 2540, 96 },
        { MM_LOENGLISH, 100, 96 },
        { MM_HIENGLISH, 1000, 96 },
        { MM_TWIPS, 1440, 96 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        // The second value is twice the first, so a conversion that mixes up x and y or skips one
        // of them shows.
        int x = c.nValue, y = 2 * c.nValue;
        EXPECT_TRUE(m_pViewport->ConvertToLogical(c.nMode, x, y));
        EXPECT_EQ(x, c.nExpected);
        EXPECT_EQ(y, 2 * c.nExpected);
    }
    // MM_ANISOTROPIC has no fixed unit size, so the call reports failure and must leave both
    // values as they were.
    int x = 7, y = 8;
    EXPECT_FALSE(m_pViewport->ConvertToLogical(MM_ANISOTROPIC, x, y));
    EXPECT_EQ(CPoint(x, y), CPoint(7, 8));
}

// Asks the pdfinfo tool for the page count. The result is -1 when the tool cannot be started,
// takes longer than 20 seconds or prints no "Pages:" line, so a missing tool fails the comparison
// with a real count.
int PdfPages(const std::string& pdf)
{
    QProcess info;
    info.start("pdfinfo", { QString::fromStdString(pdf) });
    if (!info.waitForFinished(20000))
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

TEST_F(ViewportGeometry, PrintingGivesThePagesUpToTheLastOneWithSomethingOnIt)
{
    int pw = m_pViewport->GetPageWidth(), ph = m_pViewport->GetPageHeight();
    // The canvas covers four pages, two by two, so an upper limit below 4 must come from the
    // contents.
    m_window.m_model.SetCanvasSize(CSize(2 * pw, 2 * ph));
    TempFolder folder;
    std::string pdf = folder.Path() + "/model.pdf";
    // The output file is a static setting of CPrintInfo and outlives this test's objects, so it is
    // set back to null after printing, or later prints would go to the same file.
    CPrintInfo::SetPrintToFile(pdf.c_str());

    CPrintInfo empty;
    m_pViewport->PreparePrinting(&empty);
    // An empty model still prints one page, not zero.
    EXPECT_EQ(empty.GetMaxPage(), 1u);

    // The box lies in the first column of the second row. Pages 1 and 2 are blank but stay,
    // because they come before it; page 4 is dropped.
    AddBox(CRect(10, ph + 10, 50, ph + 50)); // on page 3
    CPrintInfo info;
    m_pViewport->PreparePrinting(&info);
    EXPECT_EQ(info.GetMaxPage(), 3u);

    m_window.View()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    CPrintInfo::SetPrintToFile(nullptr);
    EXPECT_EQ(PdfPages(pdf), 3);
}

// Where no printer is installed the settings have no paper, yet printing and its preview go to Qt's
// own output: the pages are that output's, and the model is printed on them at its size.
TEST(ViewportPages, WithoutAPrinterThePagesAreTheOutputsAndCarryTheModel)
{
    ViewportWindow window;
    // The catalog without a printer must be in place before ResetToDefaults, which is what leaves
    // the paper size at 0 by 0 here.
    CFakePrinterCatalog none(false);
    window.m_model.GetPageSettings().ResetToDefaults();
    ASSERT_EQ(window.m_model.GetPageSettings().GetPaperSize(), CSize(0, 0));
    ASSERT_TRUE(window.Open(std::make_unique<CODViewport>()));
    CODViewport* pViewport = window.Viewport();
    window.m_model.AppendChild(new CTestBox(CRect(100, 100, 300, 200)));
    TempFolder folder;
    std::string pdf = folder.Path() + "/model.pdf";
    CPrintInfo::SetPrintToFile(pdf.c_str());

    CPrintInfo info;
    pViewport->PreparePrinting(&info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    // The box ends at x = 300 and y = 200, so pages larger than 300 both ways hold it whole on the
    // first page.
    EXPECT_GT(pViewport->GetPageWidth(), 300);
    EXPECT_GT(pViewport->GetPageHeight(), 300);
    window.View()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    CPrintInfo::SetPrintToFile(nullptr);

    // At 96 dots per inch a logical unit is a pixel: the box's outline is 200 by 100.
    std::string prefix = folder.Path() + "/page";
    ASSERT_EQ(std::system(("pdftoppm -r 96 -png -singlefile '" + pdf + "' '" + prefix + "'").c_str()), 0);
    QImage page(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(page.isNull());
    // Starts as a null rectangle, and uniting it with the first dark pixel gives just that pixel.
    // After the scan it is the bounding box of everything darker than mid grey, with 3 pixels of
    // leeway for line width and smoothing.
    QRect drawn;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty()) << "a blank page";
    EXPECT_NEAR(drawn.width(), 200, 3);
    EXPECT_NEAR(drawn.height(), 100, 3);
}

// A controller with Edit Vertices on.
class CVertexController : public CODController {
public:
    CVertexController() { m_bEditVertices = TRUE; }
};

class CVertexViewport : public CODViewport {
    // Replaces the viewport's usual controller with the one above, so vertex editing is already on
    // when the window opens.
    BOOL CreateController() override
    {
        SetController(new CVertexController, TRUE);
        return TRUE;
    }
};

TEST(ViewportSegments, ASegmentWithinTheHitToleranceIsFoundAtEveryZoom)
{
    ViewportWindow window;
    ASSERT_TRUE(window.Open(std::make_unique<CVertexViewport>()));
    CODViewport* pViewport = window.Viewport();
    auto* pLine = new CODPointComponent;
    // Room for the vertices is made before they are set, and FinishCreate comes after both, before
    // the line joins the model and the selection.
    pLine->AllocateVertices(2);
    POINT ends[2] = { { 100, 100 }, { 300, 100 } };
    pLine->SetVertices(ends, 2);
    pLine->FinishCreate(0);
    window.m_model.AppendChild(pLine);
    pViewport->GetODController()->AddToSelection(pLine);

    // Read once, before the zoom changes, and used in logical units throughout. A band fixed in
    // screen pixels would be four times as wide at 25 percent and wrongly catch the point at 3 *
    // nTolerance; at 400 percent it would shrink to a quarter and miss the point at nTolerance.
    int nTolerance = pViewport->GetHitTolerance();
    ASSERT_GT(nTolerance, 0);
    for (int nPercent : { 25, 100, 400 }) {
        SCOPED_TRACE(nPercent);
        pViewport->SetMagnification(nPercent, nPercent);
        // Neither a valid index nor the -1 of a miss, so the checks show that HitTestSegment wrote
        // the value itself.
        int nIndex = -5;
        // The far edge of the tolerance band (which the band's own test takes as inside).
        EXPECT_EQ(pViewport->HitTestSegment(200, 100 - nTolerance, nIndex), pLine);
        EXPECT_GE(nIndex, 0);
        EXPECT_EQ(pViewport->HitTestSegment(200, 100 + 3 * nTolerance, nIndex), nullptr);
        EXPECT_EQ(nIndex, -1);
    }
}

} // namespace
