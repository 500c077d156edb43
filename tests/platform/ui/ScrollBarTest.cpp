// Scroll bars never move by themselves: they report with WM_HSCROLL / WM_VSCROLL and SB_ codes, and
// the window sets the position, in 32 bits.
#include "platform/ui/CScrollBar.h"
#include "platform/ui/user/ScrollBarModel.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Records scroll messages with the 32-bit track position read while each is handled.
class CScrollParent : public CWnd {
public:
    // The defaulted comparison covers all five fields, so a test can compare a whole vector of
    // reports with the expected one in a single check.
    struct Report {
        UINT message;
        UINT code;
        UINT pos16;
        int track;
        HWND bar;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> m_reports;
    bool m_follow = false; // set the position to what was asked

    BOOL CreateTopLevel(DWORD style = 0)
    {
        return CreateEx(0, "KelTestWindow", "scroll", WS_OVERLAPPED | WS_VISIBLE | style, CRect(0, 0, 300, 200),
            nullptr, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            auto bar = reinterpret_cast<HWND>(lParam);
            // A scroll bar control puts its handle in lParam, while a window's own bars leave it
            // 0. In that case the message alone tells horizontal from vertical, and the query goes
            // to the window itself.
            int which = bar ? SB_CTL : message == WM_HSCROLL ? SB_HORZ : SB_VERT;
            SCROLLINFO info { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
            ::GetScrollInfo(bar ? bar : m_hWnd, which, &info);
            // The report is stored before m_follow can move anything, so track is the position as
            // it stood when the message came in.
            m_reports.push_back(Report { message, LOWORD(wParam), HIWORD(wParam), info.nTrackPos, bar });
            // SB_LINEDOWN and SB_LINERIGHT share one value, so a horizontal step to the right is
            // followed here too: with the position at 100 it becomes 110. The other codes are
            // recorded and leave the position alone.
            if (m_follow && (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_LINEDOWN))
                ::SetScrollPos(bar ? bar : m_hWnd, which,
                    LOWORD(wParam) == SB_LINEDOWN ? ::GetScrollPos(bar ? bar : m_hWnd, which) + 10 : info.nTrackPos, TRUE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ScrollBars : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel());
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 180, 280, 197), &m_parent, 2561));
        // With a page of 1000 the last reachable position is 200000 - 1000 + 1 = 199001, and the
        // lowest is the range's start, -5000.
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, -5000, 200000, 1000, 0, 0 };
        m_bar.SetScrollInfo(&info);
        // The tests act on this Qt widget as a user would and then look at the window side, so
        // both ends of the link are checked.
        m_view = static_cast<QScrollBar*>(WidgetOf(m_bar));
    }
    // Hands over the reports and leaves the list empty, so each case in a loop compares its own
    // messages alone.
    std::vector<CScrollParent::Report> Take() { return std::exchange(m_parent.m_reports, {}); }

    CScrollParent m_parent;
    CScrollBar m_bar;
    QScrollBar* m_view = nullptr;
};

