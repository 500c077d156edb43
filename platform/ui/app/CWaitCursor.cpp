/*
 * Keeps one process-wide count of nested waits, so that the first sets Qt's override cursor and
 * the last takes it off; each CWaitCursor call goes through the application object's DoWaitCursor
 * when there is one.
 */
#include "platform/ui/app/CWaitCursor.h"
#include "platform/ui/app/CWinApp.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

int g_waitCount = 0;

} // namespace

void AfxDoWaitCursor(int nCode)
{
    bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (nCode > 0) {
        if (g_waitCount++ == 0 && gui)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (nCode < 0) {
        // An end without a begin is ignored, so the count stays at zero or above.
        if (g_waitCount > 0 && --g_waitCount == 0 && gui)
            QGuiApplication::restoreOverrideCursor();
    } else if (g_waitCount > 0 && gui) {
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

int AfxGetWaitCursorCount() { return g_waitCount; }

void AfxAppWaitCursor(int nCode)
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(nCode);
    else
        AfxDoWaitCursor(nCode);
}

CWaitCursor::CWaitCursor() { AfxAppWaitCursor(1); }

CWaitCursor::~CWaitCursor() { AfxAppWaitCursor(-1); }

void CWaitCursor::Restore() { AfxAppWaitCursor(0); }
