// Settings kept across runs: the chart window's display switches and the main frame's bars, and the
// settings file itself, which whatever stands in its place neither stops nor changes a run.
#include "diagram/edit/CODRuler.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramProcess.h"
#include "tests/app/ProgramRuns.h"
#include "tests/support/FileWrites.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TempFolder.h"

#include <QLocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int RunProgram(const std::string& config, const std::string& commandFile)
{
    std::string command = "XDG_CONFIG_HOME='" + config + "' '" + KEL_PROGRAM + "' '" + commandFile + "' 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A run of the program keeps what it learnt in the user's configuration folder, and the next run finds
// it there: the document folder a command file names, and the chart window's switches, also when the
// run hid its windows and ended by itself.
TEST(Settings, PersistInTheUsersConfigurationFolderAcrossRuns)
{
    TempFolder config, work;
    std::filesystem::create_directory(work.File("docs"));
    std::string first = work.Write("first.ini",
        "[CHART]\nTYPE=ANCESTOR\nHideWindows=TRUE\nDefaultDocumentPath=" + work.File("docs/")
            + "\n[database]\nfile=" + KEL_EXAMPLES_DIR + "/family.ged\nstartperson=59\n");
    ASSERT_EQ(RunProgram(config.Path(), first), 0);
    std::string stored = TempFolder::Read(config.File("Tavelin2/kel.ini"));
    EXPECT_NE(stored.find("MyDefaultDocPath"), std::string::npos) << stored;
    EXPECT_NE(stored.find("[Switch]"), std::string::npos) << stored;

    ScopedEnv guard("XDG_CONFIG_HOME", config.Path().c_str());
    KelFixture fixture("Tavelin2");
    EXPECT_EQ(fixture.app.GetProfileString("DocPath", "MyDefaultDocPath"), work.File("docs/").c_str());
    EXPECT_EQ(fixture.app.GetProfileInt("Switch", "GridVisible", 7), 1u);
    fixture.app.m_strCommandFile = work.Write("second.ini",
                                           "[CHART]\nTYPE=ANCESTOR\n[database]\nfile=" + std::string(KEL_EXAMPLES_DIR)
                                               + "/family.ged\nstartperson=59\n")
                                       .c_str();
    fixture.app.NewChartFromCommandFile();
    CKelView* pView = fixture.app.GetChartView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(KelFixture::Doc(pView)->GetPathName(), (work.File("docs/") + "New_KEL_Chart.kl2").c_str())
        << "the second run names its chart in the folder the first one was given";
}

// A run writes its settings file once as it ends, lock and disk syncs and all, and not at all when it
// changed nothing: a second run like the first leaves the file as it is.
TEST(Settings, ARunWritesTheFileOnceAndOnlyWhenSomethingChanged)
{
    TempFolder config, work;
    std::filesystem::create_directory(config.File("Tavelin2"));
    FileWrites writes(config.File("Tavelin2"), "kel.ini");
    std::string commandFile = work.Write("run.ini",
        "[CHART]\nTYPE=ANCESTOR\nHideWindows=TRUE\n[database]\nfile=" + std::string(KEL_EXAMPLES_DIR)
            + "/family.ged\nstartperson=59\n");
    ASSERT_EQ(RunProgram(config.Path(), commandFile), 0);
    EXPECT_EQ(writes.Count(), 1);
    const std::string stored = TempFolder::Read(config.File("Tavelin2/kel.ini"));
    EXPECT_NE(stored.find("[Switch]"), std::string::npos) << stored;
    ASSERT_EQ(RunProgram(config.Path(), commandFile), 0);
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_EQ(TempFolder::Read(config.File("Tavelin2/kel.ini")), stored);
}

TEST(Settings, ViewportSwitchesStartWithDefaultsAndPersist)
{
    TempFolder config; // no switches stored yet, whatever ran before in this process
    ScopedEnv guard("XDG_CONFIG_HOME", config.Path().c_str());
    {
        KelFixture fixture("KelSwitchTest");
        CKelView* pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        CKelViewport* pViewport = pView->GetViewport();
        EXPECT_TRUE(pViewport->m_bGridVisible);
        EXPECT_TRUE(pViewport->m_bPagesVisible);
        EXPECT_TRUE(pViewport->m_bCutMarks);
        EXPECT_FALSE(pViewport->m_bSnapToGrid);
        EXPECT_FALSE(pViewport->m_bAngleSnap);
        EXPECT_FALSE(pViewport->IsRulerVisible(CKelViewport::kHorizontal));
        EXPECT_EQ(pViewport->m_nMinZoom, 10);
        EXPECT_EQ(pViewport->m_nMaxZoom, 1000);
        pViewport->m_bGridVisible = FALSE;
        pViewport->m_bCutMarks = FALSE;
        pViewport->ShowRuler(CKelViewport::kHorizontal, TRUE);
    } // the window closes with the program: its switches are written
    KelFixture fixture("KelSwitchTest");
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(pView->GetViewport()->m_bGridVisible);
    EXPECT_FALSE(pView->GetViewport()->m_bCutMarks);
    EXPECT_TRUE(pView->GetViewport()->IsRulerVisible(CKelViewport::kVertical));
    EXPECT_EQ(fixture.app.GetProfileInt("Switch", "RulersVisible", 0), 1u);
}

TEST(Settings, AllOffIsStoredWhenTheMainFrameCloses)
{
    KelFixture fixture("KelBarsTest");
    ASSERT_NE(fixture.frame, nullptr);
    fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_ALL_OFF, 0);
    EXPECT_TRUE(fixture.frame->IsAllOff());
    EXPECT_FALSE(fixture.frame->GetToolBar(0)->IsWindowVisible());

    fixture.app.SetRunningCommandFile(TRUE);
    fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_ALL_ON, 0);
    EXPECT_TRUE(fixture.frame->IsAllOff()) << "commands are ignored while a command file runs";
    fixture.frame->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(fixture.frame->GetSafeHwnd()) << "and closing is refused";
    fixture.app.SetRunningCommandFile(FALSE);

    fixture.frame->SendMessage(WM_CLOSE, 0, 0);
    fixture.frame = nullptr;
    EXPECT_EQ(fixture.app.GetProfileInt("ToolBar", "AllOff", 0), 1u);
    for (const char* value : { "ToolBarVisible", "ZoomBarVisible", "CanvasBarVisible", "StatusBarVisible" }) {
        SCOPED_TRACE(value);
        EXPECT_EQ(fixture.app.GetProfileInt("ToolBar", value, 1), 0u);
    }
}

