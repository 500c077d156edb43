// The status bar: the message pane shows the frame's prompts, indicator panes show their text while
// their command is enabled, and a part split off the message pane holds a progress bar, as the
// progress display of long operations puts it there.
#include "platform/ui/AfxRes.h"
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/bars/CommCtrl.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/platform/ui/app/AppTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class StatusBar : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_fixture.frame, nullptr);
        m_fixture.frame->MoveWindow(0, 0, 800, 600);
        ASSERT_TRUE(m_status.Create(m_fixture.frame));
        const UINT indicators[] = { ID_SEPARATOR, kCmdEnabled, ID_INDICATOR_CAPS };
        ASSERT_TRUE(m_status.SetIndicators(indicators, 3));
        m_fixture.frame->RecalcLayout();
    }
    CString PartText(int part) { return m_status.GetStatusBarCtrl().GetText(part); }

    MdiFixture m_fixture { "KelStatusBar" };
    CStatusBar m_status;
};

TEST_F(StatusBar, PanesShowPromptsAndIndicatorsFollowTheirCommands)
{
    EXPECT_EQ(m_fixture.frame->GetMessageBar(), &m_status);
    QCoreApplication::processEvents();
    EXPECT_EQ(PartText(0), "Ready") << "a new frame's bar starts with the idle text";
    m_fixture.frame->SetMessageText("Building the chart");
    EXPECT_EQ(PartText(0), "Building the chart");
    m_fixture.frame->SetMessageText(kCmdEnabled);
    EXPECT_EQ(PartText(0), "Runs the enabled command") << "a command's prompt, without its tool tip";
    m_fixture.frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(PartText(0), "Ready");

    m_status.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(PartText(1), "Runs the enabled command\nEnabled") << "a handled command: its indicator shows";
    EXPECT_EQ(PartText(2), "") << "caps lock is off: the indicator is blank";
    EXPECT_EQ(m_status.GetPaneText(2), "CAP") << "and keeps its text for later";

    // The message pane stretches; the indicators are as wide as their texts and end at the right edge.
    int rights[3] = {};
    ASSERT_EQ(m_status.GetStatusBarCtrl().GetParts(3, rights), 3);
    EXPECT_GT(rights[0], rights[1] - rights[0]);
    EXPECT_EQ(rights[2], -1);

    const UINT unknown[] = { ID_SEPARATOR, kCmdDisabled };
    EXPECT_FALSE(m_status.SetIndicators(unknown, 2)) << "an indicator without its text";
}

TEST_F(StatusBar, APartSplitOffTheMessagePaneHoldsTheProgressBar)
{
    CStatusBarCtrl& control = m_status.GetStatusBarCtrl();
    int count = control.GetParts(0, nullptr);
    std::vector<int> rights(static_cast<size_t>(count));
    control.GetParts(count, rights.data());
    CRect first;
    ASSERT_TRUE(control.GetRect(0, &first));
    int split = first.left + 150;
    std::vector<int> withBar { split };
    withBar.insert(withBar.end(), rights.begin(), rights.end());
    ASSERT_TRUE(control.SetParts(int(withBar.size()), withBar.data()));
    control.SetText("Building generation 3", 0, 0);

    CRect barArea;
    ASSERT_TRUE(control.GetRect(1, &barArea));
    EXPECT_GE(barArea.left, split);
    EXPECT_EQ(barArea.right, rights[0]);
    EXPECT_EQ(PartText(0), "Building generation 3");
    // The bar is a child of the status bar in that part (the progress control of platform/ui/controls).
    CWnd bar;
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, barArea, &m_status, 1));
    EXPECT_EQ(bar.m_hWnd->widget->geometry(), QRect(barArea.left, barArea.top, barArea.Width(), barArea.Height()));
    m_fixture.frame->SetMessageText("Building generation 4");
    EXPECT_EQ(PartText(0), "Building generation 4") << "the prompt goes to the text part beside the bar";
    bar.DestroyWindow();
    ASSERT_TRUE(control.SetParts(count, rights.data()));
    EXPECT_EQ(control.GetParts(0, nullptr), count) << "the extra part is given back";
}

} // namespace
