// A window that a static object holds is destroyed at exit, after every static made later: the window
// layer's own lists and window classes among them, which it still uses then.
#include "tests/platform/ui/WindowTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

TEST(WindowAtExit, AWindowHeldByAStaticObjectMadeBeforeAnyWindowIsDestroyedCleanly)
{
    // A process of its own, started afresh: no window was made in it before the holder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::unique_ptr<CRecordingWnd> pHeld;
            pHeld = std::make_unique<CRecordingWnd>();
            if (!pHeld->CreateTopLevel())
                std::_Exit(2);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
