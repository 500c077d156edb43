// Each dialog and sheet that a chart window opens holds the program's windows while it is open, also
// when it was opened while no window was active (the program behind another one): the chart under it
// takes no click and no key until the dialog is closed. Once it is closed, the chart that was in front
// stays in front.
#include "charts/boxes/CIndiBox.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The dialog shown over the main window: a visible top-level window of the program other than it.
HWND ShownDialog(CMainFrame* frame)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        HWND hwnd = WindowFromWidget(widget);
        if (hwnd && hwnd != frame->m_hWnd && widget->isVisible())
            return hwnd;
    }
    return nullptr;
}

TEST(ChartDialogs, HoldTheChartWindowWhileOpenEvenWhenNoWindowWasActive)
{
    KelFixture fixture("KelChartDialogsModal");
    ChartDriver chart(fixture);
    ASSERT_NE(chart.view, nullptr);
    CODComponent* pBox = AddPersonBox(chart.Model(), CPoint(100, 100), 1, "Box");
    const struct Row {
        const char* name;
        UINT nId;
    } rows[] = {
        { "Properties", ID_PROPERTIES },
        { "Default Properties", ID_OD_DEFAULT_PROPERTIES },
        { "Detail Properties", ID_DETAIL_PROPERTIES },
        { "Components", ID_OD_COMPONENTS },
        { "Zoom Custom", ID_OD_ZOOM_CUSTOM },
        { "Grid Properties", ID_OD_GRID_PROPERTIES },
        { "Diagram Measurements", ID_OD_MEASUREMENTS },
        { "Chart Properties", ID_CHART_PROPERTIES },
        { "Resize Drawing", ID_RESIZE_DRAWING },
        { "Repaginate", ID_REPAGINATE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        chart.controller->ClearSelection();
        chart.controller->AddToSelection(pBox);
        QApplication::setActiveWindow(nullptr);
        bool bShown = false;
        bool bFrameEnabledMeanwhile = true;
        std::vector<CODComponent*> selectionMeanwhile;
        QTimer::singleShot(0, [&] {
            HWND dialog = ShownDialog(fixture.frame);
            bShown = dialog != nullptr;
            if (!dialog)
                return;
            bFrameEnabledMeanwhile = fixture.frame->IsWindowEnabled();
            chart.Click(chart.At(600, 600)); // on the empty canvas: would clear the selection
            chart.Key(Qt::Key_Delete); // would delete the box
            selectionMeanwhile = chart.Selection();
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        CMessageBoxSink::SetUnattended(false);
        chart.Command(row.nId);
        CMessageBoxSink::SetUnattended(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(bShown);
        EXPECT_FALSE(bFrameEnabledMeanwhile);
        EXPECT_EQ(selectionMeanwhile, std::vector<CODComponent*> { pBox }) << "the click did not reach the chart";
        EXPECT_EQ(chart.Model().GetChildren()->GetCount(), 1) << "nor the key";
        EXPECT_TRUE(fixture.frame->IsWindowEnabled()) << "the windows take input again once it is closed";
    }
}

// After a dialog is closed, the program comes to the front again with the chart that was in front: the
// first click on a tool-bar button works on that chart, not on the first chart window the program has.
TEST(ChartDialogs, LeaveTheChartInFrontWhereItWas)
{
    KelFixture fixture("KelChartDialogsFront");
    ShownMainFrame shown(fixture);
    CKelView* pFirst = fixture.NewChart();
    CKelView* pSecond = fixture.NewChart();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    CODComponent* pBox = AddPersonBox(KelFixture::Doc(pSecond)->GetModel(), CPoint(100, 100), 1, "Box");
    QWidget* pMain = fixture.frame->m_hWnd->widget;
    CToolBar* pZoomBar = fixture.frame->GetToolBar(1);
    CRect rcZoom;
    pZoomBar->GetItemRect(pZoomBar->CommandToIndex(ID_OD_ZOOM), &rcZoom);
    const struct Row {
        const char* name;
        UINT nCommand;
        UINT nButton;
    } rows[] = { { "Help > About > OK", ID_APP_ABOUT, IDOK }, { "Properties > Cancel", ID_PROPERTIES, IDCANCEL } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (CKelView* pView : { pFirst, pSecond })
            KelFixture::Controller(pView)->SendMessage(WM_COMMAND, ID_OD_SELECT);
        KelFixture::Controller(pSecond)->ClearSelection();
        KelFixture::Controller(pSecond)->AddToSelection(pBox);
        QApplication::setActiveWindow(pMain);
        pSecond->SetFocus();
        QTimer::singleShot(0, [&] {
            if (HWND dialog = ShownDialog(fixture.frame))
                ::SendMessage(dialog, WM_COMMAND, row.nButton, 0);
        });
        CMessageBoxSink::SetUnattended(false);
        fixture.frame->SendMessage(WM_COMMAND, row.nCommand);
        CMessageBoxSink::SetUnattended(true);
        // The window system gives the program the front again.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(pMain);
        QCoreApplication::processEvents();
        QWidget* pBar = pZoomBar->m_hWnd->widget;
        const QPoint at(rcZoom.CenterPoint().x, rcZoom.CenterPoint().y);
        QWidget* pButton = pBar->childAt(at);
        ASSERT_NE(pButton, nullptr);
        SendMouse(pButton, QEvent::MouseButtonPress, pButton->mapFrom(pBar, at), Qt::LeftButton, Qt::LeftButton);
        SendMouse(pButton, QEvent::MouseButtonRelease, pButton->mapFrom(pBar, at), Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(static_cast<CFrameWnd*>(fixture.frame->MDIGetActive()), pSecond->GetParentFrame());
        EXPECT_EQ(KelFixture::Controller(pSecond)->GetState(), CODController::kZoomReady);
        EXPECT_EQ(KelFixture::Controller(pFirst)->GetState(), CODController::kSelectReady);
    }
}

} // namespace