// The unit of measure is the stored one, except the stored 8 (points), which stands for the user's own
// measurement system and is asked again at every start: centimetres where it is metric, else inches.
TEST(Settings, UnitOfMeasureFollowsTheUsersMeasurementSystemUnlessOneIsStored)
{
    const QLocale previous;
    struct Case {
        const char* name;
        int nStored;
        QLocale locale;
        WORD nUnit;
    } cases[] = {
        { "metric system", 8, QLocale(QLocale::German, QLocale::Germany), 5 },
        { "imperial system", 8, QLocale(QLocale::English, QLocale::UnitedStates), 0 },
        { "millimetres stored", 4, QLocale(QLocale::English, QLocale::UnitedStates), 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        KelFixture fixture("KelUnitsTest");
        fixture.app.WriteProfileInt("Settings", "UnitsOfMeasure", c.nStored);
        CKelView* pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pView->GetViewport()->GetRuler()->GetUnits(), c.nUnit);
    }
    QLocale::setDefault(previous);
}

namespace {

// What a folder holds, entry by entry and in its folders too: its kind, and a file's bytes (a large
// one's size) or a link's target, so that any change shows.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string& what = entries[fs::relative(entry.path(), folder).string()];
        if (fs::is_symlink(status))
            what = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status))
            what = entry.file_size() > 65536 ? "file of " + std::to_string(entry.file_size()) + " bytes"
                                             : "file: " + TempFolder::Read(entry.path().string());
        else
            what = "kind " + std::to_string(int(status.type()));
    }
    return entries;
}

// A hidden run of the example family's ancestor chart with one output, the chart file.
std::string SmallRun(const std::string& output)
{
    return "[CHART]\nHideWindows=TRUE\nTYPE=ANCESTOR\nOUTPUT=" + output + "\nOutPutNative=TRUE\n[database]\nfile="
        + std::string(KEL_EXAMPLES_DIR) + "/family.ged\nstartperson=59\n[Ancestor]\ngenerations=2\n";
}

