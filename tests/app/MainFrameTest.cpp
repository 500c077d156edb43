// The main frame as a person sees it: with a chart window open, the menu bar is the chart's menu.
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The main frame really shown, as the program's start shows it (the fixture's frame is hidden).
class ShownMainFrame {
public:
    explicit ShownMainFrame(KelFixture& fixture)
    {
        CWinApp::SetHiddenRun(FALSE);
        fixture.frame->ShowWindow(SW_SHOW);
        QCoreApplication::processEvents();
    }
    ~ShownMainFrame() { CWinApp::SetHiddenRun(TRUE); }
    ShownMainFrame(const ShownMainFrame&) = delete;
    ShownMainFrame& operator=(const ShownMainFrame&) = delete;
};

// Sends the menu command while the file dialog it opens answers with the file.
void CommandThroughFileDialog(CMainFrame* frame, UINT nID, const std::string& path)
{
    ModalScript person([&](CWnd& target) {
        auto& dialog = dynamic_cast<CFileDialog&>(target);
        dialog.SetResult(path.c_str());
        dialog.EndDialog(IDOK);
    });
    frame->SendMessage(WM_COMMAND, nID);
}

} // namespace

// A chart window's frame is made visible while it is created, and a shown main frame activates it
// then: each way of opening a chart must leave the chart's menu on the bar, also once the events that
// follow (activation after the dialog closed) have run.
TEST(MainFrame, AChartWindowInAShownFrameBringsTheChartMenu)
{
    TempFolder folder;
    KelFixture fixture("KelMainFrameMenu");
    ASSERT_NE(fixture.frame, nullptr);
    std::string commandFile = folder.Write("run.ini", "[CHART]\nTYPE=\nHideWindows=FALSE\n");
    std::string chartFile = folder.File("saved.kl2");
    {
        CKelView* pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        ASSERT_TRUE(KelFixture::Controller(pView)->SaveChartFile(chartFile.c_str()));
        fixture.app.CloseAllDocuments(FALSE);
    }
    HMENU ownMenu = ::GetMenu(fixture.frame->m_hWnd);
    POSITION pos = fixture.app.GetFirstDocTemplatePosition();
    auto* pTemplate = static_cast<CMultiDocTemplate*>(fixture.app.GetNextDocTemplate(pos));
    ShownMainFrame shown(fixture);

    struct Case {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        { "File New", [&] { fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW); } },
        { "Run Command File", [&] { CommandThroughFileDialog(fixture.frame, ID_FILE_RUN_COMMAND, commandFile); } },
        { "File Open", [&] { CommandThroughFileDialog(fixture.frame, ID_FILE_OPEN, chartFile); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.app.CloseAllDocuments(FALSE);
        ASSERT_EQ(::GetMenu(fixture.frame->m_hWnd), ownMenu);
        c.open();
        QCoreApplication::processEvents();
        ASSERT_NE(fixture.frame->MDIGetActive(), nullptr);
        EXPECT_EQ(::GetMenu(fixture.frame->m_hWnd), pTemplate->m_hMenuShared);
    }
}

// F1 and Help Topics open the help file; Shift+F1 makes the next command show its help instead of
// running, and Escape leaves that mode; F6 and Shift+F6 go to the next and the previous chart window.
// The program ships no help file, so each help request says that help could not be started.
TEST(MainFrame, HelpAndPaneKeysDoWhatTheFrameworkDoes)
{
    KelFixture fixture("KelHelpKeys");
    ChartDriver chart(fixture);
    ASSERT_NE(chart.view, nullptr);
    CKelView* pSecond = fixture.NewChart();
    ASSERT_NE(pSecond, nullptr);
    const CString failed("Failed to launch help.");
    struct Case {
        const char* name;
        std::function<void()> ask;
    } helpRequests[] = {
        { "F1", [&] { chart.Key(Qt::Key_F1); } },
        { "Help Topics", [&] { chart.Command(ID_HELP_FINDER); } },
    };
    for (const Case& c : helpRequests) {
        SCOPED_TRACE(c.name);
        MessageCapture messages;
        c.ask();
        EXPECT_EQ(messages.Texts(), std::vector<CString> { failed });
    }

    CKelViewport* pViewport = pSecond->GetViewport();
    const BOOL bRulers = pViewport->IsRulerVisible(CKelViewport::kHorizontal);
    {
        MessageCapture messages;
        chart.Key(Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_TRUE(CFrameWnd::IsInHelpMode());
        fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_RULERS);
        EXPECT_FALSE(CFrameWnd::IsInHelpMode());
        EXPECT_EQ(pViewport->IsRulerVisible(CKelViewport::kHorizontal), bRulers) << "the command did not run";
        EXPECT_EQ(messages.Texts(), std::vector<CString> { failed }) << "its help was asked for";
    }
    {
        MessageCapture messages;
        chart.Key(Qt::Key_F1, Qt::ShiftModifier);
        chart.Key(Qt::Key_Escape);
        EXPECT_FALSE(CFrameWnd::IsInHelpMode());
        fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_RULERS);
        EXPECT_NE(pViewport->IsRulerVisible(CKelViewport::kHorizontal), bRulers) << "commands run again";
        EXPECT_TRUE(messages.Texts().empty());
    }

    auto activeView = [&] { return fixture.frame->MDIGetActive()->GetActiveView(); };
    ASSERT_EQ(activeView(), pSecond);
    QWidget* pWidget = pSecond->m_hWnd->widget.data();
    SendKey(pWidget, QEvent::KeyPress, Qt::Key_F6);
    SendKey(pWidget, QEvent::KeyRelease, Qt::Key_F6);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeView(), chart.view);
    chart.Key(Qt::Key_F6, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeView(), pSecond);
}
