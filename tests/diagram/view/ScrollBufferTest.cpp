// The chart window's scroll bars and off-screen image: the wheel and the bars scroll in logical units
// (finer wheels by parts of a notch), a bar shows only with something to scroll, the image is made
// again only when too small, and each invalidation is rendered into it once.
#include "diagram/properties/CODFillProperties.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// The chart stack that notes every rectangle it renders.
class CCountingStack : public CTestViewportStack {
public:
    std::vector<CRect> m_rendered;
    void DrawRect(CDC* pDC, const CRect& rcLogical) override
    {
        m_rendered.push_back(rcLogical);
        CTestViewportStack::DrawRect(pDC, rcLogical);
    }
};

class ScrollAndBuffer : public testing::Test {
protected:
    void Open(CSize canvas)
    {
        m_window.m_model.SetCanvasSize(canvas);
        ASSERT_TRUE(m_window.Open(std::make_unique<CCountingStack>()));
        m_pStack = static_cast<CCountingStack*>(m_window.Viewport());
    }
    void Wheel(int nDelta, int nModifiers = 0)
    {
        SendWheel(m_window.Widget(), QPoint(100, 100), QPoint(0, nDelta), nModifiers);
    }

    ViewportWindow m_window;
    CCountingStack* m_pStack = nullptr;
};

TEST_F(ScrollAndBuffer, AWheelNotchScrollsALineStepUpOrWithCtrlLeft)
{
    Open(CSize(1000, 800));
    m_pStack->SetLogOrigin(100, 100);
    Wheel(120);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(100, 90));
    Wheel(-240);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(100, 110));
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(90, 110));
}

TEST_F(ScrollAndBuffer, SmallWheelStepsAddUpToWhatNotchesWouldScroll)
{
    Open(CSize(1000, 800));
    m_pStack->SetLogOrigin(0, 100);
    for (int i = 0; i < 6; ++i)
        Wheel(10);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(0, 95));
    for (int i = 0; i < 6; ++i)
        Wheel(10);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(0, 90));
    Wheel(-3);
    Wheel(-3);
    Wheel(-6);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(0, 91));
}

TEST_F(ScrollAndBuffer, WithoutAHorizontalBarCtrlWheelDoesNothing)
{
    Open(CSize(300, 2000));
    ASSERT_FALSE(m_pStack->GetHorzScrollBar()->IsWindowVisible());
    m_pStack->SetLogOrigin(0, 100);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(0, 100));
    Wheel(120);
    EXPECT_EQ(m_pStack->GetLogOrigin(), CPoint(0, 90));
}