const std::string kEarlier = "[Settings]\nUnitsOfMeasure=4\n";

struct SettingsRow {
    const char* name;
    // Puts things in place in the settings folder (which exists) and in another folder beside it.
    std::function<void(const std::string& settings, const std::string& other)> prepare;
    // What is said of the settings file after its name, "<settings>" standing for the settings folder;
    // empty: nothing is said of it.
    std::string told;
    bool bSaved; // the run's settings reach the file (or the file a link names)
    std::function<void(const std::string& settings, const std::string& other)> check;
    int code = 0;
    double minSeconds = 0;
};

// Runs each row as a whole process in a configuration folder and a temporary folder of its own: the
// run ends by itself, with the code it has without a settings file, says what it says once, writes its
// output, and leaves the settings folder as it was unless it saved into it, with no file of its own left
// there or in the temporary folder.
void RunSettingsRows(const std::vector<SettingsRow>& rows)
{
    for (const SettingsRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder config, other, work, temporary;
        const std::string settings = config.File("Tavelin2");
        fs::create_directory(settings);
        ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
        ScopedEnv temporaryHome("TMPDIR", temporary.Path().c_str());
        row.prepare(settings, other.Path());
        const auto before = Snapshot(config.Path());
        const std::string output = row.code == 0 ? work.File("out") : work.File("missing/out");
        const ProgramOutcome outcome
            = ProgramProcess::Run(work.Write("run.ini", SmallRun(output)), { work.Path(), 60 });
        std::string told = row.told;
        if (const size_t at = told.find("<settings>"); at != std::string::npos)
            told.replace(at, 10, settings);
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        EXPECT_LT(outcome.seconds, 30) << "ends by itself, without waiting";
        EXPECT_GE(outcome.seconds, row.minSeconds);
        EXPECT_EQ(int(Occurrences(outcome.told, "The settings file " + settings + "/kel.ini")),
            row.told.empty() ? 0 : 1)
            << outcome.told;
        EXPECT_NE(outcome.told.find(told), std::string::npos) << told << "\n---\n" << outcome.told;
        if (row.code == 0) {
            EXPECT_TRUE(fs::is_regular_file(work.File("out.KL2")));
        }
        if (!row.bSaved) {
            EXPECT_EQ(Snapshot(config.Path()), before);
        } else if (!fs::is_symlink(settings + "/kel.ini")) {
            EXPECT_NE(TempFolder::Read(settings + "/kel.ini").find("[Switch]"), std::string::npos);
        }
        for (const auto& [name, what] : Snapshot(config.Path()))
            EXPECT_EQ(name.find("/."), std::string::npos) << name << " left behind";
        for (const auto& [name, what] : Snapshot(temporary.Path()))
            EXPECT_NE(name.rfind("kel-", 0), 0u) << name << " left in the temporary folder";
        row.check(settings, other.Path());
    }
}

void NothingMore(const std::string&, const std::string&) { }

void HoldLock(const std::string& path, int& fd)
{
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
}

} // namespace

