// Outputs written where a person's files are at risk or the file system is not the usual one, each case
// a whole run of the program: links that other users made in shared folders, NFS's locks, file systems
// that are read-only, full or out of entries for files, and runs interrupted whatever thread the
// signal reaches. The run ends with the code and the reason that say what happened, replaces only what
// it should and leaves no hidden file behind.
#include "tests/app/HeldRun.h"
#include "tests/app/ProgramRuns.h"
#include "tests/support/TestDisplay.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534; // nobody

// A hourglass chart of the example family without outputs: the run writes its halves' settings back
// into the command file, which it changes.
std::string HourglassWritingBack()
{
    return "[CHART]\nHideWindows=TRUE\nTYPE=HOURGLASS\n[database]\n" + kPerson
        + "[HourGlass]\nAncestorGenerations=1\nDescendantGenerations=1\nBoxGap=31\n"
          "[Box]\nWidth=150\nHeight=50\nFrameLocation=NONE\n";
}

void MakeLink(const std::string& to, const std::string& at, uid_t owner)
{
    fs::create_symlink(to, at);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0) << std::strerror(errno);
}

// The signals each thread of the process holds back, by thread ("<id> <name>").
std::map<std::string, unsigned long long> HeldByThread(pid_t pid)
{
    std::map<std::string, unsigned long long> held;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string name;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Name:", 0) == 0)
                name = line.substr(line.find_first_not_of(" \t", 5));
            if (line.rfind("SigBlk:", 0) == 0)
                held[task.path().filename().string() + " " + name] = std::stoull(line.substr(7), nullptr, 16);
        }
    }
    return held;
}

// The thread of the run's own that takes the signals: while it waits for them the system shows them as
// let through.
bool TakesTheSignals(const std::string& thread)
{
    return thread.size() > 8 && thread.substr(thread.size() - 8) == " signals";
}

bool Holds(unsigned long long mask, int nSignal) { return (mask >> (nSignal - 1)) & 1; }

} // namespace

