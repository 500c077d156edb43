// Example charts in their windows, looked at as a person looks at them: Zoom to Fit shows the whole
// chart whatever the window's size, the print preview changes nothing in the chart, and a person box
// offers no handle for the height it keeps.
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/CView.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr UINT kZoomToFit = 44560;

class ExampleChart : public testing::Test {
protected:
    void TearDown() override { CWinApp::SetHiddenRun(TRUE); }

    // The example command file's chart, shown in its window, writing no files.
    CKelView* Open(const char* example) { return OpenExampleChart(fixture, folder, example); }
    void Command(UINT nId) { fixture.frame->SendMessage(WM_COMMAND, nId); }

    KelFixture fixture { "KelExampleChart" };
    TempFolder folder;
};

// The union of the chart's components, and its whole canvas, lie within what the window shows after
// Zoom to Fit, rulers shown, for windows wide and narrow, tall and flat (down to where the chart needs
// the smallest zoom): there is nothing left to scroll, and a wheel notch moves nothing.
TEST_F(ExampleChart, ZoomToFitShowsTheWholeChartAtAnyWindowSize)
{
    for (const char* example : { "ancestor", "family", "waterfall" }) {
        CKelView* pView = Open(example);
        ASSERT_NE(pView, nullptr);
        Command(ID_VIEW_RULERS);
        CODModel& model = KelFixture::Doc(pView)->GetModel();
        CRect chart;
        for (int i = 0; i < model.GetChildCount(); ++i)
            chart = i == 0 ? model.GetChild(i)->GetBounds() : (chart | model.GetChild(i)->GetBounds());
        const CSize sizes[] = { CSize(1000, 800), CSize(1250, 950), CSize(1050, 700), CSize(700, 1050),
            CSize(1200, 200), CSize(200, 1000), CSize(457, 389), CSize(150, 150) };
        for (const CSize& size : sizes) {
            SCOPED_TRACE(testing::Message() << example << " in " << size.cx << " x " << size.cy);
            pView->GetParentFrame()->MoveWindow(0, 0, size.cx, size.cy);
            QCoreApplication::processEvents();
            Command(kZoomToFit);
            QCoreApplication::processEvents();
            const CRect shown = pView->GetViewport()->GetLogBounds();
            EXPECT_TRUE(shown.left <= chart.left && shown.top <= chart.top && shown.right >= chart.right
                && shown.bottom >= chart.bottom)
                << "shown " << shown.left << "," << shown.top << " - " << shown.right << "," << shown.bottom
                << ", the chart " << chart.left << "," << chart.top << " - " << chart.right << "," << chart.bottom;
            const CRect canvas(model.GetOrigin(), model.GetSize());
            EXPECT_TRUE(shown.left <= canvas.left && shown.top <= canvas.top && shown.right >= canvas.right
                && shown.bottom >= canvas.bottom)
                << "shown " << shown.left << "," << shown.top << " - " << shown.right << "," << shown.bottom
                << ", the canvas " << canvas.left << "," << canvas.top << " - " << canvas.right << "," << canvas.bottom;
            QWidget* pWindow = pView->m_hWnd->widget;
            SendWheel(pWindow, pWindow->rect().center(), QPoint(0, -120));
            QCoreApplication::processEvents();
            EXPECT_EQ(pView->GetViewport()->GetLogBounds(), shown) << "a wheel notch scrolled the fitted chart";
        }
    }
}

// A print preview of a chart opened from its file leaves the chart as it was: closing the program
// afterwards asks nothing.
TEST_F(ExampleChart, APrintPreviewLeavesAChartFromItsFileUnmodified)
{
    CKelView* pBuilt = Open("ancestor");
    ASSERT_NE(pBuilt, nullptr);
    const std::string path = folder.File("ancestor.kl2");
    ASSERT_TRUE(KelFixture::Controller(pBuilt)->SaveChartFile(path.c_str()));
    {
        ModalScript person([&](CWnd& target) {
            auto& dialog = dynamic_cast<CFileDialog&>(target);
            dialog.SetResult(path.c_str());
            dialog.EndDialog(IDOK);
        });
        Command(ID_FILE_OPEN);
    }
    auto* pView = dynamic_cast<CKelView*>(fixture.frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView, pBuilt);
    CKelDoc* pDoc = KelFixture::Doc(pView);
    ASSERT_FALSE(pDoc->IsModified());
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_FALSE(pDoc->IsModified());
}

// The middle handles of a person box's top and bottom edges would change nothing: none is drawn or
// offered there, so a press there is a press on the box; the corners and sides still resize it.
TEST_F(ExampleChart, APersonBoxOffersNoHandleForTheHeightItKeeps)
{
    CKelView* pView = Open("ancestor");
    ASSERT_NE(pView, nullptr);
    CODModel& model = KelFixture::Doc(pView)->GetModel();
    CIndiBox* pBox = nullptr;
    for (int i = 0; !pBox && i < model.GetChildCount(); ++i)
        pBox = dynamic_cast<CIndiBox*>(model.GetChild(i));
    ASSERT_NE(pBox, nullptr);
    CKelViewport* pViewport = pView->GetViewport();
    KelFixture::Controller(pView)->AddToSelection(pBox);
    const CRect rc = pBox->GetBounds();
    struct Row {
        int nHandle;
        bool bOffered;
    } const rows[] = { { 0, true }, { 1, false }, { 3, true }, { 4, true }, { 5, false }, { 7, true } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nHandle);
        const CPoint at = GetHandlePoint(rc, row.nHandle);
        int nIndex = -1;
        EXPECT_EQ(pViewport->HitTestVertex(at.x, at.y, nIndex) == pBox && nIndex == row.nHandle, row.bOffered);
    }
}

} // namespace
