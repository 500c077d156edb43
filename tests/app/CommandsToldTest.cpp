// Every command a person can reach is named and told: each item of every menu of the main window and
// of a chart window, of the chart's context menu, and each button of every tool bar shows a prompt in
// the status bar while it is pointed at, and each button a tool tip; each submenu of the menu
// resources shows in the Qt menu bar with all its items.
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/bars/BarWindowClasses.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char kIdle[] = "For Help, press F1";

class CommandsTold : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_fixture.frame, nullptr); }

    std::string StatusText() { return m_fixture.frame->GetStatusBar()->GetPaneText(0).Str(); }

    // What the status bar shows while the action is pointed at: a prompt of its own, never a number.
    void ExpectPrompt(QAction* action, const std::string& where)
    {
        m_fixture.frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        action->hover();
        const std::string prompt = StatusText();
        EXPECT_FALSE(prompt.empty()) << where;
        EXPECT_NE(prompt.rfind('#', 0), 0u) << where << ": " << prompt;
        EXPECT_NE(prompt, kIdle) << where;
    }

    // The Qt popup against the menu resource it shows, item by item, after the frame prepared it as
    // when it opens; every command is told.
    void WalkPopup(QMenu* shown, CMenu* resource, const std::string& where)
    {
        emit shown->aboutToShow();
        const QList<QAction*> actions = shown->actions();
        ASSERT_EQ(actions.size(), resource->GetMenuItemCount()) << where << ": every item shows";
        for (int i = 0; i < resource->GetMenuItemCount(); ++i) {
            CString text;
            resource->GetMenuString(UINT(i), text, MF_BYPOSITION);
            const std::string item = where + " > " + (text.IsEmpty() ? std::string("-") : text.Str());
            QAction* action = actions[i];
            if (CMenu* sub = resource->GetSubMenu(i)) {
                ASSERT_NE(action->menu(), nullptr) << item << " shows as a submenu";
                EXPECT_EQ(action->text().toStdString(), text.Str()) << item;
                WalkPopup(action->menu(), sub, item);
            } else if (resource->GetMenuItemID(i) == 0) {
                EXPECT_TRUE(action->isSeparator()) << item;
            } else {
                EXPECT_EQ(action->text().toStdString(), text.Str()) << item;
                ExpectPrompt(action, item);
            }
        }
        emit shown->aboutToHide();
        EXPECT_EQ(StatusText(), kIdle) << where << ": the idle text once the menu closes";
    }

    void WalkMenuBar(const std::string& where)
    {
        CMenu* resource = CMenu::FromHandle(::GetMenu(m_fixture.frame->m_hWnd));
        ASSERT_NE(resource, nullptr);
        const QList<QAction*> top = m_fixture.frame->GetMainWindowWidget()->menuBar()->actions();
        ASSERT_EQ(top.size(), resource->GetMenuItemCount()) << where;
        for (int i = 0; i < resource->GetMenuItemCount(); ++i) {
            CMenu* sub = resource->GetSubMenu(i);
            ASSERT_TRUE(sub && top[i]->menu()) << where << " menu " << i;
            WalkPopup(top[i]->menu(), sub, where + " " + top[i]->text().toStdString());
        }
    }

    // The context menu as the chart shows it on a right click, walked while it is open.
    void WalkContextMenu(ChartDriver& chart, const std::string& where)
    {
        int walked = 0;
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr) << where;
            std::function<void(QMenu*, const std::string&)> walk = [&](QMenu* menu, const std::string& path) {
                for (QAction* action : menu->actions()) {
                    const std::string item = path + " > " + action->text().toStdString();
                    if (action->menu()) {
                        emit action->menu()->aboutToShow();
                        walk(action->menu(), item);
                    } else if (!action->isSeparator()) {
                        ExpectPrompt(action, item);
                        ++walked;
                    }
                }
            };
            walk(popup, where);
            popup->close();
        });
        const CPoint screen = [&] {
            CPoint at(10, 10);
            chart.view->ClientToScreen(&at);
            return at;
        }();
        chart.view->SendMessage(WM_CONTEXTMENU, WPARAM(chart.view->m_hWnd), MAKELPARAM(screen.x, screen.y));
        EXPECT_GT(walked, 5) << where;
    }

    KelFixture m_fixture { "KelCommandsTold" };
};