// A settings file is read only when it is a regular file of a sane size, and written only over one
// that is not write-protected, or where there is none; whatever else stands in its place (or in its
// lock's) is named once with the reason and left as it was, and the run goes on with the default
// settings and ends as it would have.
TEST(SettingsFile, WhateverStandsInItsPlaceNeitherStopsNorChangesARun)
{
    const std::string cannotRead = "cannot be read, so the program goes on with its default settings and saves none. ";
    const std::string notWritten = "could not be written, so the settings of this run are not saved. ";
    const std::string notAFile = "It is not a file but a pipe, a device or a socket.";
    int heldLock = -1;
    const std::vector<SettingsRow> rows = {
        { "no settings file yet", NothingMore, "", true, NothingMore },
        { "a pipe",
            [](const std::string& s, const std::string&) { ASSERT_EQ(::mkfifo((s + "/kel.ini").c_str(), 0600), 0); },
            cannotRead + notAFile, false, NothingMore },
        { "a pipe, in a run whose output fails",
            [](const std::string& s, const std::string&) { ASSERT_EQ(::mkfifo((s + "/kel.ini").c_str(), 0600), 0); },
            cannotRead + notAFile, false, NothingMore, 1 },
        { "a link to a pipe",
            [](const std::string& s, const std::string& o) {
                ASSERT_EQ(::mkfifo((o + "/pipe").c_str(), 0600), 0);
                fs::create_symlink(o + "/pipe", s + "/kel.ini");
            },
            cannotRead + notAFile, false,
            [](const std::string&, const std::string& o) { EXPECT_TRUE(fs::is_fifo(o + "/pipe")); } },
        { "a sparse file of 10 GB",
            [](const std::string& s, const std::string&) {
                const std::string file = s + "/kel.ini";
                std::ofstream(file) << kEarlier;
                fs::resize_file(file, 10ull << 30);
            },
            cannotRead + "It is larger than 1 MB, and a settings file is never that large.", false, NothingMore },
        { "a folder",
            [](const std::string& s, const std::string&) {
                fs::create_directory(s + "/kel.ini");
                std::ofstream(s + "/kel.ini/inside") << "kept";
            },
            cannotRead + "It is a folder.", false,
            [](const std::string& s, const std::string&) {
                EXPECT_EQ(TempFolder::Read(s + "/kel.ini/inside"), "kept");
            } },
        { "a write-protected file",
            [](const std::string& s, const std::string&) {
                std::ofstream(s + "/kel.ini") << kEarlier;
                fs::permissions(s + "/kel.ini", fs::perms::owner_read | fs::perms::group_read);
            },
            notWritten + "The file is write-protected: it is not replaced.", false,
            [](const std::string& s, const std::string&) {
                EXPECT_EQ(fs::status(s + "/kel.ini").permissions(), fs::perms::owner_read | fs::perms::group_read);
            } },
        { "a write-protected file that already holds the run's settings",
            [](const std::string& s, const std::string& o) {
                // What a first run leaves, write-protected: the second has nothing to save.
                TempFolder first;
                ASSERT_EQ(ProgramProcess::Run(first.Write("run.ini", SmallRun(first.File("out"))), { o }).code, 0);
                fs::permissions(s + "/kel.ini", fs::perms::owner_read);
            },
            "", false, NothingMore },
        { "a link into another folder, to a file there",
            [](const std::string& s, const std::string& o) {
                std::ofstream(o + "/kel.ini") << kEarlier;
                fs::create_symlink(o + "/kel.ini", s + "/kel.ini");
            },
            "", true,
            [](const std::string& s, const std::string& o) {
                EXPECT_EQ(fs::read_symlink(s + "/kel.ini"), o + "/kel.ini") << "the link stays";
                const std::string saved = TempFolder::Read(o + "/kel.ini");
                EXPECT_NE(saved.find("[Switch]"), std::string::npos) << saved;
                EXPECT_NE(saved.find("UnitsOfMeasure=4"), std::string::npos) << "and keeps what it held";
                EXPECT_EQ(Snapshot(o).size(), 1u) << "nothing left beside it";
            } },
        { "a file in place of the settings folder",
            [](const std::string& s, const std::string&) {
                fs::remove(s);
                std::ofstream(s) << "kept";
            },
            cannotRead + "A part of its path is a file, not a folder.", false, NothingMore },
        { "a folder in place of the lock",
            [](const std::string& s, const std::string&) { fs::create_directory(s + "/kel.ini.lock"); },
            notWritten + "Its lock <settings>/kel.ini.lock is a folder, not a file.", false, NothingMore },
        { "a link in place of the lock",
            [](const std::string& s, const std::string& o) { fs::create_symlink(o + "/lock", s + "/kel.ini.lock"); },
            notWritten + "Its lock <settings>/kel.ini.lock is a link, not a file.", false,
            [](const std::string&, const std::string& o) { EXPECT_FALSE(fs::exists(o + "/lock")); } },
        { "a lock another run holds",
            [&](const std::string& s, const std::string&) { HoldLock(s + "/kel.ini.lock", heldLock); },
            notWritten + "Another run of the program held its lock <settings>/kel.ini.lock all the time it waited.",
            false, [&](const std::string&, const std::string&) { ::close(heldLock); }, 0, 2.0 },
        { "a lock a killed run left",
            [](const std::string& s, const std::string&) { std::ofstream(s + "/kel.ini.lock") << "4711"; }, "", true,
            [](const std::string& s, const std::string&) { EXPECT_FALSE(fs::exists(s + "/kel.ini.lock")); } },
    };
    RunSettingsRows(rows);
}

