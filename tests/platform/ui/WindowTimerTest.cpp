// Timers post WM_TIMER through the event loop and stop when killed or when their window goes.
#include "tests/platform/ui/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

int CountTimers(const CRecordingWnd& wnd, UINT_PTR id)
{
    int n = 0;
    for (const Message& m : wnd.m_messages)
        n += m.message == WM_TIMER && m.wParam == id;
    return n;
}

TEST(WindowTimers, PostWmTimerWithTheirIdUntilKilled)
{
    CRecordingWnd wnd { { WM_TIMER } };
    ASSERT_TRUE(wnd.CreateTopLevel());
    EXPECT_EQ(wnd.SetTimer(7, 10), UINT_PTR(7));
    EXPECT_TRUE(wnd.m_messages.empty()) << "nothing before the loop runs";
    EXPECT_TRUE(RunEventLoopUntil([&] { return CountTimers(wnd, 7) >= 2; })) << "the timer repeats";
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.KillTimer(7));
    wnd.m_messages.clear();
    RunEventLoop(50);
    EXPECT_EQ(CountTimers(wnd, 7), 0);
}

TEST(WindowTimers, GoWithTheirWindow)
{
    auto wnd = std::make_unique<CRecordingWnd>(std::set<UINT> { WM_TIMER });
    ASSERT_TRUE(wnd->CreateTopLevel());
    wnd->SetTimer(4, 10);
    wnd.reset();
    RunEventLoop(40); // no timer of a gone window may fire
    SUCCEED();
}

} // namespace