TEST_F(ScrollAndBuffer, BarsShowOnlyWithSomethingToScrollAndTakeTheirMarginsWithThem)
{
    struct Case {
        const char* name;
        CSize canvas;
        bool bHorz, bVert;
    } cases[] = {
        { "both", { 1000, 800 }, true, true },
        { "only across", { 1000, 100 }, true, false },
        { "neither", { 300, 200 }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewportWindow window;
        window.m_model.SetCanvasSize(c.canvas);
        ASSERT_TRUE(window.Open(std::make_unique<CTestViewportStack>()));
        auto* pStack = static_cast<CTestViewportStack*>(window.Viewport());
        EXPECT_EQ(bool(pStack->GetHorzScrollBar()->IsWindowVisible()), c.bHorz);
        EXPECT_EQ(bool(pStack->GetVertScrollBar()->IsWindowVisible()), c.bVert);
        EXPECT_EQ(bool(pStack->GetSizeBox()->IsWindowVisible()), c.bHorz && c.bVert);
        CRect bounds = pStack->GetBounds();
        EXPECT_EQ(bounds.right, c.bVert ? 400 - GetSystemMetrics(SM_CXVSCROLL) : 400);
        EXPECT_EQ(bounds.bottom, c.bHorz ? 300 - GetSystemMetrics(SM_CYHSCROLL) : 300);
    }
}

TEST_F(ScrollAndBuffer, DraggingTheThumbScrollsToItsWhole32BitPosition)
{
    Open(CSize(200000, 800));
    auto* pBar = static_cast<QScrollBar*>(m_pStack->GetHorzScrollBar()->m_hWnd->widget.data());
    pBar->setSliderDown(true);
    pBar->setSliderPosition(150000);
    EXPECT_EQ(m_pStack->GetLogOrigin().x, 150000);
    pBar->setSliderPosition(150000);
    EXPECT_EQ(m_pStack->GetLogOrigin().x, 150000);
    pBar->setSliderDown(false);
    EXPECT_EQ(m_pStack->GetHorzScrollBar()->GetScrollPos(), 150000);
}

TEST_F(ScrollAndBuffer, TheImageIsMadeAgainOnlyWhenTheWindowOutgrowsItsSpareRoom)
{
    Open(CSize(2000, 2000));
    ASSERT_NE(m_pStack->GetBufferDC(), nullptr);
    EXPECT_EQ(m_pStack->GetBufferSize(), CSize(500, 400));
    m_pStack->SetSize(480, 380);
    EXPECT_EQ(m_pStack->GetBufferSize(), CSize(500, 400));
    m_pStack->SetSize(300, 200);
    EXPECT_EQ(m_pStack->GetBufferSize(), CSize(500, 400)) << "never made smaller";
    m_pStack->SetSize(520, 300);
    // The rulers and the drawing, without the scroll bars' 17 pixels, and 100 to spare.
    EXPECT_EQ(m_pStack->GetBufferSize(), CSize(520 - 17 + 100, 300 - 17 + 100));
}

TEST_F(ScrollAndBuffer, EachInvalidationIsRenderedOnceAndPaintingOnlyCopies)
{
    Open(CSize(1000, 800));
    m_window.Paint();
    m_pStack->m_rendered.clear();
    std::vector<CRect> invalidated;
    for (int i = 0; i < 5; ++i) {
        CRect rc(10 + 40 * i, 10, 30 + 40 * i, 30);
        m_pStack->InvalidateRect(rc, TRUE, FALSE);
        rc.right += 1;
        rc.bottom += 1;
        invalidated.push_back(rc);
    }
    EXPECT_EQ(m_pStack->m_rendered, invalidated);
    m_window.Paint();
    EXPECT_EQ(m_pStack->m_rendered.size(), invalidated.size()) << "painting copies from the image";
}

// The top-left corner of the red area in the window's image: the first red pixel of the first row
// holding one. (-1, -1) when there is none.
QPoint RedCorner(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ColorOf(image.pixel(x, y)) == RGB(255, 0, 0))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

TEST_F(ScrollAndBuffer, TheWindowShowsWhatTheWheelAndTheZoomMadeVisible)
{
    auto* pBox = new CTestBox(CRect(200, 200, 260, 240));
    CODFillProperties fill;
    fill.SetColor(RGB(255, 0, 0));
    pBox->SetProperty(&fill);
    m_window.m_model.AppendChild(pBox);
    Open(CSize(1000, 800));
    m_pStack->SetLogOrigin(100, 100);
    m_pStack->InvalidateAll();
    m_window.Paint();
    // The drawing starts below and right of the 17-pixel rulers; the box's outline is 1 pixel wide.
    QPoint start = RedCorner(m_window.Image());
    EXPECT_EQ(start, QPoint(17 + 100 + 1, 17 + 100 + 1));

    Wheel(120);
    m_window.Paint();
    EXPECT_EQ(RedCorner(m_window.Image()), start + QPoint(0, 10)) << "a notch up shows 10 units more above";
    Wheel(40);
    Wheel(40);
    Wheel(40, Qt::ControlModifier);
    m_window.Paint();
    // Parts of a notch scroll their share in whole units: 6 of the 6.67 of two thirds, 3 across.
    EXPECT_EQ(RedCorner(m_window.Image()), start + QPoint(3, 16));
    Wheel(40);
    m_window.Paint();
    EXPECT_EQ(RedCorner(m_window.Image()), start + QPoint(3, 20)) << "three thirds make a whole notch";

    // Zoomed to the box, it fills the drawing area across its narrower direction.
    m_pStack->ZoomToRect(CRect(200, 200, 260, 240));
    m_window.Paint();
    CRect area = m_pStack->GetBounds();
    EXPECT_EQ(ColorOf(m_window.Image().pixel(area.CenterPoint().x, area.CenterPoint().y)), RGB(255, 0, 0));
    int nRed = 0;
    for (int x = area.left; x < area.right; ++x)
        nRed += ColorOf(m_window.Image().pixel(x, area.CenterPoint().y)) == RGB(255, 0, 0);
    EXPECT_GT(nRed, area.Width() * 9 / 10);
}

} // namespace
