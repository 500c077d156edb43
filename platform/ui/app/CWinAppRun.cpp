// The application's run: start-up and end around Qt's application object, the message loop with its
// idle time, message pumps and the quit message.
#include "platform/sys/CSettingsStore.h"
#include "platform/sys/CToolkitFiles.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <memory>

namespace {

bool g_quitPosted = false;
int g_quitCode = 0;
QEventLoop* g_runLoop = nullptr;

std::vector<std::function<void()>>& ExitCleanups()
{
    static std::vector<std::function<void()>> cleanups;
    return cleanups;
}

// What is left when the loop ends: windows the program did not close (a quit posted by code closes
// none), and then the documents that had no window.
void DestroyRemainingWindows(CWinApp* app)
{
    if (CWnd* main = app->m_pMainWnd; main && main->GetSafeHwnd())
        main->DestroyWindow();
    for (std::vector<HWND> windows = TopLevelWindows(); !windows.empty(); windows = TopLevelWindows())
        ::DestroyWindow(windows.front());
    app->CloseAllDocuments(TRUE);
    // Widgets of destroyed windows are deleted later; that must happen while Qt is still here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RunExitCleanups()
{
    auto& cleanups = ExitCleanups();
    while (!cleanups.empty()) {
        std::function<void()> cleanup = std::move(cleanups.back());
        cleanups.pop_back();
        cleanup();
    }
}

} // namespace

void PostQuitMessage(int nExitCode)
{
    // The first quit message ends the loop; one posted after it is never reached.
    if (g_quitPosted)
        return;
    g_quitPosted = true;
    g_quitCode = nExitCode;
    if (g_runLoop)
        g_runLoop->exit(nExitCode);
}

void AfxAddExitCleanup(std::function<void()> cleanup) { ExitCleanups().push_back(std::move(cleanup)); }

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return g_quitCode;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount == 0) {
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd() && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
        return TRUE;
    }
    return FALSE;
}

int CWinApp::Run()
{
    if (!g_quitPosted && QCoreApplication::instance()) {
        // Idle time: when the dispatcher is about to wait for events, OnIdle runs with 0, 1, 2 ...
        // until it answers FALSE; the next round starts once new events have woken the loop.
        bool idleDone = false;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QMetaObject::Connection blocking = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
            if (idleDone || g_quitPosted)
                return;
            idleDone = true;
            CIdleWorkScope idle;
            for (LONG count = 0; OnIdle(count) && !g_quitPosted; ++count) { }
        });
        QMetaObject::Connection waking
            = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { idleDone = false; });
        QEventLoop loop;
        g_runLoop = &loop;
        if (!g_quitPosted)
            loop.exec();
        g_runLoop = nullptr;
        QObject::disconnect(blocking);
        QObject::disconnect(waking);
    }
    int code = ExitInstance();
    g_quitPosted = false; // the quit message is taken
    return code;
}

BOOL CWinApp::PumpMessage()
{
    if (g_quitPosted || !QCoreApplication::instance())
        return FALSE;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return !g_quitPosted;
}

BOOL CWinApp::PumpWaitingMessages(BOOL bUserInput)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(bUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !g_quitPosted;
}

int AfxWinMain(int argc, char** argv)
{
    static int qtArgc;
    qtArgc = argc;
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    std::vector<CString> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    app->SetCommandLine(arguments);
    // Before the toolkit reads any of them.
    CToolkitFiles toolkitFiles(app->m_pszProfileName ? app->m_pszProfileName : app->m_pszAppName);
    std::unique_ptr<QApplication> ownApplication;
    if (!QCoreApplication::instance())
        ownApplication = std::make_unique<QApplication>(qtArgc, argv);
    g_quitPosted = false;
    g_quitCode = 0;
    QCoreApplication::setApplicationName(QString::fromUtf8(app->m_pszAppName));
    int code;
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
            app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    } else {
        code = app->Run();
    }
    DestroyRemainingWindows(app);
    g_quitPosted = false;
    RunExitCleanups();
    // Once, with all that the run wrote, the closing windows' settings included.
    app->GetSettingsStore().Save();
    ownApplication.reset();
    return code;
}
