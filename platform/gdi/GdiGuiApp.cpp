#include "platform/gdi/GdiGuiApp.h"

#include <QApplication>
#include <cstdlib>

void GdiEnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "kel";
    static char* argv[] = { name, nullptr };
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A widget application, so that windows can be made in the same run as drawings.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Under the address sanitizer: system libraries keep memory for the life of the process (fontconfig's
// configuration, which Qt's font database never hands back; Qt's D-Bus connection on a display), which
// the leak checker would report in every program and turn into exit code 1. They are not ours to free:
// the suppression file beside the build presets lists them, wherever a program is started from. The
// program's own leaks are still reported.
#ifdef KEL_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() { return "suppressions=" KEL_LSAN_SUPPRESSIONS; }
#endif
