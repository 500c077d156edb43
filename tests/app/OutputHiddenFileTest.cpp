// The hidden file an output is first written to is made under a name of its own, and from then on used
// only through the descriptor it was made with: whoever may write to the folder and puts something else
// in its place (a link to a file of the person running the program, a pipe) while the run writes or
// syncs it cannot make the run change, replace or wait on anything but its own file. The run refuses
// that output, names the reason and leaves what was put there as it is; the other outputs are written.
#include "tests/app/ProgramCopy.h"
#include "tests/app/ProgramRuns.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534; // nobody: the one who puts something in the hidden file's place
constexpr uid_t kOrdinaryUser = 65533; // runs the program where it is not the superuser

const std::string kReplaced = "While it was written, something else took the place of the hidden file beside it "
                              "that it was written to: nothing was put in its place, and what is there was left "
                              "as it is.";
const std::string kSwappedAtRenaming
    = "In the instant it was put in place, something else took the place of the hidden file beside it that it was "
      "written to, and was put in its place instead: the file there is not the one written, and it was left as it "
      "is.";

// The one hidden file in the folder whose name starts with the prefix; empty when there is none.
std::string HiddenFile(const std::string& folder, const std::string& prefix)
{
    for (const std::string& name : HiddenNames(folder))
        if (name.rfind(prefix, 0) == 0)
            return folder + "/" + name;
    return std::string();
}

struct Ownership {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    std::string bytes;
    bool operator==(const Ownership&) const = default;
};

// Of the path itself; the bytes of a regular file only, so that a pipe there keeps no one waiting.
Ownership OwnershipOf(const std::string& path)
{
    struct stat st { };
    ::lstat(path.c_str(), &st);
    return { st.st_uid, st.st_gid, st.st_mode & 07777, S_ISREG(st.st_mode) ? TempFolder::Read(path) : "" };
}

std::ostream& operator<<(std::ostream& out, const Ownership& o)
{
    return out << o.uid << ":" << o.gid << " " << std::oct << o.mode << std::dec << " \"" << o.bytes << "\"";
}

// A hourglass chart of the example family without outputs: the run writes its halves' settings back
// into the command file, which it changes.
std::string HourglassWritingBack()
{
    return "[CHART]\nHideWindows=TRUE\nTYPE=HOURGLASS\n[database]\n" + kPerson
        + "[HourGlass]\nAncestorGenerations=1\nDescendantGenerations=1\nBoxGap=31\n"
          "[Box]\nWidth=150\nHeight=50\nFrameLocation=NONE\n";
}

// Runs the command file held where the environment's hold says (KEL_HOLD_SYNC or KEL_HOLD_RENAME, with
// KEL_HOLD_GATE and KEL_HOLD_SEEN added here) and, while it is held, calls swap with the path of its
// hidden file that starts with the prefix in the output folder; then lets it go: the outcome.
ProgramOutcome RunSwapping(const std::string& file, ProgramProcess::Options options, const std::string& out,
    const std::string& prefix, const std::function<bool(const std::string& hidden)>& swap)
{
    TempFolder hold;
    fs::permissions(hold.Path(), fs::perms(0777));
    const std::string gate = hold.Write("closed", "");
    const std::string seen = hold.File("seen");
    options.environment.push_back("KEL_HOLD_GATE=" + gate);
    options.environment.push_back("KEL_HOLD_SEEN=" + seen);
    options.environment = ProgramProcess::Preloaded(options.environment);
    ProgramProcess run(file, options);
    while (!fs::exists(seen) && run.Running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(fs::exists(seen)) << "the run was not seen where it is held";
    const std::string hidden = HiddenFile(out, prefix);
    EXPECT_FALSE(hidden.empty());
    EXPECT_TRUE(!hidden.empty() && swap(hidden)) << "the hidden file could not be swapped";
    fs::remove(gate);
    return run.Wait();
}

} // namespace

