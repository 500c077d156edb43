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

// Under the address sanitizer: fontconfig keeps its configuration for the life of the process and
// Qt's font database never hands it back, which the leak checker would report in every program that
// measures text. Those allocations are not ours to free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KEL_ASAN)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