// As the superuser in a folder every user may write to and whose sticky bit keeps each user's files
// their own (/tmp), an output whose name another user's link takes, or whose way leads through one, is
// refused, as the system's protection of such links would refuse it: the link cannot make the run
// replace a file of the superuser's. A link of the user's own or of the folder's owner, or one in a
// folder without that protection, is followed; one in a folder that cannot be looked at is not, since
// whether the folder is shared cannot be told.
TEST(OutputsInSharedFolders, ALinkAnotherUserMadeIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link that another user owns needs the superuser";
    const std::string refusal = "On its way is a link that another user made in a folder every user may write to";
    struct Row {
        const char* name;
        mode_t mode; // of the folder the links are in
        uid_t owner;
        // Makes the links in the folder, to the superuser's file "roots.KL2" or folder "roots"; the OUTPUT.
        std::function<std::string(const TempFolder&, const std::string& shared)> makeLinks;
        std::vector<std::string> refused; // the outputs refused
        bool unseen = false; // the shared folder cannot be looked at (a stat of it fails)
    };
    auto chartLink = [](uid_t owner) {
        return [owner](const TempFolder& f, const std::string& shared) {
            MakeLink(f.File("roots.KL2"), shared + "/out.KL2", owner);
            return shared + "/out";
        };
    };
    const Row rows[] = {
        { "another user's link in a shared folder", 01777, 0, chartLink(kOtherUser), { ".KL2" } },
        { "the user's own link there", 01777, 0, chartLink(0), {} },
        { "a link of the folder's owner", 01777, kOtherUser, chartLink(kOtherUser), {} },
        { "another user's link in a folder all may write to, without the sticky bit", 0777, 0, chartLink(kOtherUser),
            {} },
        { "another user's link in a sticky folder only its owner writes to", 01755, 0, chartLink(kOtherUser), {} },
        { "the user's link to another user's link there", 01777, 0,
            [](const TempFolder& f, const std::string& shared) {
                MakeLink(f.File("roots.KL2"), shared + "/theirs", kOtherUser);
                MakeLink(shared + "/theirs", shared + "/out.KL2", 0);
                return shared + "/out";
            },
            { ".KL2" } },
        { "another user's link to a folder, on the outputs' way", 01777, 0,
            [](const TempFolder& f, const std::string& shared) {
                MakeLink(f.File("roots"), shared + "/web", kOtherUser);
                return shared + "/web/out";
            },
            { ".BMP", ".JPG", ".KL2" } },
        { "another user's link in a shared folder that cannot be looked at", 01777, 0, chartLink(kOtherUser),
            { ".KL2" }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string shared = folder.File("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), row.owner, row.owner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), row.mode), 0);
        folder.Write("roots.KL2", "the superuser's own");
        fs::create_directory(folder.File("roots"));
        const std::string base = row.makeLinks(folder, shared);
        ProgramProcess::Options options;
        if (row.unseen)
            options.environment = ProgramProcess::Preloaded({ "KEL_FAULT_STAT=" + shared });
        const ProgramOutcome outcome = RunIn(folder, CommandFile(Outputs(base)), options);
        EXPECT_EQ(outcome.code, row.refused.empty() ? 0 : 1) << outcome.told;
        EXPECT_LT(outcome.seconds, 60);
        for (const std::string& extension : row.refused)
            ExpectTold(outcome, { "Unable to create the output file " + base + extension + "; " + refusal });
        const bool bFollowed = row.refused.empty();
        EXPECT_EQ(TempFolder::Read(folder.File("roots.KL2")) == "the superuser's own", !bFollowed);
        EXPECT_TRUE(Names(folder.File("roots")).empty());
        EXPECT_TRUE(HiddenNames(shared).empty());
        EXPECT_TRUE(fs::is_symlink(shared + (row.refused.size() == 3 ? "/web" : "/out.KL2")));
    }

    // A command file the program writes back is such an output too, whether or not the system lets the
    // run read it through the link.
    TempFolder folder;
    const std::string shared = folder.File("shared");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string text = HourglassWritingBack();
    const std::string roots = folder.Write("roots.ini", text);
    MakeLink(roots, shared + "/hourglass.ini", kOtherUser);
    const ProgramOutcome outcome = ProgramProcess::Run(shared + "/hourglass.ini", { folder.Path() });
    EXPECT_NE(outcome.code, 0) << outcome.told;
    EXPECT_EQ(TempFolder::Read(roots), text);
    EXPECT_TRUE(HiddenNames(shared).empty());
}

// NFS carries out a lock of a whole file as a lock of its bytes, and grants an exclusive one only through
// a descriptor open for writing: the run writes its outputs, over those of an earlier run too, and the
// command file it writes back. Where no lock is granted at all, each output is refused with the reason
// and no hidden file is left behind.
TEST(OutputsOnEveryFileSystem, TheTemporaryFilesAreLockedAsNfsLocks)
{
    const std::vector<std::string> outputs = { "out.BMP", "out.JPG", "out.KL2", "run.ini" };
    struct Row {
        const char* name;
        const char* fault;
        bool earlier; // outputs of an earlier run are there
        int code;
        std::vector<std::string> told;
    };
    const Row rows[] = {
        { "NFS's locks", "KEL_FAULT_NFS_LOCKS=1", false, 0, {} },
        { "NFS's locks, over an earlier run's outputs", "KEL_FAULT_NFS_LOCKS=1", true, 0, {} },
        { "no lock granted", "KEL_FAULT_NO_LOCKS=1", true, 1,
            { "out.BMP; No locks available.", "out.JPG; No locks available.", "out.KL2; No locks available." } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        if (row.earlier)
            for (const char* name : { "out.BMP", "out.JPG", "out.KL2" })
                folder.Write(name, "earlier");
        ProgramProcess::Options options;
        options.environment = ProgramProcess::Preloaded({ row.fault });
        const ProgramOutcome outcome = RunIn(folder, CommandFile(Outputs(folder.File("out"))), options);
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        EXPECT_LT(outcome.seconds, 60);
        ExpectTold(outcome, row.told);
        EXPECT_EQ(
            Names(folder.Path()), row.code == 0 || row.earlier ? outputs : std::vector<std::string> { "run.ini" });
        EXPECT_EQ(TempFolder::Read(folder.File("out.BMP")) == "earlier", row.code != 0);
    }

    TempFolder folder;
    const std::string text = HourglassWritingBack();
    const std::string file = folder.Write("hourglass.ini", text);
    ProgramProcess::Options options { folder.Path() };
    options.environment = ProgramProcess::Preloaded({ "KEL_FAULT_NFS_LOCKS=1" });
    const ProgramOutcome outcome = ProgramProcess::Run(file, options);
    EXPECT_EQ(outcome.code, 0) << outcome.told;
    EXPECT_NE(TempFolder::Read(file), text) << "the halves' settings written back";
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string> { "hourglass.ini" });
}

// File systems of the run's own (tmpfs, in a mount namespace of its own): one mounted read-only over an
// earlier output, one whose entries for files (inodes) are all taken while space is left, one without
// space. Each output is refused with its real reason, the earlier output stays, and nothing else is left.
TEST(OutputsOnEveryFileSystem, FileSystemsThatCannotTakeAnOutputSaySo)
{
    if (!ProgramProcess::CanMount())
        GTEST_SKIP() << "mounting a file system of the run's own needs the superuser and mount namespaces";
    struct Row {
        const char* name;
        const char* options; // of the tmpfs mounted at "fs"
        const char* prepare; // shell lines run once it is mounted
        std::string reason; // of every output; "<fs>" stands for the file system's folder
        std::vector<std::string> left; // what is in it after the run, besides what prepare filled it with
    };
    const Row rows[] = {
        { "read-only, over an earlier output", "size=1m", "printf earlier > fs/out.BMP && mount -o remount,ro fs",
            "The file system that holds <fs> is read-only: nothing can be written there.", { "out.BMP" } },
        { "every entry for a file taken, space left", "size=1m,nr_inodes=8",
            "i=0; while true 2>>filling.log > fs/filler$i; do i=$((i+1)); done",
            "No file can be added to the disk that holds <fs>: it has space left, but every entry for a file on it "
            "(inode) is taken.",
            {} },
        { "no space left, over an earlier output", "size=8k", "printf earlier > fs/out.BMP",
            "The disk is full: no space is left on it.", { "out.BMP" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        fs::create_directories(folder.File("fs"));
        fs::create_directories(folder.File("after"));
        ProgramProcess::Options options { folder.Path() };
        options.mountScript = std::string("mount -t tmpfs -o ") + row.options + " kel-test fs || exit 125\n"
            + row.prepare + "\n\"$0\" \"$@\"; code=$?\ncp -a fs/. after/\nexit $code\n";
        const ProgramOutcome outcome = RunIn(folder, CommandFile(Outputs(folder.File("fs/out"))), options);
        EXPECT_EQ(outcome.code, 1) << outcome.told;
        EXPECT_LT(outcome.seconds, 60);
        std::string reason = row.reason;
        if (const size_t at = reason.find("<fs>"); at != std::string::npos)
            reason.replace(at, 4, folder.File("fs"));
        for (const char* name : { "out.BMP", "out.JPG", "out.KL2" })
            ExpectTold(outcome, { "Unable to create the output file " + folder.File("fs/") + name + "; " + reason });
        std::vector<std::string> left;
        for (const std::string& name : Names(folder.File("after")))
            if (name.rfind("filler", 0) != 0)
                left.push_back(name);
        EXPECT_EQ(left, row.left);
        if (!row.left.empty()) {
            EXPECT_EQ(TempFolder::Read(folder.File("after/out.BMP")), "earlier");
        }
    }
}

// An interrupting signal is held back in every thread of a run and taken by one of its own, which
// removes the file being written and ends the run as the signal would. A signal the run was started
// ignoring stays ignored, and one for which a host set a handler (as a profiler does) keeps it. The runs
// are on a display, where the window toolkit starts threads of its own as it starts: without one the
// program has no other thread that a signal could reach.
TEST(ProgramInterrupted, EveryThreadHoldsTheSignalsWhoseDefaultStands)
{
    const TestDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << "the runs need a display of their own: Xvfb and xdotool";
    struct Row {
        const char* name;
        std::vector<int> ignored; // at the start
        std::vector<std::string> environment;
        std::vector<int> sent;
        std::vector<int> held; // in every thread
        int signal; // that ends the run, 0 when it exits
        int code;
        std::vector<std::string> names; // in the folder after the run; empty: not looked at
    };
    const std::vector<std::string> onlyTheCommandFile = { "run.ini" };
    const Row rows[] = {
        { "TERM with its default", {}, {}, { SIGTERM }, { SIGINT, SIGTERM, SIGHUP, SIGQUIT }, SIGTERM, -1,
            onlyTheCommandFile },
        { "TERM ignored from the start", { SIGTERM }, {}, { SIGTERM }, { SIGINT, SIGHUP }, 0, 0,
            { "chart.BMP", "run.ini" } },
        { "HUP ignored from the start, then INT", { SIGHUP }, {}, { SIGHUP, SIGINT }, { SIGINT, SIGTERM }, SIGINT, -1,
            onlyTheCommandFile },
        { "USR1 with a host's handler", {}, { "KEL_HOST_HANDLER=" + std::to_string(SIGUSR1) }, { SIGUSR1 },
            { SIGINT, SIGTERM }, 0, 42, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        ProgramProcess::Options options;
        options.ignored = row.ignored;
        options.environment = row.environment;
        for (const std::string& variable : display.Environment())
            options.environment.push_back(variable);
        HeldRun run(folder, options);
        ASSERT_TRUE(run.Seen());
        const auto held = HeldByThread(run->Pid());
        std::string threads;
        for (const auto& [thread, mask] : held)
            threads += thread + "\n";
        EXPECT_EQ(
            std::count_if(held.begin(), held.end(), [](const auto& thread) { return TakesTheSignals(thread.first); }),
            1)
            << threads;
        EXPECT_GE(held.size(), 3u) << "the toolkit's threads are there beside the main one and the signals'\n"
                                   << threads;
        for (const auto& [thread, mask] : held)
            for (int nSignal : TakesTheSignals(thread) ? std::vector<int>() : row.held)
                EXPECT_TRUE(Holds(mask, nSignal))
                    << "thread " << thread << " lets " << strsignal(nSignal) << " through";
        for (int nSignal : row.sent)
            run->Signal(nSignal);
        // Held until then, a run the signals do not end ends by itself.
        if (row.signal == 0)
            run.LetGo();
        const ProgramOutcome outcome = run->Wait();
        EXPECT_EQ(outcome.signal, row.signal) << outcome.told;
        if (row.signal == 0) {
            EXPECT_EQ(outcome.code, row.code) << outcome.told;
        }
        if (!row.names.empty()) {
            EXPECT_EQ(Names(folder.Path()), row.names);
        }
    }
}

// A hourglass chart whose command file cannot take its halves' settings is not built, and says why as an
// output does: a write-protected file, a read-only file system, a disk without space or without room for
// another file, a disk that turns out full or a quota used up only when the file is synced. The command
// file stays as it was and nothing is left beside it.
TEST(OutputsOnEveryFileSystem, ACommandFileThatCannotTakeTheHalvesSettingsSaysWhy)
{
    const bool bMounts = ProgramProcess::CanMount();
    struct Row {
        const char* name;
        std::vector<std::string> faults; // of the preloaded library
        const char* options; // of a tmpfs mounted at "fs" that holds the command file; null: none
        const char* prepare; // shell lines run once the command file is in it
        std::string reason; // "<fs>" stands for the command file's folder
    };
    const std::string full = "The disk is full: no space is left on it.";
    const Row rows[] = {
        { "write-protected", {}, nullptr, "", "The file is write-protected: it is not replaced." },
        { "full when synced", { "KEL_FAULT_SYNC=hourglass.ini" }, nullptr, "", full },
        { "quota used up when synced", { "KEL_FAULT_SYNC=hourglass.ini", "KEL_FAULT_SYNC_QUOTA=1" }, nullptr, "",
            "The disk quota of this user is used up: no more can be written to the disk that holds <fs>." },
        { "read-only file system", {}, "size=1m", "mount -o remount,ro fs",
            "The file system that holds <fs> is read-only: nothing can be written there." },
        { "every entry for a file taken, space left", {}, "size=1m,nr_inodes=8",
            "i=0; while true 2>>filling.log > fs/filler$i; do i=$((i+1)); done",
            "No file can be added to the disk that holds <fs>: it has space left, but every entry for a file on it "
            "(inode) is taken." },
        { "no space left", {}, "size=8k", "printf '%016384d' 0 2>>filling.log > fs/filler", full },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.options && !bMounts) {
            std::cout << "skipped \"" << row.name << "\": mounting a file system of the run's own needs the "
                      << "superuser and mount namespaces\n";
            continue;
        }
        TempFolder folder;
        const std::string text = HourglassWritingBack();
        const std::string home = row.options ? folder.File("fs") : folder.Path();
        const std::string file = home + "/hourglass.ini";
        ProgramProcess::Options options { folder.Path() };
        options.environment = ProgramProcess::Preloaded(row.faults);
        if (row.options) {
            fs::create_directories(home);
            fs::create_directories(folder.File("after"));
            folder.Write("hourglass.ini", text);
            options.mountScript = std::string("mount -t tmpfs -o ") + row.options
                + " kel-test fs || exit 125\ncp hourglass.ini fs/ && rm hourglass.ini\n" + row.prepare
                + "\n\"$0\" \"$@\"; code=$?\ncp -a fs/. after/\nexit $code\n";
        } else {
            folder.Write("hourglass.ini", text);
            if (row.faults.empty())
                fs::permissions(file, fs::perms::owner_read);
        }
        const ProgramOutcome outcome = ProgramProcess::Run(file, options);
        EXPECT_EQ(outcome.code, 2) << outcome.told;
        EXPECT_LT(outcome.seconds, 60);
        std::string reason = row.reason;
        if (const size_t at = reason.find("<fs>"); at != std::string::npos)
            reason.replace(at, 4, home);
        ExpectTold(outcome,
            { "The settings of the chart's two halves could not be written into the command file " + file + ". "
                + reason + " The chart was not built." });
        const std::string after = row.options ? folder.File("after") : folder.Path();
        EXPECT_EQ(TempFolder::Read(after + "/hourglass.ini"), text);
        EXPECT_TRUE(HiddenNames(after).empty());
    }
}