// While the run syncs an output's hidden file, another user renames it away and puts a link to a private
// file of the person running the program, or a pipe, in its place: as the superuser in a folder that user
// owns (over an earlier output of that user's too, whose owner a new file would take), and as an ordinary
// user in a folder every user may write to without the sticky bit. The private file keeps its owner, mode
// and bytes, nothing is renamed over the output, the run does not wait on the pipe, and it ends with
// exit 1 naming that output.
TEST(OutputsHiddenFile, AHiddenFileSwappedWhileItIsSyncedIsNotPutInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's swapping the hidden file, and a run as an ordinary user, need the superuser";
    struct Row {
        const char* name;
        int user; // who runs the program: -1 the superuser, else that user
        uid_t folderOwner; // of the outputs' folder
        mode_t folderMode;
        std::string held; // the output whose hidden file is swapped while it is synced
        bool pipe; // a pipe is put in its place, else a link to the private file
        bool earlier; // an earlier output of the folder owner's is there
    };
    const Row rows[] = {
        { "the superuser, in another user's folder: a link", -1, kOtherUser, 0755, ".BMP", false, false },
        { "the superuser, over an earlier output of that user's: a link", -1, kOtherUser, 0755, ".KL2", false, true },
        { "an ordinary user, in a folder all may write to without the sticky bit: a link", int(kOrdinaryUser), 0, 0777,
            ".JPG", false, false },
        { "the superuser, in another user's folder: a pipe", -1, kOtherUser, 0755, ".BMP", true, false },
        { "an ordinary user, in a folder all may write to: a pipe", int(kOrdinaryUser), 0, 0777, ".KL2", true, false },
    };
    // The runs take a copy of the program that an ordinary user may run too.
    const ProgramCopy copy;
    const bool bOrdinaryRuns = copy.ReachableBy(kOrdinaryUser);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.user >= 0 && !bOrdinaryRuns)
            continue;
        TempFolder folder;
        fs::permissions(folder.Path(), fs::perms(0755));
        const uid_t runner = row.user < 0 ? 0 : uid_t(row.user);
        // The person's private file, and a configuration folder of the run's own.
        for (const char* mine : { "private", "config" }) {
            fs::create_directory(folder.File(mine));
            ASSERT_EQ(::chown(folder.File(mine).c_str(), runner, runner), 0);
        }
        const std::string secret = folder.Write("private/notes", "private notes\n");
        ASSERT_EQ(::chown(secret.c_str(), runner, runner), 0);
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        const Ownership before = OwnershipOf(secret);
        // The outputs' folder, and an earlier output there.
        const std::string out = folder.File("out");
        fs::create_directory(out);
        ASSERT_EQ(::chown(out.c_str(), row.folderOwner, row.folderOwner), 0);
        ASSERT_EQ(::chmod(out.c_str(), row.folderMode), 0);
        const std::string target = out + "/chart" + row.held;
        if (row.earlier) {
            folder.Write("out/chart" + row.held, "earlier");
            ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherUser), 0);
        }
        const Ownership earlier = OwnershipOf(target);
        // Where the run is held while it syncs that output, and says that it is.
        const std::string hold = folder.File("hold");
        fs::create_directory(hold);
        fs::permissions(hold, fs::perms(0777));
        const std::string gate = folder.Write("hold/closed", "");
        const std::string seen = hold + "/seen";

        const std::string file = folder.Write("run.ini", CommandFile(Outputs(out + "/chart"), copy.Person()));
        ProgramProcess::Options options { folder.Path(), 90 };
        options.user = row.user;
        options.environment
            = ProgramProcess::Preloaded({ "KEL_HOLD_SYNC=/out/.chart" + row.held + ".kel-", "KEL_HOLD_GATE=" + gate,
                "KEL_HOLD_SEEN=" + seen, "XDG_CONFIG_HOME=" + folder.File("config"), "HOME=" + folder.File("config") });
        ProgramProcess run(file, copy.For(options));
        while (!fs::exists(seen) && run.Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(seen)) << "the run was not seen syncing its output\n" << run.Wait().told;
        const std::string hidden = HiddenFile(out, ".chart" + row.held + ".kel-");
        ASSERT_FALSE(hidden.empty());
        const std::string movedAway = out + "/moved-away";
        const bool bPipe = row.pipe;
        ASSERT_TRUE(AsUser(kOtherUser, [&] {
            return ::rename(hidden.c_str(), movedAway.c_str()) == 0
                && (bPipe ? ::mkfifo(hidden.c_str(), 0666) : ::symlink(secret.c_str(), hidden.c_str())) == 0;
        }));
        fs::remove(gate);
        const ProgramOutcome outcome = run.Wait();

        EXPECT_EQ(outcome.code, 1) << outcome.told;
        EXPECT_LT(outcome.seconds, 60);
        ExpectTold(outcome, { "Unable to create the output file " + target + "; " + kReplaced });
        EXPECT_EQ(OwnershipOf(secret), before);
        EXPECT_EQ(OwnershipOf(target), earlier) << "the output stays as it was";
        EXPECT_EQ(fs::exists(fs::symlink_status(target)), row.earlier);
        EXPECT_TRUE(row.pipe ? fs::is_fifo(fs::symlink_status(hidden)) : fs::is_symlink(hidden))
            << "what took the hidden file's place is left there";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(movedAway)));
        for (const char* extension : { ".BMP", ".JPG", ".KL2" })
            if (extension != row.held) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out + "/chart" + extension))) << extension;
            }
    }
}

