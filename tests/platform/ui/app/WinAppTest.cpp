// The application object: its profile and recent files kept across runs, the command line, the
// message loop with its quit message and idle time, the whole run of AfxWinMain and the wait cursor.
#include "platform/sys/CSettingsStore.h"
#include "platform/ui/app/CCommandLineInfo.h"
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/app/CWaitCursor.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/platform/ui/app/AppTestSupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Needs LoadStdProfileSettings first, which creates the list; index 0 is the newest file.
std::vector<CString> RecentFiles(CWinApp& app)
{
    std::vector<CString> files;
    for (int i = 0; i < app.m_pRecentFileList->GetSize(); ++i)
        files.push_back((*app.m_pRecentFileList)[i]);
    return files;
}

TEST(WinApp, ProfileAndRecentFilesLastFromOneRunToTheNext)
{
    // The zero and the 255 show that binary data is neither cut at a null byte nor changed on its
    // way through the settings file.
    BYTE blob[] = { 0, 1, 2, 255 };
    {
        // The block stands for the first run: this application is gone before a second one with
        // the same key reads the settings back.
        CTestApp app("KelWinAppProfile");
        EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 8), 8u);
        EXPECT_EQ(app.GetProfileString("DocPath", "Missing", "none"), "none");
        EXPECT_TRUE(app.WriteProfileInt("Settings", "wp.left", -120));
        EXPECT_TRUE(app.WriteProfileString("DocPath", "MyDefaultDocPath", "/home/someone/charts/"));
        EXPECT_TRUE(app.WriteProfileBinary("ToolBar", "Blob", blob, sizeof blob));
        EXPECT_TRUE(app.GetSettingsStore().GetFileName().Find("KelWinAppProfile/KelTest.ini") >= 0);

        // Room for four: after /a to /e the list is e, d, c, b, with /a pushed out. Adding /c
        // again moves it to the front, giving c, e, d, b.
        app.LoadStdProfileSettings(4);
        for (const char* path : { "/a.kl2", "/b.kl2", "/c.kl2", "/d.kl2", "/e.kl2", "/c.kl2" })
            app.AddToRecentFileList(path);
        EXPECT_EQ(RecentFiles(app), (std::vector<CString> { "/c.kl2", "/e.kl2", "/d.kl2", "/b.kl2" }))
            << "newest first; a path added again moves up instead of taking two places";
        // ExitInstance stores the recent files in the profile; without it the second application
        // would have none to load.
        app.ExitInstance();
    }
    CTestApp app("KelWinAppProfile");
    // GetProfileInt returns an unsigned value, so the cast is needed to get -120 back.
    EXPECT_EQ(int(app.GetProfileInt("Settings", "wp.left", 0)), -120);
    EXPECT_EQ(app.GetProfileString("DocPath", "MyDefaultDocPath"), "/home/someone/charts/");
    LPBYTE data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary("ToolBar", "Blob", &data, &size));
    EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(blob, blob + sizeof blob));
    // GetProfileBinary allocates the buffer with new[] and hands it to the caller.
    delete[] data;
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(RecentFiles(app), (std::vector<CString> { "/c.kl2", "/e.kl2", "/d.kl2", "/b.kl2" }));
}

