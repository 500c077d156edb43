// Two charts in their windows arranged from the Window menu, clicked as a person clicks it: after
// Cascade, whether the windows were maximized or tiled, the windows overlap, one a little below and
// right of the other, each of a useful size, and each brought to the front from the menu shows its
// chart. More charts than one stack of windows holds lie in several stacks, no window over another.
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/frames/FrameWindowClasses.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ChartWindowsArranged : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* example : { "ancestor", "descendant" }) {
            views.push_back(OpenExampleChart(fixture, folder, example));
            ASSERT_NE(views.back(), nullptr);
        }
    }
    void TearDown() override { CWinApp::SetHiddenRun(TRUE); }

    QMainWindow* Main() const { return fixture.frame->GetMainWindowWidget(); }
    QMdiArea* Area() const { return MdiArea(fixture.frame->m_hWndMDIClient); }
    static QMdiSubWindow* WindowOf(CKelView* pView) { return MdiSubWindow(pView->GetParentFrame()->m_hWnd); }
    void ClickOnMain(QPoint at)
    {
        QTest::mouseClick(Main()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // The menu opened by a click on its title, then the item that ends with the text clicked.
    void MenuItem(const QString& menu, const QString& item)
    {
        QMenuBar* bar = Main()->menuBar();
        for (QAction* title : bar->actions()) {
            if (title->text() == menu)
                ClickOnMain(bar->mapTo(Main(), bar->actionGeometry(title).center()));
        }
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << "the menu opened";
        for (QAction* action : popup->actions()) {
            if (action->text().endsWith(item)) {
                QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(action).center());
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no item " << item.toStdString();
    }
    // The box nearest the chart's top left corner (its title), in window points of its view.
    static QRect TopLeftBox(CKelView* pView)
    {
        CODModel& model = KelFixture::Doc(pView)->GetModel();
        CRect rc;
        for (int i = 0; i < model.GetChildCount(); ++i) {
            auto* pBox = dynamic_cast<CIndiBox*>(model.GetChild(i));
            const CRect box = pBox ? pBox->GetBounds() : CRect();
            if (pBox && (rc.IsRectNull() || box.left + box.top < rc.left + rc.top))
                rc = box;
        }
        pView->GetViewport()->LPtoDPPoints(reinterpret_cast<CPoint*>(&rc), 2);
        return QRect(QPoint(rc.left, rc.top), QPoint(rc.right, rc.bottom)).normalized();
    }
    // Something drawn there: more than one colour.
    static bool Drawn(const QImage& image, const QRect& rc)
    {
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            for (int x = rc.left(); x <= rc.right(); ++x) {
                if (image.pixel(x, y) != image.pixel(rc.topLeft()))
                    return true;
            }
        }
        return false;
    }

    KelFixture fixture { "KelChartWindowsArranged" };
    TempFolder folder;
    std::vector<CKelView*> views;
};

TEST_F(ChartWindowsArranged, CascadeGivesEachChartAWindowThatShowsIt)
{
    struct Start {
        const char* name;
        std::function<void()> arrange;
    } const starts[] = {
        { "maximized", [] {} },
        { "tiled", [&] { MenuItem("&Window", "&Tile"); } },
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        for (CKelView* pView : views)
            fixture.frame->MDIMaximize(pView->GetParentFrame());
        start.arrange();
        MenuItem("&Window", "&Cascade");

        const QSize room = Area()->viewport()->size();
        const QRect back = WindowOf(views[0])->geometry(), front = WindowOf(views[1])->geometry();
        const QPoint step = front.topLeft() - back.topLeft();
        EXPECT_TRUE(step.x() > 0 && step.x() == step.y()) << "one below and right of the other";
        for (CKelView* pView : views) {
            QMdiSubWindow* pWindow = WindowOf(pView);
            SCOPED_TRACE(pWindow->windowTitle().toStdString());
            EXPECT_FALSE(pWindow->isMaximized());
            EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(pWindow->geometry())) << "wholly in the frame";
            EXPECT_GE(pWindow->width(), room.width() / 2);
            EXPECT_GE(pWindow->height(), room.height() / 2);

            // Brought to the front from the Window menu, it shows its chart from the top left corner, as the
            // view draws it, uncovered.
            MenuItem("&Window", " " + pWindow->windowTitle());
            ASSERT_EQ(Area()->activeSubWindow(), pWindow);
            // The chart's part of the window, between its rulers and scroll bars.
            const CRect rcChart = pView->GetViewport()->GetBounds();
            const QRect client(rcChart.left, rcChart.top, rcChart.Width(), rcChart.Height());
            EXPECT_GE(client.width(), pWindow->width() / 2);
            EXPECT_GE(client.height(), pWindow->height() / 2);
            const QRect box = TopLeftBox(pView);
            EXPECT_TRUE(client.contains(box)) << "the chart's title box lies in the window";
            pView->UpdateWindow();
            QWidget* pShown = pView->m_hWnd->widget.data();
            const QImage seen
                = Main()->grab().toImage().copy(QRect(pShown->mapTo(Main(), client.topLeft()), client.size()));
            const QImage drawn = pView->m_hWnd->image.copy(client).convertToFormat(seen.format());
            EXPECT_TRUE(seen == drawn) << "nothing covers the chart: " << ImageDifference(seen, drawn);
            EXPECT_TRUE(Drawn(seen, box.translated(-client.topLeft()))) << "the box is drawn";
        }
    }
}

// In a main window too small for one stack of all its charts' windows, Cascade puts the later windows
// in further stacks: no window lies exactly over another, each shows the right end of its title bar
// (its buttons) beside the windows in front of it, and all lie in the frame.
TEST_F(ChartWindowsArranged, CascadeOfMoreChartsThanOneStackHoldsHidesNoWindow)
{
    fixture.frame->MoveWindow(0, 0, 640, 420);
    MenuItem("&Window", "&Cascade");
    const QSize room = Area()->viewport()->size();
    const int nStep = WindowOf(views[1])->y() - WindowOf(views[0])->y();
    ASSERT_GT(nStep, 0);
    // One more than a stack holds: a stack takes at most half the room's height in title bars.
    ASSERT_LT(room.height(), room.width());
    while (int(Area()->subWindowList().size()) <= room.height() / 2 / nStep + 1)
        ASSERT_NE(fixture.NewChart(), nullptr);
    MenuItem("&Window", "&Cascade");

    const QList<QMdiSubWindow*> windows = Area()->subWindowList(QMdiArea::StackingOrder);
    for (int i = 0; i < windows.size(); ++i) {
        const QRect at = windows[i]->geometry();
        SCOPED_TRACE(testing::Message() << "window " << i << " of " << windows.size() << " at " << at.x() << ","
                                        << at.y() << ", " << at.width() << " x " << at.height());
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(at)) << "wholly in the frame";
        EXPECT_GE(at.width(), room.width() / 2);
        EXPECT_GE(at.height(), room.height() / 2);
        const QPoint titleBarEnd(at.right() - 2, at.top() + 2);
        for (int j = i + 1; j < windows.size(); ++j) {
            EXPECT_NE(windows[j]->geometry(), at) << "window " << j << " lies exactly over it";
            EXPECT_FALSE(windows[j]->geometry().contains(titleBarEnd)) << "window " << j << " covers its title bar";
        }
    }
}

} // namespace