// Every output's hidden file (pictures, the chart file, an image map's page and picture, the command
// file the run writes back, and the settings file, which a run with a configuration folder of its own
// writes as it ends) is opened once, by the exclusive creation that makes it, and never again by its
// name.
TEST(OutputsHiddenFile, IsOpenedByItsNameOnlyToBeMade)
{
    struct Row {
        const char* name;
        std::function<std::string(const TempFolder&)> commandFile;
        std::vector<std::string> hidden; // the beginnings of the names of the hidden files made, sorted
    };
    const Row rows[] = {
        { "a picture, a JPEG picture and a chart file",
            [](const TempFolder& f) { return CommandFile(Outputs(f.File("chart"))); },
            { ".chart.BMP.kel-", ".chart.JPG.kel-", ".chart.KL2.kel-", ".kel.ini.kel-" } },
        { "an image map's page and picture",
            [](const TempFolder& f) {
                EXPECT_EQ(RunIn(f, CommandFile("OUTPUT=" + f.File("chart") + "\nOutPutNative=TRUE\n")).code, 0);
                return ImageMap(f.File("map"), f.File("chart.KL2"));
            },
            { ".kel.ini.kel-", ".map.JPG.kel-", ".map.htm.kel-" } },
        { "the command file, written back", [](const TempFolder&) { return HourglassWritingBack(); },
            { ".kel.ini.kel-", ".run.ini.kel-" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        TempFolder config;
        const std::string text = row.commandFile(folder);
        const std::string log = config.File("opens.log");
        ProgramProcess::Options options { folder.Path() };
        options.environment
            = ProgramProcess::Preloaded({ "KEL_LOG_OPENS=" + log, "XDG_CONFIG_HOME=" + config.File("config") });
        const ProgramOutcome outcome = RunIn(folder, text, options);
        EXPECT_EQ(outcome.code, 0) << outcome.told;
        std::istringstream lines(TempFolder::Read(log));
        std::vector<std::string> made;
        for (std::string how, flags, path; lines >> how >> flags >> path;) {
            const bool bCreation
                = how == "open" && (std::stoul(flags, nullptr, 16) & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
            EXPECT_TRUE(bCreation) << how << " " << flags << " " << path;
            if (bCreation)
                made.push_back(fs::path(path).filename().string());
        }
        ASSERT_EQ(made.size(), row.hidden.size()) << TempFolder::Read(log);
        std::sort(made.begin(), made.end());
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].rfind(row.hidden[i], 0), 0u) << made[i];
    }
}

// In the instant between the run's last look at an output's hidden file and its renaming, the user who owns
// the output's folder moves the hidden file away and puts something in its place: a link to a file only the
// superuser may read, a pipe, or a file of that user's. No renaming takes only the file a name held a moment
// ago, so what was put there takes the output's name; the superuser's run finds that just after, refuses the
// output with the reason and ends with exit 1. The private file keeps its owner, mode and bytes, what took
// the output's name is left there, and the other outputs are written.
TEST(OutputsHiddenFile, AHiddenFileSwappedAsItIsRenamedIsToldAndLeftAsItIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's swapping the hidden file needs the superuser";
    struct Row {
        const char* name;
        std::string held; // the output whose hidden file is swapped as it is renamed
        const char* put; // "link", "pipe" or "file"
        bool earlier; // an earlier output of the folder owner's is there
    };
    const Row rows[] = {
        { "a link to the private file", ".BMP", "link", false },
        { "a link to the private file, over an earlier output of that user's", ".KL2", "link", true },
        { "a pipe", ".JPG", "pipe", false },
        { "a file of that user's", ".BMP", "file", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        fs::permissions(folder.Path(), fs::perms(0755));
        fs::create_directory(folder.File("private"));
        fs::permissions(folder.File("private"), fs::perms(0700));
        const std::string secret = folder.Write("private/notes", "private notes\n");
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        const Ownership before = OwnershipOf(secret);
        const std::string out = folder.File("out");
        fs::create_directory(out);
        ASSERT_EQ(::chown(out.c_str(), kOtherUser, kOtherUser), 0);
        const std::string target = out + "/chart" + row.held;
        if (row.earlier) {
            folder.Write("out/chart" + row.held, "earlier");
            ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherUser), 0);
        }

        const std::string file = folder.Write("run.ini", CommandFile(Outputs(out + "/chart")));
        ProgramProcess::Options options { folder.Path(), 90 };
        options.environment = { "KEL_HOLD_RENAME=.chart" + row.held + ".kel-",
            "XDG_CONFIG_HOME=" + folder.File("config"), "HOME=" + folder.File("config") };
        const std::string movedAway = out + "/moved-away";
        const std::string put = row.put;
        const ProgramOutcome outcome
            = RunSwapping(file, options, out, ".chart" + row.held + ".kel-", [&](const std::string& hidden) {
                  return AsUser(kOtherUser, [&] {
                      if (::rename(hidden.c_str(), movedAway.c_str()) != 0)
                          return false;
                      if (put == "link")
                          return ::symlink(secret.c_str(), hidden.c_str()) == 0;
                      if (put == "pipe")
                          return ::mkfifo(hidden.c_str(), 0666) == 0;
                      const int fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                      return fd >= 0 && ::write(fd, "someone's", 9) == 9 && ::close(fd) == 0;
                  });
              });

        EXPECT_EQ(outcome.code, 1) << outcome.told;
        EXPECT_LT(outcome.seconds, 60);
        ExpectTold(outcome, { "Unable to create the output file " + target + "; " + kSwappedAtRenaming });
        EXPECT_EQ(OwnershipOf(secret), before);
        const fs::file_status there = fs::symlink_status(target);
        const bool bLeft = put == "link" ? fs::is_symlink(there) && fs::read_symlink(target) == secret
            : put == "pipe"              ? fs::is_fifo(there)
                                         : OwnershipOf(target) == Ownership { kOtherUser, kOtherUser, 0644, "someone's" };
        EXPECT_TRUE(bLeft) << "what took the hidden file's place is left at the output's name";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(movedAway)));
        EXPECT_TRUE(HiddenNames(out).empty());
        for (const char* extension : { ".BMP", ".JPG", ".KL2" })
            if (extension != row.held) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out + "/chart" + extension))) << extension;
            }
    }
}