TEST_F(ScrollBars, PositionsAre32BitAndClampedToTheRangeLessThePage)
{
    struct Case {
        const char* name;
        int set;
        int expected;
    } cases[] = {
        { "beyond 16 bits", 150000, 150000 },
        { "below zero", -4000, -4000 },
        { "past the end", 250000, 200000 - 1000 + 1 },
        { "before the start", -9000, -5000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar.SetScrollPos(c.set);
        EXPECT_EQ(m_bar.GetScrollPos(), c.expected);
        EXPECT_EQ(m_view->value(), c.expected);
    }
    // The limit is the last position that can be set, the same 199001 that clamped 250000, not the
    // range's maximum of 200000.
    EXPECT_EQ(m_bar.GetScrollLimit(), 199001);
}

TEST_F(ScrollBars, StepsAreReportedToTheParentAndLeaveThePositionToIt)
{
    // 100 lies inside the range with room for a step or a page either way (a page back would be
    // -900), so a position that stays put is not the result of clamping.
    m_bar.SetScrollPos(100);
    struct Case {
        QAbstractSlider::SliderAction action;
        UINT code;
    } cases[] = {
        { QAbstractSlider::SliderSingleStepAdd, SB_LINERIGHT },
        { QAbstractSlider::SliderSingleStepSub, SB_LINELEFT },
        { QAbstractSlider::SliderPageStepAdd, SB_PAGERIGHT },
        { QAbstractSlider::SliderPageStepSub, SB_PAGELEFT },
        { QAbstractSlider::SliderToMinimum, SB_LEFT },
        { QAbstractSlider::SliderToMaximum, SB_RIGHT },
    };
    HWND bar = m_bar.m_hWnd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_view->triggerAction(c.action);
        // One action gives two messages, the step's code and then SB_ENDSCROLL. The high word is 0
        // because these codes carry no position, and the track position reads as the current 100.
        std::vector<CScrollParent::Report> expected = { { WM_HSCROLL, c.code, 0, 100, bar },
            { WM_HSCROLL, SB_ENDSCROLL, 0, 100, bar } };
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(m_bar.GetScrollPos(), 100) << "the bar did not move by itself";
        EXPECT_EQ(m_view->value(), 100);
    }
    // From here the parent answers the step. The 10 it adds comes from its own WindowProc, not
    // from the slider's step size.
    m_parent.m_follow = true;
    m_view->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_bar.GetScrollPos(), 110) << "the parent moved it";
    EXPECT_EQ(m_view->value(), 110);
}

TEST_F(ScrollBars, DraggingTheThumbTracksWithTheWhole32BitPosition)
{
    m_parent.m_follow = true;
    HWND bar = m_bar.m_hWnd;
    // The slider has to be down first: Qt treats position changes as a drag only while it is held.
    m_view->setSliderDown(true);
    m_view->setSliderPosition(150000);
    m_view->setSliderPosition(-3000);
    m_view->setSliderDown(false);
    // The 16-bit position cannot hold these values: 150000 arrives as 18928 and -3000 as 62536, so
    // the whole number is found in the track position only. Letting go repeats the last position
    // as SB_THUMBPOSITION and then ends the scroll.
    std::vector<CScrollParent::Report> expected = {
        { WM_HSCROLL, SB_THUMBTRACK, 150000 & 0xFFFF, 150000, bar },
        { WM_HSCROLL, SB_THUMBTRACK, WORD(-3000), -3000, bar },
        { WM_HSCROLL, SB_THUMBPOSITION, WORD(-3000), -3000, bar },
        { WM_HSCROLL, SB_ENDSCROLL, 0, -3000, bar },
    };
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(m_bar.GetScrollPos(), -3000);
}

TEST(WindowScrollBars, ShowWhenThereIsSomethingToScrollAndReportToTheWindow)
{
    CScrollParent wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 300);

    // The range 0 to 999 holds 1000 units and the page 300, so there are 700 units left to scroll
    // and the bar has to show.
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 999, 300, 0, 0 };
    wnd.SetScrollInfo(SB_VERT, &info);
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 300 - GetSystemMetrics(SM_CXVSCROLL)) << "shown: the client area gives way";

    auto* view = static_cast<QScrollBar*>(wnd.m_hWnd->bars[SB_VERT]->View());
    view->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_FALSE(wnd.m_reports.empty());
    EXPECT_EQ(wnd.m_reports[0].message, UINT(WM_VSCROLL));
    EXPECT_EQ(wnd.m_reports[0].code, UINT(SB_PAGEDOWN));
    EXPECT_EQ(wnd.m_reports[0].bar, nullptr) << "a window's own bar sends lParam 0";

    info.nPage = 1000; // the page holds the whole range
    // The last position is now 999 - 1000 + 1 = 0, the same as the first, so nothing is left to
    // scroll.
    wnd.SetScrollInfo(SB_VERT, &info);
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 300) << "hidden again";
    wnd.SetScrollRange(SB_HORZ, 0, 0);
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Height(), 200) << "an empty range shows no bar";
}

} // namespace
