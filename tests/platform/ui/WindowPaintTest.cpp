// Every window draws into an image of its own: DCs taken outside a paint draw into it (not-xor
// feedback erases itself), WM_PAINT brings the invalid part up to date, and the update region
// answers as under Win32.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWindowDC.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Paints its client area in a colour, and counts its paints and erases.
class CPaintingWnd : public CWnd {
public:
    // RGB(0, 128, 0) reads back as 0x008000, the value the tests expect wherever a later repaint
    // in another colour did not reach.
    COLORREF m_colour = RGB(0, 128, 0);
    int m_paints = 0;
    int m_erases = 0;
    CRect m_lastPaint;

    BOOL CreateTopLevel()
    {
        // The tests' coordinates count on this size: column 199 is the last one, and x = 100
        // splits the client area in half.
        return CreateEx(0, "KelTestWindow", "paint", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0);
    }
    const QImage& Image() const { return m_hWnd->image; }

protected:
    void OnPaint()
    {
        // Constructing the CPaintDC begins the paint and empties the update region, so the
        // rectangle to record has to come from m_ps.
        CPaintDC dc(this);
        ++m_paints;
        m_lastPaint = dc.m_ps.rcPaint;
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_colour); // clipped to what needs painting
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        ++m_erases;
        return CWnd::OnEraseBkgnd(pDC);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

QRgb Pixel(const CPaintingWnd& w, int x, int y) { return w.Image().pixel(x, y) & 0xFFFFFF; }

class WindowPainting : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal check, because the tests use the window's handle and image without testing them
        // again.
        ASSERT_TRUE(m_wnd.CreateTopLevel());
        // The first paint happens here, so each test starts from an evenly green image with
        // nothing invalid; the counters are cleared only afterwards.
        m_wnd.UpdateWindow();
        m_wnd.m_paints = m_wnd.m_erases = 0;
    }
    CPaintingWnd m_wnd;
};

TEST_F(WindowPainting, NotXorOutlinesThroughAClientDCEraseThemselvesExactly)
{
    // A picture under the outline that is not a single colour.
    {
        // The block ends the DC before the image is copied. The stripes are 3 wide and 7 apart;
        // the one at x = 7 is RGB(7, 248, 21).
        CClientDC dc(&m_wnd);
        for (int x = 0; x < 200; x += 7)
            dc.FillSolidRect(x, 0, 3, 150, RGB(x, 255 - x, (x * 3) & 0xFF));
    }
    // A deep copy, so that later drawing into the window's image cannot change the reference too.
    QImage before = m_wnd.Image().copy();
    auto outline = [&] {
        CClientDC dc(&m_wnd);
        CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
        dc.SelectObject(&dotted);
        dc.SelectStockObject(NULL_BRUSH);
        // The result is NOT (pen XOR destination). With a black pen a byte 0x07 turns into 0xF8,
        // and the second pass turns it back into 0x07.
        dc.SetROP2(R2_NOTXORPEN);
        dc.Rectangle(20, 30, 121, 91);
        dc.MoveTo(-10, 5);
        dc.LineTo(300, 140); // reaches outside the window
    };
    outline();
    EXPECT_NE(m_wnd.Image(), before) << "the outline shows";
    outline();
    EXPECT_EQ(m_wnd.Image(), before) << "drawn twice, it is gone";
    EXPECT_EQ(m_wnd.m_paints, 0) << "no paint was needed";
}

TEST_F(WindowPainting, InvalidRectanglesArePaintedOnceAndOnlyThere)
{
    m_wnd.m_colour = RGB(255, 0, 0);
    // Right and bottom are exclusive: (49, 59) is the last pixel inside and x = 50 the first
    // outside, which is where the checks below look.
    CRect part(10, 20, 50, 60);
    m_wnd.InvalidateRect(&part, FALSE);
    CRect update;
    EXPECT_TRUE(m_wnd.GetUpdateRect(&update));
    EXPECT_EQ(update, part);

    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_paints, 1);
    EXPECT_EQ(m_wnd.m_erases, 0) << "not asked to erase";
    EXPECT_EQ(m_wnd.m_lastPaint, part);
    EXPECT_EQ(Pixel(m_wnd, 10, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(m_wnd, 49, 59), 0xFF0000u);
    EXPECT_EQ(Pixel(m_wnd, 50, 59), 0x008000u) << "outside: untouched";
    EXPECT_EQ(Pixel(m_wnd, 9, 20), 0x008000u);
    EXPECT_FALSE(m_wnd.GetUpdateRect(&update));
    EXPECT_TRUE(update.IsRectEmpty());

    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_paints, 1) << "nothing left to paint";
}

TEST_F(WindowPainting, ValidatedPartsAreNotPaintedAndErasingComesFirst)
{
    // TRUE asks for an erase, and validating the left half does not withdraw it. 0..200 less
    // 0..100 leaves 100..200, still a plain rectangle, so the bounding box equals the region.
    m_wnd.Invalidate(TRUE);
    CRect left(0, 0, 100, 150);
    m_wnd.ValidateRect(&left);
    CRect update;
    ASSERT_TRUE(m_wnd.GetUpdateRect(&update));
    EXPECT_EQ(update, CRect(100, 0, 200, 150));
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_erases, 1);
    EXPECT_EQ(m_wnd.m_paints, 1);
    EXPECT_EQ(m_wnd.m_lastPaint, CRect(100, 0, 200, 150));
}

TEST_F(WindowPainting, PaintingWaitsForTheEventLoopAndTheScreenShowsTheImage)
{
    m_wnd.m_colour = RGB(0, 0, 255);
    m_wnd.Invalidate(FALSE);
    EXPECT_EQ(m_wnd.m_paints, 0) << "InvalidateRect only marks";
    // grab() has the widget render itself, so the pending paint runs inside this call without an
    // event loop.
    QImage shown = WidgetOf(m_wnd)->grab().toImage();
    EXPECT_EQ(m_wnd.m_paints, 1);
    EXPECT_EQ(shown.pixel(100, 75) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(WindowPainting, AClientDCStopsAtTheWindowsOwnScrollBarAndAWindowDCDoesNot)
{
    m_wnd.ShowScrollBar(SB_VERT);
    CRect client;
    m_wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    {
        // The fill asks for all 200 columns; only clipping to the client area keeps it off the
        // bar, whose first column is client.right.
        CClientDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 200, 150, RGB(1, 2, 3));
    }
    EXPECT_EQ(Pixel(m_wnd, client.right - 1, 0), 0x010203u);
    EXPECT_NE(Pixel(m_wnd, client.right, 0), 0x010203u);
    {
        CWindowDC dc(&m_wnd);
        dc.FillSolidRect(0, 0, 200, 150, RGB(1, 2, 3));
    }
    EXPECT_EQ(Pixel(m_wnd, 199, 0), 0x010203u);
}

TEST_F(WindowPainting, ADCOutlivingItsWindowDrawsNowhere)
{
    // On the heap, so that the window can go while the DC on the stack lives on; the DC's
    // destructor also runs without the window.
    auto* wnd = new CPaintingWnd;
    ASSERT_TRUE(wnd->CreateTopLevel());
    CClientDC dc(wnd);
    delete wnd;
    dc.Rectangle(0, 0, 10, 10); // must not touch freed memory
    SUCCEED();
}

} // namespace