TEST(WinApp, CommandLineNamesTheFileAndTheShellCommand)
{
    struct Case {
        const char* name;
        std::vector<CString> arguments;
        int shellCommand;
        const char* file;
    };
    // Finding a file turns the default FileNew into FileOpen, but a command chosen by a flag
    // stays: "-p" with a file remains FilePrint.
    const Case cases[] = {
        { "no argument: a new document", {}, CCommandLineInfo::FileNew, "" },
        { "an absolute path is a file, not a flag", { "/charts/run.ini" }, CCommandLineInfo::FileOpen,
            "/charts/run.ini" },
        { "a relative path", { "run.KL2" }, CCommandLineInfo::FileOpen, "run.KL2" },
        { "print the file", { "-p", "/charts/x.kl2" }, CCommandLineInfo::FilePrint, "/charts/x.kl2" },
        { "an unknown flag is ignored", { "-verbose", "x.ini" }, CCommandLineInfo::FileOpen, "x.ini" },
        { "the first file counts", { "x.ini", "y.ini" }, CCommandLineInfo::FileOpen, "x.ini" },
    };
    CTestApp app("KelWinAppCommandLine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is the program's name, which parsing skips; without it the first real
        // argument would be lost.
        std::vector<CString> arguments { "kel" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        app.SetCommandLine(arguments);
        // A fresh object for each case, as parsing only adds to it: a FilePrint or a file name
        // would otherwise carry over to the next case.
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

TEST(WinApp, QuitMessageEndsTheLoopWithItsCode)
{
    CTestApp app("KelWinAppQuit");
    PostQuitMessage(3); // during start-up, before the loop runs
    EXPECT_EQ(app.Run(), 3);
    // Fires while Run() is already waiting, unlike the quit above, which was posted before the
    // loop started.
    QTimer::singleShot(10, [] { PostQuitMessage(5); });
    EXPECT_EQ(app.Run(), 5);
    EXPECT_TRUE(app.PumpWaitingMessages()) << "the quit was taken by the loop";
    PostQuitMessage(0);
    // Pumping reports the quit but leaves it pending, which is why the next call answers FALSE as
    // well. The last Run() takes it, so that it cannot end a later test's loop.
    EXPECT_FALSE(app.PumpMessage());
    EXPECT_FALSE(app.PumpWaitingMessages());
    app.Run();
}

// Each event comes when the round before it has ended, so that how fast the machine runs the loop cannot
// fold two events into one wake-up.
TEST(WinApp, IdleTimeComesInRoundsWhenTheQueueEmpties)
{
    struct CIdleApp : CTestApp {
        CIdleApp()
            : CTestApp("KelWinAppIdle")
        {
        }
        std::vector<LONG> m_calls;
        int m_nRoundsEnded = 0;
        // TRUE asks for another call with the count one higher; FALSE ends the round until an
        // event wakes the loop. One round is therefore 0, 1, 2.
        BOOL OnIdle(LONG lCount) override
        {
            m_calls.push_back(lCount);
            if (lCount < 2)
                return TRUE;
            // The first round's end posts an event that wakes the loop; the second's a quit, a moment
            // later, in which a loop that spun would start more rounds.
            if (++m_nRoundsEnded == 1)
                QTimer::singleShot(0, [] {});
            else if (m_nRoundsEnded == 2)
                QTimer::singleShot(50, [] { PostQuitMessage(0); });
            // From the third round on nothing more is scheduled, so only the pending quit is left
            // to end the run.
            return FALSE;
        }
    } app;
    // Ends a loop that never starts the second round.
    QTimer stop;
    // Without this a missing second round would hang the test; after a minute it ends the loop and
    // the size check below fails instead.
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { PostQuitMessage(0); });
    stop.start(60000);
    app.Run();
    // Two rounds of three calls make 6. The upper bound leaves room for about a hundred rounds,
    // far fewer than a spinning loop would make in 50 ms.
    ASSERT_GE(app.m_calls.size(), 6u) << "a round at the start and one after the event";
    EXPECT_LT(app.m_calls.size(), 300u) << "the loop waits between rounds instead of spinning";
    for (size_t i = 0; i < app.m_calls.size(); ++i)
        EXPECT_EQ(app.m_calls[i], LONG(i % 3)) << "each round runs 0, 1, 2 and stops when OnIdle answers FALSE";
}

TEST(WinApp, PumpingDispatchesWhatIsWaitingWithoutWaiting)
{
    CTestApp app("KelWinAppPump");
    // Watching a single message keeps those sent while the window is created out of the
    // comparison.
    CRecordingWnd window({ WM_USER + 5 });
    ASSERT_TRUE(window.CreateTopLevel());
    window.PostMessage(WM_USER + 5, 1, 2);
    EXPECT_TRUE(app.PumpWaitingMessages());
    EXPECT_EQ(window.m_messages, (std::vector<Message> { { WM_USER + 5, 1, 2 } }));
    EXPECT_TRUE(app.PumpWaitingMessages()) << "nothing waiting: returns at once";
}

// A program whose start-up makes its main window and ends the run at once, as a hidden run does.
class CShortRunApp : public CWinApp {
public:
    CShortRunApp()
        : CWinApp("KelShortRun")
    {
    }
    // What InitInstance answers; FALSE plays a failed start, though the window and the quit
    // message are made all the same.
    BOOL m_start = TRUE;
    // Both flags are set by the exit cleanup and read after AfxWinMain returns, so the application
    // object must outlive that call.
    bool m_windowGoneBeforeCleanup = false;
    bool m_qtThereForCleanup = false;

    BOOL InitInstance() override
    {
        // On the heap because a frame deletes itself with its window; m_pMainWnd being null in the
        // cleanup shows that this has happened.
        auto* frame = new CFrameWnd;
        frame->Create(nullptr, "Short run", WS_OVERLAPPEDWINDOW);
        m_pMainWnd = frame;
        AfxAddExitCleanup([this] {
            m_windowGoneBeforeCleanup = m_pMainWnd == nullptr;
            m_qtThereForCleanup = QCoreApplication::instance() != nullptr;
        });
        PostQuitMessage(7);
        return m_start;
    }
};

TEST(WinApp, AfxWinMainRunsStartLoopAndEndThenCleansUpWhileQtIsThere)
{
    // The run may change Qt's application name, which the whole test process shares, so it is put
    // back at the end.
    QString name = QCoreApplication::applicationName();
    char program[] = "/opt/kel/bin/kel";
    char* argv[] = { program, nullptr };
    {
        // AfxWinMain finds the application through the object constructed last, so each block
        // makes its own and destroys it before the next.
        CShortRunApp app;
        EXPECT_EQ(AfxWinMain(1, argv), 7);
        EXPECT_TRUE(app.m_windowGoneBeforeCleanup) << "windows left by the run are destroyed first";
        EXPECT_TRUE(app.m_qtThereForCleanup);
        // Both come from argv[0]: the name is its last path component, the help file the full path
        // with ".HLP" added.
        EXPECT_STREQ(app.m_pszExeName, "kel");
        EXPECT_STREQ(app.m_pszHelpFilePath, "/opt/kel/bin/kel.HLP");
    }
    {
        CShortRunApp app;
        app.m_start = FALSE;
        EXPECT_EQ(AfxWinMain(1, argv), 7) << "a failed start ends with ExitInstance's answer";
        EXPECT_TRUE(app.m_windowGoneBeforeCleanup);
    }
    QCoreApplication::setApplicationName(name);
}

TEST(WinApp, WaitCursorsNestAndExtraEndsDoNotUnderflow)
{
    CTestApp app("KelWinAppWait");
    auto waiting = [] {
        return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    EXPECT_FALSE(waiting());
    {
        // The count goes 1 here, 2 at BeginWaitCursor, 1 at EndWaitCursor and 0 when the block
        // ends; the cursor shows while it is above 0.
        CWaitCursor outer;
        app.BeginWaitCursor();
        EXPECT_TRUE(waiting());
        app.EndWaitCursor();
        EXPECT_TRUE(waiting()) << "the outer one is still running";
    }
    EXPECT_FALSE(waiting());
    // An end without a beginning leaves the count at 0. Were it to drop to -1, the next
    // DoWaitCursor(1) would only reach 0 and show no wait cursor.
    app.DoWaitCursor(-1);
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    app.DoWaitCursor(1);
    EXPECT_TRUE(waiting());
    app.DoWaitCursor(-1);
    EXPECT_FALSE(waiting());
}

} // namespace