// A device node in the settings file's place, or named by a link there, is neither read nor replaced:
// the node stays the node it was. The nodes are made here, in the test's own folders, never the
// machine's own /dev.
TEST(SettingsFile, ADeviceInItsPlaceIsNeitherReadNorReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node takes the superuser";
    const std::string notADevice = "cannot be read, so the program goes on with its default settings and saves none."
                                   " It is not a file but a pipe, a device or a socket.";
    auto isNullNode = [](const std::string& path) {
        struct stat st { };
        EXPECT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << path;
        EXPECT_EQ(st.st_rdev, makedev(1, 3)) << path;
    };
    const std::vector<SettingsRow> rows = {
        { "a link to a device node",
            [](const std::string& s, const std::string& o) {
                ASSERT_EQ(::mknod((o + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                fs::create_symlink(o + "/null", s + "/kel.ini");
            },
            notADevice, false, [&](const std::string&, const std::string& o) { isNullNode(o + "/null"); } },
        { "a device node",
            [](const std::string& s, const std::string&) {
                ASSERT_EQ(::mknod((s + "/kel.ini").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
            },
            notADevice, false, [&](const std::string& s, const std::string&) { isNullNode(s + "/kel.ini"); } },
        { "a device node in place of the lock",
            [](const std::string& s, const std::string&) {
                ASSERT_EQ(::mknod((s + "/kel.ini.lock").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
            },
            "could not be written, so the settings of this run are not saved. Its lock <settings>/kel.ini.lock is "
            "not a file but a pipe, a device or a socket.",
            false, [&](const std::string& s, const std::string&) { isNullNode(s + "/kel.ini.lock"); } },
    };
    RunSettingsRows(rows);
}

namespace {

struct ToolkitRow {
    const char* name;
    // Puts things in place in the configuration folder and in the home folder; false when it could not.
    std::function<bool(const std::string& config, const std::string& home)> prepare;
    // What is said, "<config>" standing for the configuration folder; empty: nothing is said of the
    // toolkit's files.
    std::string told;
    // The toolkit writes its settings file as a dialog closes, as it does when nothing is amiss with it.
    bool bDialogsSave = false;
};

// Runs each row as whole processes in a configuration folder, a home folder and a temporary folder of
// their own: a hidden run, and (on a display of the test's own) a run in a window whose File > Open dialog
// is opened and cancelled. Each ends by itself without waiting on anything, says what it says once, and
// leaves the toolkit's files as they were, unless they were the toolkit's to write; nothing of its own is
// left in the temporary folder.
void RunToolkitRows(const std::vector<ToolkitRow>& rows)
{
    TestDisplay display;
    if (display.Name().empty())
        std::cout << "the window runs are left out: they need Xvfb and xdotool\n";
    for (const ToolkitRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder config, home, work, temporary;
        ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
        ScopedEnv homeFolder("HOME", home.Path().c_str());
        ScopedEnv temporaryHome("TMPDIR", temporary.Path().c_str());
        if (!row.prepare(config.Path(), home.Path())) {
            std::cout << "skipped \"" << row.name << "\": " << kNoDevices << "\n";
            continue;
        }
        auto toolkitFiles = [&] {
            auto entries = Snapshot(config.Path());
            std::erase_if(entries, [](const auto& entry) { return entry.first.rfind("Tavelin2", 0) == 0; });
            return entries;
        };
        const auto before = toolkitFiles();
        std::string told = row.told;
        for (const auto& [name, path] : { std::pair { "<config>", config.Path() }, { "<home>", home.Path() } })
            for (size_t at = told.find(name); at != std::string::npos; at = told.find(name))
                told.replace(at, std::strlen(name), path);
        auto expectTold = [&](const ProgramOutcome& outcome) {
            EXPECT_EQ(int(Occurrences(outcome.told, "dialogs' settings file")
                          + Occurrences(outcome.told, "font settings file")),
                told.empty() ? 0 : 1)
                << outcome.told;
            EXPECT_NE(outcome.told.find(told), std::string::npos) << told << "\n---\n" << outcome.told;
        };

        const ProgramOutcome hidden
            = ProgramProcess::Run(work.Write("run.ini", SmallRun(work.File("out"))), { work.Path(), 60 });
        EXPECT_EQ(hidden.code, 0) << hidden.told;
        EXPECT_LT(hidden.seconds, 30) << "ends by itself, without waiting";
        expectTold(hidden);
        EXPECT_EQ(toolkitFiles(), before);

        if (!display.Name().empty()) {
            const std::string shown = work.Write("window.ini",
                "[CHART]\nTYPE=ANCESTOR\n[database]\nfile=" + std::string(KEL_EXAMPLES_DIR)
                    + "/family.ged\nstartperson=59\n[Ancestor]\ngenerations=2\n");
            ProgramProcess::Options options { work.Path(), 300 };
            options.environment = display.Environment();
            ProgramProcess program(shown, options);
            if (!display.WaitForWindows(program.Pid(), 1, 120)) {
                const std::string titles = display.Titles(program.Pid());
                program.Signal(SIGTERM);
                const ProgramOutcome outcome = program.Wait();
                FAIL() << "the main window shows" << titles << "\n--- the program (signal " << outcome.signal
                       << ", code " << outcome.code << "):\n"
                       << outcome.told << display.Said();
            }
            // The main window ignores Ctrl+O while the chart is still being built, which on a busy machine
            // goes on after the window shows, and a key may land before a window has the keyboard: each
            // key is pressed again until what it does shows.
            bool bShown = false;
            for (int nTry = 0; nTry < 10 && !bShown && program.Running(); ++nTry) {
                const std::string main = display.Ask(
                    "search --onlyvisible --pid " + std::to_string(program.Pid()) + " --name '^Tavelin'");
                display.Ask("windowfocus --sync " + main.substr(0, main.find('\n')));
                display.Ask("key ctrl+o");
                bShown = display.WaitForTitle(program.Pid(), "Open", true, 20);
            }
            EXPECT_TRUE(bShown) << "File > Open shows its dialog" << display.Titles(program.Pid());
            bool bCancelled = false;
            for (int nTry = 0; nTry < 3 && bShown && !bCancelled; ++nTry) {
                display.Ask("key Escape");
                bCancelled = display.WaitForTitle(program.Pid(), "Open", false, 20);
            }
            EXPECT_TRUE(bCancelled) << "and is cancelled" << display.Titles(program.Pid());
            // The toolkit writes its settings as the dialog goes, which on a busy machine may be long after
            // it has left the screen: waited for, within the run's own time, before the signal ends the run.
            auto dialogsSaved = [&] {
                return TempFolder::Read(config.File("QtProject.conf")).find("[FileDialog]") != std::string::npos;
            };
            while (row.bDialogsSave && bCancelled && !dialogsSaved() && program.Running())
                ::usleep(100000);
            program.Signal(SIGTERM);
            const ProgramOutcome outcome = program.Wait();
            EXPECT_EQ(outcome.signal, SIGTERM) << outcome.told;
            expectTold(outcome);
            const auto after = toolkitFiles();
            if (row.bDialogsSave) {
                EXPECT_TRUE(dialogsSaved());
            } else {
                EXPECT_EQ(after, before);
            }
        }
        for (const auto& [name, what] : Snapshot(temporary.Path()))
            EXPECT_NE(name.rfind("kel-", 0), 0u) << name << " left in the temporary folder";
    }
}

bool MakeFifo(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    return ::mkfifo(path.c_str(), 0600) == 0;
}

} // namespace

// The window toolkit's own settings file, where the file dialogs keep the folders they showed, and the
// user's font settings are read and written by code that is not the program's. Whatever stands in their
// place that is not a regular file they may take (or a folder, for the font settings) is named once with
// the reason and kept from them: nothing waits on it, nothing replaces it, and File > Open still shows its
// dialog.
TEST(ToolkitFiles, WhateverStandsInTheirPlaceNeitherStopsNorChangesARun)
{
    const std::string dialogs = "The file dialogs' settings file <config>/QtProject.conf cannot be used, so the "
                                "file and colour dialogs start afresh and save nothing into it. ";
    const std::string notAFile = "It is not a file but a pipe, a device or a socket.";
    const std::string fonts = " cannot be read, so the program uses the system's font settings alone. " + notAFile;
    const std::vector<ToolkitRow> rows = {
        { "none yet", [](const std::string&, const std::string&) { return true; }, "", true },
        { "a file of the toolkit's",
            [](const std::string& c, const std::string&) {
                std::ofstream(c + "/QtProject.conf") << "[Qt]\ncustomColors=@Invalid()\n";
                return true;
            },
            "", true },
        { "a pipe", [](const std::string& c, const std::string&) { return MakeFifo(c + "/QtProject.conf"); },
            dialogs + notAFile },
        { "a folder",
            [](const std::string& c, const std::string&) {
                fs::create_directory(c + "/QtProject.conf");
                std::ofstream(c + "/QtProject.conf/inside") << "kept";
                return true;
            },
            dialogs + "It is a folder." },
        { "a write-protected file",
            [](const std::string& c, const std::string&) {
                std::ofstream(c + "/QtProject.conf") << "[FileDialog]\nlastVisited=file:///kept\n";
                fs::permissions(c + "/QtProject.conf", fs::perms::owner_read);
                return true;
            },
            dialogs + "The file is write-protected: it is not replaced." },
        { "a sparse file of 10 GB",
            [](const std::string& c, const std::string&) {
                std::ofstream(c + "/QtProject.conf") << "[Qt]\n";
                fs::resize_file(c + "/QtProject.conf", 10ull << 30);
                return true;
            },
            dialogs + "It is larger than 1 MB, and a settings file is never that large." },
        { "a pipe in place of its lock",
            [](const std::string& c, const std::string&) { return MakeFifo(c + "/QtProject.conf.lock"); },
            dialogs + "Its lock <config>/QtProject.conf.lock is not a file but a pipe, a device or a socket." },
        { "a folder in place of its lock",
            [](const std::string& c, const std::string&) { return fs::create_directory(c + "/QtProject.conf.lock"); },
            dialogs + "Its lock <config>/QtProject.conf.lock is a folder, not a file." },
        { "a pipe as the font settings",
            [](const std::string& c, const std::string&) { return MakeFifo(c + "/fontconfig/fonts.conf"); },
            "The font settings file <config>/fontconfig/fonts.conf" + fonts, true },
        { "a pipe among the font settings",
            [](const std::string& c, const std::string&) { return MakeFifo(c + "/fontconfig/conf.d/50-mine.conf"); },
            "The font settings file <config>/fontconfig/conf.d/50-mine.conf" + fonts, true },
    };
    RunToolkitRows(rows);
}

// A device node, or a link to one, in their place is neither read nor replaced. The nodes are made in the
// test's own folders, never the machine's own /dev; without the superuser these cases are skipped.
TEST(ToolkitFiles, ADeviceInTheirPlaceIsNeitherReadNorReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << kNoDevices;
    const std::vector<ToolkitRow> rows = {
        { "the dialogs' settings file a link to a device node",
            [](const std::string& c, const std::string& h) { return LinkToAHarmlessDevice(h, c + "/QtProject.conf"); },
            "The file dialogs' settings file <config>/QtProject.conf cannot be used, so the file and colour dialogs "
            "start afresh and save nothing into it. It is not a file but a pipe, a device or a socket." },
        { "the old font settings file a zero device",
            [](const std::string&, const std::string& h) { return MakeDevice(h + "/.fonts.conf", Device::Zero); },
            "The font settings file <home>/.fonts.conf cannot be read, so the program uses the system's font "
            "settings alone. It is not a file but a pipe, a device or a socket.",
            true },
    };
    RunToolkitRows(rows);
}

// A settings file on a file system that cannot take it (read-only, every entry for a file taken, no space
// left) is named with the real reason, and left as it was; the run ends as it would have.
TEST(SettingsFile, FileSystemsThatCannotTakeItSaySo)
{
    if (!ProgramProcess::CanMount())
        GTEST_SKIP() << "mounting a file system of the run's own needs the superuser and mount namespaces";
    struct Row {
        const char* name;
        const char* options; // of the tmpfs mounted over the settings folder
        const char* prepare; // shell lines run once the settings file is in it, in the settings folder
        std::string reason; // "<settings>" stands for the settings folder
    };
    const Row rows[] = {
        { "read-only", "size=1m", "mount -o remount,ro .",
            "The file system that holds <settings> is read-only: nothing can be written there." },
        { "every entry for a file taken, space left", "size=1m,nr_inodes=8",
            "i=0; while true 2>>../filling.log > filler$i; do i=$((i+1)); done",
            "No file can be added to the disk that holds <settings>: it has space left, but every entry for a file on "
            "it (inode) is taken." },
        { "no space left", "size=8k", "printf '%016384d' 0 2>>../filling.log > filler",
            "The disk is full: no space is left on it." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder config, work;
        const std::string settings = config.File("Tavelin2"), after = work.File("after");
        fs::create_directory(settings);
        fs::create_directory(after);
        ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
        ProgramProcess::Options options { work.Path(), 60 };
        options.mountScript = "mount -t tmpfs -o " + std::string(row.options) + " kel-test '" + settings
            + "' || exit 125\ncd '" + settings + "' && printf '" + "[Settings]\\nUnitsOfMeasure=4\\n' > kel.ini\n"
            + row.prepare + "\ncd '" + work.Path() + "'\n\"$0\" \"$@\"; code=$?\ncp -a '" + settings + "'/. '" + after
            + "'/\nexit $code\n";
        const ProgramOutcome outcome = ProgramProcess::Run(work.Write("run.ini", SmallRun(work.File("out"))), options);
        EXPECT_EQ(outcome.code, 0) << outcome.told;
        EXPECT_LT(outcome.seconds, 30);
        std::string reason = row.reason;
        if (const size_t at = reason.find("<settings>"); at != std::string::npos)
            reason.replace(at, 10, settings);
        const std::string told = "The settings file " + settings
            + "/kel.ini could not be written, so the settings of this run are not saved. " + reason;
        EXPECT_EQ(int(Occurrences(outcome.told, told)), 1) << told << "\n---\n" << outcome.told;
        EXPECT_EQ(TempFolder::Read(after + "/kel.ini"), kEarlier);
        for (const auto& [name, what] : Snapshot(after))
            EXPECT_NE(name[0], '.') << name << " left behind";
    }
}

// A temporary folder that cannot take the copy of the settings a run edits (read-only, full) is named as
// what failed: the settings file was read, and is left as it was, and the run ends as it would have. It
// was said to be a settings file that "cannot be read".
TEST(SettingsFile, ATemporaryFolderThatCannotTakeItsCopySaysSo)
{
    if (!ProgramProcess::CanMount())
        GTEST_SKIP() << "mounting a file system of the run's own needs the superuser and mount namespaces";
    struct Row {
        const char* name;
        const char* options; // of the tmpfs mounted as the temporary folder
        const char* prepare; // shell lines run in it once it is mounted
        const char* reason;
    };
    const Row rows[] = {
        { "read-only", "size=1m", "mount -o remount,ro .", "Read-only file system" },
        { "full", "size=8k", "printf '%016384d' 0 2>>../filling.log > filler", "No space left on device" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder config, work;
        const std::string settings = config.File("Tavelin2"), temporary = work.File("tmp");
        fs::create_directory(settings);
        fs::create_directory(temporary);
        std::ofstream(settings + "/kel.ini") << kEarlier;
        ScopedEnv configHome("XDG_CONFIG_HOME", config.Path().c_str());
        ScopedEnv temporaryHome("TMPDIR", temporary.c_str());
        ProgramProcess::Options options { work.Path(), 60 };
        options.mountScript = "mount -t tmpfs -o " + std::string(row.options) + " kel-test '" + temporary
            + "' || exit 125\ncd '" + temporary + "' && " + row.prepare + "\ncd '" + work.Path() + "'\n\"$0\" \"$@\"\n";
        const ProgramOutcome outcome = ProgramProcess::Run(work.Write("run.ini", SmallRun(work.File("out"))), options);
        EXPECT_EQ(outcome.code, 0) << outcome.told;
        const std::string told = "The settings file " + settings
            + "/kel.ini was read but cannot be used, so the program goes on with its default settings and saves none. "
              "No copy of it could be made in the temporary folder "
            + temporary + "/: " + row.reason + ".";
        EXPECT_EQ(int(Occurrences(outcome.told, told)), 1) << told << "\n---\n" << outcome.told;
        EXPECT_EQ(outcome.told.find("cannot be read"), std::string::npos) << outcome.told;
        EXPECT_EQ(TempFolder::Read(settings + "/kel.ini"), kEarlier);
    }
}
