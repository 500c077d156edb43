// The layout of a whole chart through the chart window's commands and dialogs: the canvas fitted to
// the components, the chart scaled (Ctrl+Alt+PageDown and PageUp, Resize Drawing), and boxes moved off
// the page breaks (Repaginate), each scale and repagination one step that undo takes back exactly; a
// repaginated chart printed with cut marks.
#include "app/dialogs/ReSize.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "resources/KelResource.h"
#include "tests/app/ChartDriver.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

CODComponent* AddRect(CODModel& model, const CRect& rc) { return AddBox(model, rc, -1, "Rect"); }

// A person answering Resize Drawing with the new width as a multiple of the width it shows, then OK.
void AnswerResize(CWnd& target, float fMultiple)
{
    auto& dialog = dynamic_cast<ReSize&>(target);
    CString strSize;
    strSize.Format("%f", double(dialog.m_fWidth * fMultiple));
    dialog.SetDlgItemText(IDC_RESIZE_NEW_SIZE, strSize);
    dialog.SendMessage(WM_COMMAND, IDOK);
}

class ChartLayout : public testing::Test {
protected:
    // Scales with the key and checks the one step: undo gives back the very bytes, redo those after.
    void ExpectOneExactStep(const std::function<void()>& change)
    {
        CODModel& model = chart.Model();
        const Bytes before = StoredModel(model);
        const int nSteps = chart.UndoCount();
        change();
        ASSERT_EQ(chart.UndoCount(), nSteps + 1);
        const Bytes after = StoredModel(model);
        EXPECT_NE(after, before);
        chart.Command(ID_EDIT_UNDO);
        EXPECT_EQ(StoredModel(model), before) << "undo gives the chart back exactly";
        chart.Command(ID_EDIT_REDO);
        EXPECT_EQ(StoredModel(model), after);
    }

    KelFixture fixture { "KelChartLayout" };
    ChartDriver chart { fixture };
};

} // namespace

