// The main frame as a person sees it: with a chart window open, the menu bar is the chart's menu.
#include "tests/app/AppTestSupport.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/frames/MenuBar.h"

#include <gtest/gtest.h>

TEST(MainFrame, AChartWindowInAShownFrameBringsTheChartMenu)
{
    KelFixture fixture("KelMainFrameMenu");
    ASSERT_NE(fixture.frame, nullptr);
    HMENU ownMenu = ::GetMenu(fixture.frame->m_hWnd);
    fixture.frame->ShowWindow(SW_SHOW);
    ASSERT_NE(fixture.NewChart(), nullptr);
    POSITION pos = fixture.app.GetFirstDocTemplatePosition();
    auto* pTemplate = static_cast<CMultiDocTemplate*>(fixture.app.GetNextDocTemplate(pos));
    ASSERT_NE(pTemplate->m_hMenuShared, nullptr);
    EXPECT_NE(::GetMenu(fixture.frame->m_hWnd), ownMenu);
    EXPECT_EQ(::GetMenu(fixture.frame->m_hWnd), pTemplate->m_hMenuShared);
}
