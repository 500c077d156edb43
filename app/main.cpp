// The program: a window with its charts, or, given a command file that hides the windows, a run that
// writes the chart's files and ends.
#include "app/frame/CKelApp.h"
#include "diagram/properties/CODPropertyCache.h"
#include "platform/sys/CInterruptCleanup.h"
#include "platform/sys/HeapPolicy.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // Before any thread starts, so that every thread holds the interrupting signals back.
    CInterruptCleanup::HoldSignals();
    // Without a display the program still runs: on Qt's off-screen platform.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    KeepFreedMemoryForReuse();
    // Equal property objects of every chart are shared through it; the exit drains it while the window
    // system is still there.
    CODPropertyCache properties;
    CKelApp app;
    return AfxWinMain(argc, argv);
}
