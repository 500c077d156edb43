// The rulers of the chart window: their place in the margins, their thickness at every zoom, and the
// not-xor marks that follow the mouse and a tracked selection and erase themselves exactly.
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/edit/CODController.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/CRecordingDC.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {

// A tracker whose outlines are not drawn and whose bounds move with it.
class CMovingTracker : public CODComponentSetTracker {
public:
    CRect m_rcBounds { 100, 100, 160, 140 };
    void Move(CDC*, int dx, int dy) override { m_rcBounds.OffsetRect(dx, dy); }
    void Rotate(CDC*, int, const CSize&) override { }
    void Scale(CDC*, float, float, int) override { }
    int MoveVertex(CDC*, int, int, int) override { return 3; }
    void Draw(CDC*) override { }
    CRect GetBounds() override { return m_rcBounds; }
};

class Rulers : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Open(std::make_unique<CTestViewportStack>()));
        m_pStack = static_cast<CTestViewportStack*>(m_window.Viewport());
    }
    // The rulers and the corner as they are on the screen now.
    QImage RulerStrips() const { return m_window.Image().copy(0, 0, 400, 40); }

    ViewportWindow m_window;
    CTestViewportStack* m_pStack = nullptr;
};

TEST_F(Rulers, TheRulersTakeTheTopAndLeftMarginsAndHidingOneGivesItsRoomToTheDrawing)
{
    CRect margins = m_pStack->GetRulerMargins();
    EXPECT_EQ(margins, CRect(17, 17, 0, 0)); // 0.18 inch at 96 dots per inch
    CRect bounds = m_pStack->GetBounds();
    EXPECT_EQ(bounds.TopLeft(), CPoint(17, 17));
    EXPECT_EQ(m_window.PixelAt(8, 8), RGB(192, 192, 192)) << "the corner";
    EXPECT_EQ(m_pStack->GetRulerCorner()->GetBounds(), CRect(0, 0, 17, 17));

    m_pStack->ShowRuler(1, FALSE);
    EXPECT_EQ(m_pStack->GetRulerMargins(), CRect(17, 0, 0, 0));
    EXPECT_EQ(m_pStack->GetBounds().top, 0);
    EXPECT_EQ(m_pStack->GetBounds().bottom, bounds.bottom);
    EXPECT_FALSE(m_pStack->IsRulerVisible(1));
    CRecordingDC noCorner;
    m_pStack->DrawRulerCorner(&noCorner);
    EXPECT_TRUE(noCorner.Calls().empty()) << "no corner without both rulers";
}

TEST_F(Rulers, RulersKeepTheirThicknessWhileTheirMarksFollowTheZoom)
{
    for (int nPercent : { 100, 400 }) {
        SCOPED_TRACE(nPercent);
        m_pStack->SetMagnification(nPercent, nPercent);
        m_pStack->SetLogOrigin(0, 0);
        EXPECT_EQ(m_pStack->GetRulerMargins(), CRect(17, 17, 0, 0));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        m_pStack->PrepareRulerDC(&dc, 1);
        POINT pts[2] = { { 100, 0 }, { 100, 17 } };
        dc.LPtoDP(pts, 2);
        EXPECT_EQ(pts[0].x, 17 + nPercent);
        EXPECT_EQ(pts[0].y, 0);
        EXPECT_EQ(pts[1].y, 17);
    }
}

TEST_F(Rulers, ATrackedSelectionShowsOneRangeAtATimeAndLeavesNoTrace)
{
    QImage before = RulerStrips();
    CMovingTracker tracker;
    for (int i = 0; i < 3; ++i)
        m_pStack->TrackMove(&tracker, 20, 0);
    QImage during = RulerStrips();
    // Only the last range is marked: the columns over it differ, those over the earlier ranges not.
    int nTop = 17 / 2;
    CPoint left(160, 0), right(220, 0), earlier(125, 0);
    m_pStack->LPtoDPPoints(&left, 1);
    m_pStack->LPtoDPPoints(&right, 1);
    m_pStack->LPtoDPPoints(&earlier, 1);
    EXPECT_NE(during.pixel(left.x + 5, nTop), before.pixel(left.x + 5, nTop));
    EXPECT_NE(during.pixel(right.x - 5, nTop), before.pixel(right.x - 5, nTop));
    EXPECT_EQ(during.pixel(earlier.x, nTop), before.pixel(earlier.x, nTop));

    m_pStack->EraseTracker(&tracker);
    EXPECT_EQ(RulerStrips(), before);
}

TEST_F(Rulers, TheMouseMarkFollowsTheMouseAndIsGoneBeforeARepaintFromTheBuffer)
{
    QImage before = RulerStrips();
    QWidget* widget = m_window.Widget();
    SendMouse(widget, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    SendMouse(widget, QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::NoButton);
    QImage during = RulerStrips();
    EXPECT_EQ(during.pixel(100, 8), before.pixel(100, 8));
    EXPECT_NE(during.pixel(150, 8), before.pixel(150, 8));

    m_pStack->InvalidateAll();
    m_window.Paint();
    EXPECT_EQ(RulerStrips(), before);
}

// A stack whose controller is lent to it, so that the controller outlives the stack.
class CBorrowingStack : public CTestViewportStack {
public:
    explicit CBorrowingStack(CODController* pController) : m_pController(pController) { }
    BOOL CreateController() override
    {
        SetController(m_pController, FALSE);
        return TRUE;
    }

private:
    CODController* m_pController;
};

TEST(RulerWrapper, TheMouseListenerLeavesTheControllerWithTheRulers)
{
    CODController controller;
    {
        ViewportWindow window;
        ASSERT_TRUE(window.Open(std::make_unique<CBorrowingStack>(&controller)));
        EXPECT_EQ(controller.GetListenerCount(), 1);
    }
    EXPECT_EQ(controller.GetListenerCount(), 0);
}

} // namespace
