// Each dialog and sheet that a chart window opens holds the program's windows while it is open, also
// when it was opened while no window was active (the program behind another one): the chart under it
// takes no click and no key until the dialog is closed.
#include "charts/boxes/CIndiBox.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"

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

} // namespace
