// Settings kept across runs: the chart window's display switches and the main frame's bars.
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

TEST(Settings, ViewportSwitchesStartWithDefaultsAndPersist)
{
    {
        KelFixture fixture("KelSwitchTest");
        CKelView* pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        CKelViewport* pViewport = pView->GetViewport();
        EXPECT_TRUE(pViewport->m_bGridVisible);
        EXPECT_TRUE(pViewport->m_bPagesVisible);
        EXPECT_TRUE(pViewport->m_bCutMarks);
        EXPECT_FALSE(pViewport->m_bSnapToGrid);
        EXPECT_FALSE(pViewport->m_bAngleSnap);
        EXPECT_FALSE(pViewport->IsRulerVisible(CKelViewport::kHorizontal));
        EXPECT_EQ(pViewport->m_nMinZoom, 10);
        EXPECT_EQ(pViewport->m_nMaxZoom, 1000);
        pViewport->m_bGridVisible = FALSE;
        pViewport->m_bCutMarks = FALSE;
        pViewport->ShowRuler(CKelViewport::kHorizontal, TRUE);
    } // the window closes with the program: its switches are written
    KelFixture fixture("KelSwitchTest");
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(pView->GetViewport()->m_bGridVisible);
    EXPECT_FALSE(pView->GetViewport()->m_bCutMarks);
    EXPECT_TRUE(pView->GetViewport()->IsRulerVisible(CKelViewport::kVertical));
    EXPECT_EQ(fixture.app.GetProfileInt("Switch", "RulersVisible", 0), 1u);
}

TEST(Settings, AllOffIsStoredWhenTheMainFrameCloses)
{
    KelFixture fixture("KelBarsTest");
    ASSERT_NE(fixture.frame, nullptr);
    fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_ALL_OFF, 0);
    EXPECT_TRUE(fixture.frame->IsAllOff());
    EXPECT_FALSE(fixture.frame->GetToolBar(0)->IsWindowVisible());

    fixture.app.SetRunningCommandFile(TRUE);
    fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_ALL_ON, 0);
    EXPECT_TRUE(fixture.frame->IsAllOff()) << "commands are ignored while a command file runs";
    fixture.frame->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(fixture.frame->GetSafeHwnd()) << "and closing is refused";
    fixture.app.SetRunningCommandFile(FALSE);

    fixture.frame->SendMessage(WM_CLOSE, 0, 0);
    fixture.frame = nullptr;
    EXPECT_EQ(fixture.app.GetProfileInt("ToolBar", "AllOff", 0), 1u);
    for (const char* value : { "ToolBarVisible", "ZoomBarVisible", "CanvasBarVisible", "StatusBarVisible" }) {
        SCOPED_TRACE(value);
        EXPECT_EQ(fixture.app.GetProfileInt("ToolBar", value, 1), 0u);
    }
}