TEST_F(CommandsTold, EveryMenuItemOfBothWindowsShowsWithItsPrompt)
{
    WalkMenuBar("main window");
    ChartDriver chart(m_fixture);
    ASSERT_NE(chart.view, nullptr);
    WalkMenuBar("chart window");
    WalkContextMenu(chart, "context menu, nothing selected");
    CODComponent* pBox = AddPersonBox(chart.Model(), CPoint(100, 100), 1, "Box");
    chart.controller->AddToSelection(pBox);
    WalkContextMenu(chart, "context menu of a person box");
}

TEST_F(CommandsTold, EveryToolBarButtonHasATipAndAPrompt)
{
    ChartDriver chart(m_fixture);
    ASSERT_NE(chart.view, nullptr);
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
        CToolBar* bar = m_fixture.frame->GetToolBar(i);
        CString title;
        bar->GetWindowText(title);
        QToolBar* widget = ToolBarWidget(bar->m_hWnd);
        ASSERT_NE(widget, nullptr);
        const QList<QAction*> actions = widget->actions();
        ASSERT_EQ(actions.size(), bar->GetCount()) << title.Str();
        for (int n = 0; n < bar->GetCount(); ++n) {
            if (bar->GetItemID(n) == ID_SEPARATOR)
                continue;
            const std::string where = title.Str() + " button " + std::to_string(bar->GetItemID(n));
            const std::string tip = actions[n]->toolTip().toStdString();
            EXPECT_FALSE(tip.empty()) << where;
            EXPECT_NE(tip.rfind('#', 0), 0u) << where << ": " << tip;
            ExpectPrompt(actions[n], where);
        }
    }
}

// Edit Vertices is in the Edit menu: chosen on a selected closed shape it offers the shape's vertices
// as handles, so that a dragged corner moves alone; chosen again, the corners resize the whole shape.
TEST_F(CommandsTold, EditVerticesFromTheMenuTogglesAClosedShapesVertexHandles)
{
    ChartDriver chart(m_fixture);
    ASSERT_NE(chart.view, nullptr);
    auto* pShape = new CODPolygonComponent;
    CODPointArray points;
    for (CPoint point : { CPoint(200, 200), CPoint(300, 200), CPoint(300, 260), CPoint(200, 260) })
        points.Add(point);
    ASSERT_TRUE(pShape->CreateFromArray(points));
    chart.Model().AppendChild(pShape);
    chart.Click(chart.At(250, 230));
    ASSERT_EQ(chart.Selection(), std::vector<CODComponent*> { pShape });

    QMenu* edit = nullptr;
    for (QAction* action : m_fixture.frame->GetMainWindowWidget()->menuBar()->actions())
        if (action->text() == "&Edit")
            edit = action->menu();
    ASSERT_NE(edit, nullptr);
    auto item = [&] {
        emit edit->aboutToShow();
        for (QAction* action : edit->actions())
            if (action->text() == "Edit &Vertices")
                return action;
        return static_cast<QAction*>(nullptr);
    };
    auto vertices = [&] {
        std::vector<CPoint> result;
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
            result.push_back(pShape->GetVertex(i));
        return result;
    };
    auto choose = [&] {
        item()->trigger();
        QCoreApplication::processEvents(); // the menu posts its command
    };
    ASSERT_NE(item(), nullptr) << "Edit Vertices is in the Edit menu";
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_FALSE(item()->isChecked());

    choose();
    EXPECT_TRUE(item()->isChecked());
    chart.Drag({ chart.At(300, 260), chart.At(310, 270), chart.At(340, 290) });
    EXPECT_EQ(vertices(), (std::vector<CPoint> { { 200, 200 }, { 300, 200 }, { 340, 290 }, { 200, 260 } }))
        << "the corner moved alone";

    choose();
    EXPECT_FALSE(item()->isChecked());
    chart.Drag({ chart.At(340, 290), chart.At(350, 300), chart.At(480, 380) });
    EXPECT_NE(vertices()[1], CPoint(300, 200)) << "the shape was resized: its other corners moved with it";
}

} // namespace