// An image map's page names its pictures, so it goes in place after them: a picture whose hidden file is
// replaced before it is put in place (as it is synced: found before the renaming; as it is renamed: found
// just after) is refused, and the page of the earlier run stays, naming the earlier picture. A page
// refused after its pictures were put in place leaves the earlier page beside them, and says so.
TEST(OutputsHiddenFile, AnImageMapsPageGoesInPlaceAfterItsPictures)
{
    TempFolder folder;
    ASSERT_EQ(RunIn(folder, CommandFile("OUTPUT=" + folder.File("chart") + "\nOutPutNative=TRUE\n")).code, 0);
    const std::string web = folder.File("web");
    const std::string page = web + "/map.htm", picture = web + "/map.JPG";
    struct Row {
        const char* name;
        std::string hold; // where the run is held while the hidden file is swapped
        std::string hidden; // the start of the hidden file's name
        std::vector<std::string> told;
        std::string pictureAfter; // the picture's bytes after the run; empty: a new JPEG picture
    };
    const Row rows[] = {
        { "the picture's hidden file replaced as it is synced", "KEL_HOLD_SYNC=/.map.JPG.kel-", ".map.JPG.kel-",
            { "Unable to create the output file " + picture + "; " + kReplaced,
                "None of the image map's files was put in place." },
            "the earlier picture" },
        { "the picture's hidden file replaced as it is renamed", "KEL_HOLD_RENAME=.map.JPG.kel-", ".map.JPG.kel-",
            { "Unable to create the output file " + picture + "; " + kSwappedAtRenaming,
                "None of the image map's files was put in place." },
            "someone's" },
        { "the page's hidden file replaced as it is synced", "KEL_HOLD_SYNC=/.map.htm.kel-", ".map.htm.kel-",
            { "Unable to create the output file " + page + "; " + kReplaced,
                "Put in place before it: " + picture + "; the image map's page was not." },
            "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(web);
        fs::create_directory(web);
        folder.Write("web/map.htm", "the earlier page");
        folder.Write("web/map.JPG", "the earlier picture");
        const std::string file = folder.Write("run.ini", ImageMap(web + "/map", folder.File("chart.KL2")));
        ProgramProcess::Options options { folder.Path(), 90 };
        options.environment = { row.hold, "XDG_CONFIG_HOME=" + folder.File("config") };
        const ProgramOutcome outcome = RunSwapping(file, options, web, row.hidden, [&](const std::string& hidden) {
            fs::rename(hidden, web + "/moved-away");
            return !folder.Write("web/" + fs::path(hidden).filename().string(), "someone's").empty();
        });
        EXPECT_EQ(outcome.code, 1) << outcome.told;
        ExpectTold(outcome, row.told);
        EXPECT_EQ(TempFolder::Read(page), "the earlier page");
        const std::string shown = TempFolder::Read(picture);
        if (row.pictureAfter.empty())
            EXPECT_EQ(shown.rfind("\xFF\xD8\xFF", 0), 0u) << "the new picture";
        else
            EXPECT_EQ(shown, row.pictureAfter);
    }
}