// The canvas fits the components (its origin stays, so an empty band on the left and top stays too);
// Minimum moves them to the margin first. Each is one step that undo takes back exactly, after the
// steps before it; a chart without components keeps its canvas and makes no step.
TEST_F(ChartLayout, CanvasFitsTheComponents)
{
    ASSERT_NE(chart.view, nullptr);
    struct Case {
        const char* name;
        UINT nCommand;
        bool bEmpty;
        CSize canvas;
        CPoint firstAt;
    } cases[] = {
        { "Size to Components", ID_SIZE_TO_COMPONENTS, false, CSize(520, 280), CPoint(100, 100) },
        { "Exact", ID_SIZE_TO_COMPONENTS_EXACT, false, CSize(502, 262), CPoint(100, 100) },
        { "Minimum", ID_SIZE_TO_COMPONENTS_MINIMUM, false, CSize(404, 164), CPoint(2, 2) },
        { "empty chart", ID_SIZE_TO_COMPONENTS, true, CSize(1000, 800), CPoint() },
        { "empty chart, Minimum", ID_SIZE_TO_COMPONENTS_MINIMUM, true, CSize(1000, 800), CPoint() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODModel& model = chart.Model();
        model.RemoveChildren(model.GetChildren());
        model.SetCanvasSize(CSize(1000, 800));
        CODComponent* pFirst = nullptr;
        if (!c.bEmpty) {
            pFirst = AddRect(model, CRect(100, 100, 300, 200));
            AddRect(model, CRect(400, 150, 500, 260));
            CODComponentSet one;
            one.Add(pFirst);
            chart.controller->DoMove(&one, 0, 0); // a step that Minimum cannot keep
        }
        const int nSteps = chart.UndoCount();
        if (c.bEmpty)
            chart.Command(c.nCommand);
        else
            ExpectOneExactStep([&] { chart.Command(c.nCommand); });
        EXPECT_EQ(model.GetSize(), c.canvas);
        EXPECT_EQ(model.GetOrigin(), CPoint(0, 0));
        if (!c.bEmpty) {
            EXPECT_EQ(model.GetChild(0)->GetBounds().TopLeft(), c.firstAt);
        }
        EXPECT_EQ(chart.UndoCount(), nSteps + (c.bEmpty ? 0 : 1));
        if (pFirst) {
            chart.Command(ID_EDIT_UNDO);
            chart.Command(ID_EDIT_UNDO);
            EXPECT_EQ(pFirst->GetBounds().TopLeft(), CPoint(100, 100)) << "the step before is undone too";
        }
    }
}

// The keys scale by 0.8 and 1.25, Resize Drawing by the new size over the old one (cut to hundredths);
// origins, fonts and lines follow, and each scale is one step that undo takes back exactly.
TEST_F(ChartLayout, ScalingMovesAndScalesEverythingInOneStep)
{
    ASSERT_NE(chart.view, nullptr);
    struct Case {
        const char* name;
        UINT nCommand;
        float fNewSizeOfWidth; // Resize Drawing: the new width as a multiple of the old one
        double fFactor;
    } cases[] = {
        { "Ctrl+Alt+PageDown", ID_SCALE_DOWN, 0, 0.8 },
        { "Ctrl+Alt+PageUp", ID_SCALE_UP, 0, 1.25 },
        { "Resize Drawing to 150 percent", ID_RESIZE_DRAWING, 1.5f, 1.5 },
        { "Resize Drawing by 1.2345, cut to 1.23", ID_RESIZE_DRAWING, 1.2345f, 1.23 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODModel& model = chart.Model();
        model.RemoveChildren(model.GetChildren());
        CIndiBox* pBox = AddPersonBox(model, CPoint(100, 200), 1, "Anna");
        const CPoint origin = pBox->GetBounds().TopLeft();
        const int nPoints = pBox->GetFont(1).GetPointSize();
        ModalScript person([&](CWnd& target) { AnswerResize(target, c.fNewSizeOfWidth); });
        ExpectOneExactStep([&] { chart.Command(c.nCommand); });
        auto* pScaled = dynamic_cast<CIndiBox*>(model.GetChild(0));
        ASSERT_NE(pScaled, nullptr);
        EXPECT_EQ(pScaled->GetBounds().TopLeft(),
            CPoint(int(std::floor(origin.x * c.fFactor + 0.5)), int(std::floor(origin.y * c.fFactor + 0.5))));
        const CPoint centre = pScaled->GetBounds().CenterPoint();
        CODTextComponent* pLine = pScaled->GetLineAtPoint(centre.x, centre.y);
        ASSERT_NE(pLine, nullptr);
        CODFontProperties font;
        ASSERT_TRUE(pLine->GetProperty(OD_PROP_FONT, font));
        EXPECT_EQ(font.GetPointSize(), std::max(2, int(std::floor(nPoints * c.fFactor + 0.5))))
            << "the text scales too, to the nearest size";
        const CRect united = pScaled->GetBounds();
        EXPECT_EQ(model.GetSize(), CSize(united.right + 20, united.bottom + 20)) << "the canvas fits the chart";
    }
}

// Resize Drawing left as it shows the drawing changes nothing and makes no step; scaling by 1.25 and
// then by 0.8 gives every text its size back. Neither dialog says it cannot be undone: it can.
TEST_F(ChartLayout, AnUnchangedResizeChangesNothingAndAScaleAndItsInverseKeepTheTextSizes)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    AddPersonBox(model, CPoint(100, 200), 1, "Anna");
    model.SetCanvasSize(CSize(333, 317));
    auto pointSizes = [&] {
        std::vector<int> sizes;
        CODComponent* pBox = model.GetChild(0); // found again: a chart with groups is scaled as a copy
        for (int i = 0; i < pBox->GetChildCount(); ++i) {
            CODFontProperties font;
            if (pBox->GetChild(i)->GetProperty(OD_PROP_FONT, font))
                sizes.push_back(font.GetPointSize());
        }
        return sizes;
    };
    const std::vector<int> sizes = pointSizes();
    ASSERT_FALSE(sizes.empty());
    ASSERT_EQ(sizes[0] * 5 % 4, 2) << "a size that 1.25 makes a half: rounded, not cut";
    const Bytes before = StoredModel(model);
    std::vector<CString> texts;
    auto gatherTexts = [&](CWnd& dialog) {
        for (CWnd* pChild = dialog.GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
            CString strText;
            pChild->GetWindowText(strText);
            texts.push_back(strText);
        }
    };
    {
        ModalScript person([&](CWnd& dialog) {
            gatherTexts(dialog);
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        chart.Command(ID_RESIZE_DRAWING);
    }
    EXPECT_EQ(StoredModel(model), before) << "OK on the size shown";
    EXPECT_EQ(chart.UndoCount(), 0);
    {
        ModalScript person([&](CWnd& dialog) {
            gatherTexts(dialog);
            dialog.SendMessage(WM_COMMAND, IDCANCEL);
        });
        chart.Command(ID_REPAGINATE);
    }
    ASSERT_GT(texts.size(), 10u);
    for (const CString& text : texts)
        EXPECT_EQ(text.Find("cannot be undone"), -1) << text;

    chart.Command(ID_SCALE_UP);
    chart.Command(ID_SCALE_DOWN);
    EXPECT_EQ(pointSizes(), sizes);
}

// A factor of 0, or one below a hundredth, would fold the chart up: it is refused and nothing
// changes; a top-level font keeps at least 6 units, press after press.
TEST_F(ChartLayout, ScalingRefusesVanishingFactorsAndKeepsFontsReadable)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    AddPersonBox(model, CPoint(100, 200), 1, "Anna");
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(300, 300, 400, 330), nullptr);
    CODFontProperties font;
    font.SetHeight(7);
    pText->SetProperty(&font);
    model.AppendChild(pText);
    for (float fMultiple : { 0.0f, 0.005f }) {
        SCOPED_TRACE(fMultiple);
        const Bytes before = StoredModel(model);
        MessageCapture messages;
        ModalScript person([&](CWnd& target) { AnswerResize(target, fMultiple); });
        chart.Command(ID_RESIZE_DRAWING);
        EXPECT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(StoredModel(model), before);
        EXPECT_EQ(chart.UndoCount(), 0);
    }
    for (int nPress = 1; nPress <= 3; ++nPress) {
        SCOPED_TRACE(nPress);
        chart.Command(ID_SCALE_DOWN);
        CODComponent* pScaledText = model.GetChild(model.GetChildCount() - 1);
        CODFontProperties scaled;
        ASSERT_TRUE(pScaledText->GetProperty(OD_PROP_FONT, scaled));
        EXPECT_EQ(scaled.GetHeight(), 6);
    }
}

// A chart file holds nothing farther than 536,870,912 from 0: a chart scaled or repaginated beyond that
// could not be opened again once saved, and a large scale took its coordinates past the int range on
// the way. Such a step is said, with how far the chart would reach, and not taken; a scale that stays
// within is taken.
TEST_F(ChartLayout, AStepThatWouldTakeTheChartBeyondReachIsSaidAndNotTaken)
{
    ASSERT_NE(chart.view, nullptr);
    const int nLargest = 536870912;
    CODModel& model = chart.Model();
    AddRect(model, CRect(400000000, 100, 400000100, 150));
    chart.controller->SizeToComponents(20);
    const int nSteps = chart.UndoCount();
    chart.Command(ID_SCALE_UP);
    ASSERT_EQ(chart.UndoCount(), nSteps + 1) << "500,000,145 is within reach";
    EXPECT_NEAR(model.GetChild(0)->GetBounds().right, 500000125, 64) << "places this far out are kept to 64 units";

    auto repaginateAcross = [&] {
        ModalScript person([&](CWnd& target) {
            target.GetDlgItem(IDC_REPAGINATE_ACROSS)->SendMessage(BM_CLICK);
            target.SendMessage(WM_COMMAND, IDOK);
        });
        chart.Command(ID_REPAGINATE);
    };
    // A box across the last page break before a box that ends some 150 units within reach: the crossing
    // box moves on by most of a page, and the far box with it.
    auto farBoxBeyondABreak = [&] {
        model.RemoveChildren(model.GetChildren());
        const int W = chart.Viewport()->GetPageWidth();
        ASSERT_GT(W, 300);
        const int nBreak = (nLargest - 200 - W) / W * W;
        AddRect(model, CRect(nBreak - W + 40, 100, nBreak + 10, 150));
        AddRect(model, CRect(nLargest - 200, 100, nLargest - 150, 150));
        chart.controller->SizeToComponents(20);
        ASSERT_LE(model.GetBounds().right, nLargest);
    };
    // A tall chart made ten thousand times wider, and so taller, passes the int range.
    auto tallChart = [&] {
        model.RemoveChildren(model.GetChildren());
        AddRect(model, CRect(100, 100, 200, 150));
        AddRect(model, CRect(100, 300000, 200, 300050));
        chart.controller->SizeToComponents(20);
    };
    struct Case {
        const char* name;
        std::function<void()> prepare, step;
    } cases[] = {
        { "Ctrl+Alt+PageUp once more", [] {}, [&] { chart.Command(ID_SCALE_UP); } },
        { "Repaginate across", farBoxBeyondABreak, repaginateAcross },
        { "Resize Drawing to ten thousand times the width", tallChart,
            [&] {
                ModalScript person([&](CWnd& target) { AnswerResize(target, 10000.0f); });
                chart.Command(ID_RESIZE_DRAWING);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const Bytes before = StoredModel(model);
        const int nBefore = chart.UndoCount();
        MessageCapture messages;
        c.step();
        ASSERT_EQ(messages.Texts().size(), 1u);
        const CString told = messages.Texts()[0];
        EXPECT_EQ(told.Find("The chart would reach to "), 0) << told.GetString();
        EXPECT_NE(told.Find(", beyond 536870912, the farthest a chart file holds: it is left as it was."), -1)
            << told.GetString();
        EXPECT_EQ(StoredModel(model), before);
        EXPECT_EQ(chart.UndoCount(), nBefore);
    }
}

namespace {

// A chart whose boxes cross the page breaks: the page width and height of its window, and the boxes.
struct PagedChart {
    int W = 0, H = 0;
    CODComponent* pBeforeBreak = nullptr; // left of the first vertical break
    CODComponent* pCrossing = nullptr; // 50 wide, 10 of them left of the break
    CODComponent* pBeyond = nullptr; // further right
    CODComponent* pWide = nullptr; // wider than a page, across the second break
    CODComponent* pLow = nullptr; // across the first horizontal break
};

PagedChart MakePagedChart(ChartDriver& chart)
{
    PagedChart paged;
    paged.W = chart.Viewport()->GetPageWidth();
    paged.H = chart.Viewport()->GetPageHeight();
    const int W = paged.W, H = paged.H;
    CODModel& model = chart.Model();
    model.SetCanvasSize(CSize(4 * W, 3 * H));
    paged.pBeforeBreak = AddRect(model, CRect(100, 100, 150, 150));
    paged.pCrossing = AddRect(model, CRect(W - 10, 100, W + 40, 150));
    paged.pBeyond = AddRect(model, CRect(W + 200, 100, W + 260, 150));
    paged.pWide = AddRect(model, CRect(2 * W - 60, 300, 3 * W + 100, 350));
    paged.pLow = AddRect(model, CRect(100, H - 30, 150, H + 30));
    return paged;
}

} // namespace

// Across, a box that crosses a break by 10 units moves 12 to the right with everything right of it,
// and a box wider than a page stays; down, the same with the rows; both does the columns first. The
// canvas ends 20 units beyond the chart.
TEST_F(ChartLayout, RepaginateMovesBoxesOffTheBreaksInOneStep)
{
    ASSERT_NE(chart.view, nullptr);
    struct Case {
        const char* name;
        int nButton;
        int dxCrossing, dyLow;
    } cases[] = {
        { "Across", IDC_REPAGINATE_ACROSS, 12, 0 },
        { "Down", IDC_REPAGINATE_DOWN, 0, 32 },
        { "Both", IDC_REPAGINATE_BOTH, 12, 32 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODModel& model = chart.Model();
        model.RemoveChildren(model.GetChildren());
        PagedChart paged = MakePagedChart(chart);
        ASSERT_GT(paged.W, 200);
        ASSERT_GT(paged.H, 200);
        ModalScript person([&](CWnd& target) {
            target.GetDlgItem(c.nButton)->SendMessage(BM_CLICK);
            target.SendMessage(WM_COMMAND, IDOK);
        });
        ExpectOneExactStep([&] { chart.Command(ID_REPAGINATE); });
        // The copies that the step put in the model, in the order the chart was made.
        ASSERT_EQ(model.GetChildCount(), 5);
        auto at = [&](int i) { return model.GetChild(i)->GetBounds(); };
        EXPECT_EQ(at(0).TopLeft(), CPoint(100, 100)) << "before the break";
        EXPECT_EQ(at(1).left, paged.W - 10 + c.dxCrossing) << "off the break";
        EXPECT_EQ(at(2).left, paged.W + 200 + c.dxCrossing) << "keeps its distance";
        EXPECT_EQ(at(3).left, 2 * paged.W - 60 + c.dxCrossing) << "wider than a page: only carried along";
        EXPECT_EQ(at(4).top, paged.H - 30 + c.dyLow);
        CRect united = at(0);
        for (int i = 1; i < 5; ++i)
            united |= at(i);
        EXPECT_EQ(model.GetSize(), CSize(united.right + 20, united.bottom + 20));
    }
}

// A chart whose page settings leave no room on the paper has no page size: Repaginate says so and
// changes nothing, where it would otherwise never end.
TEST_F(ChartLayout, RepaginateWithoutAPageSizeSaysSoAndChangesNothing)
{
    ASSERT_NE(chart.view, nullptr);
    TempFolder folder;
    const std::string path = folder.File("no-room.kl2");
    {
        CODModel& model = chart.Model();
        AddRect(model, CRect(100, 100, 150, 150));
        RECT margins { 100000, 100000, 100000, 100000 };
        model.GetPageSettings().SetMargins(margins);
        ASSERT_TRUE(chart.controller->SaveChartFile(path.c_str()));
    }
    {
        ModalScript person([&](CWnd& target) {
            auto& dialog = dynamic_cast<CFileDialog&>(target);
            dialog.SetResult(path.c_str());
            dialog.EndDialog(IDOK);
        });
        chart.Command(ID_FILE_OPEN);
    }
    CKelView* pView = dynamic_cast<CKelView*>(fixture.frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView, chart.view);
    ASSERT_EQ(pView->GetViewport()->GetPageWidth(), 0);
    CODModel& model = KelFixture::Doc(pView)->GetModel();
    const Bytes before = StoredModel(model);
    MessageCapture messages;
    ModalScript person([&](CWnd& target) { target.SendMessage(WM_COMMAND, IDOK); });
    fixture.frame->SendMessage(WM_COMMAND, ID_REPAGINATE);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].Find("page size"), -1);
    EXPECT_EQ(StoredModel(model), before);
}

// A repaginated chart printed with cut marks: no box straddles a page break, and every page but those
// of the first column and row carries the grey cut lines along its left and top edges.
TEST_F(ChartLayout, RepaginatedChartPrintsWithCutMarksAndNoBoxAcrossAPage)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    PagedChart paged = MakePagedChart(chart);
    ModalScript person([&](CWnd& target) { target.SendMessage(WM_COMMAND, IDOK); });
    chart.Command(ID_REPAGINATE);
    for (int i = 0; i < model.GetChildCount(); ++i) {
        const CRect rc = model.GetChild(i)->GetBounds();
        if (rc.Width() >= paged.W)
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(rc.left / paged.W, (rc.right - 1) / paged.W) << "across a vertical break";
        EXPECT_EQ(rc.top / paged.H, (rc.bottom - 1) / paged.H) << "across a horizontal break";
    }
    TempFolder folder;
    const std::string pdf = folder.File("chart.pdf");
    CPrintInfo::SetPrintToFile(pdf.c_str());
    chart.Viewport()->m_bCutMarks = TRUE;
    chart.Command(ID_FILE_PRINT);
    CPrintInfo::SetPrintToFile(nullptr);
    const int nAcross = (model.GetSize().cx + paged.W - 1) / paged.W;
    ASSERT_GE(nAcross, 2);
    const std::string prefix = folder.File("page");
    ASSERT_EQ(std::system(("pdftoppm -r 48 -png '" + pdf + "' '" + prefix + "'").c_str()), 0);
    auto greyOnLeftEdge = [&](int nPage) {
        char name[16];
        std::snprintf(name, sizeof name, "-%d.png", nPage);
        QImage page(QString::fromStdString(prefix + name));
        if (page.isNull()) {
            std::snprintf(name, sizeof name, "-%02d.png", nPage);
            page.load(QString::fromStdString(prefix + name));
        }
        int nGrey = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width() / 4; ++x) {
                const QRgb rgb = page.pixel(x, y);
                nGrey += std::abs(qRed(rgb) - 128) < 40 && qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb);
            }
        }
        return nGrey;
    };
    EXPECT_EQ(greyOnLeftEdge(1), 0) << "the first page has no cut line";
    EXPECT_GT(greyOnLeftEdge(2), 20) << "the second page's left edge is cut";
}
