// The program run as a whole process, hidden, on inputs a careless or hostile user gives it: it ends by
// itself within its time, replaces only the files it should, says why it did less than asked and ends
// with the code that says so, and leaves no temporary file behind, not even when it is interrupted.
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartFileBytes.h"
#include "tests/app/HeldRun.h"
#include "tests/app/ProgramRuns.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"
#include "tests/support/Utf16Bytes.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A chart file of the example family's start person, saved by the program in the folder.
std::string GoodChart(const TempFolder& folder)
{
    ProgramOutcome saved = RunIn(folder, CommandFile("OUTPUT=" + folder.File("good") + "\nOutPutNative=TRUE\n"));
    EXPECT_EQ(saved.code, 0) << saved.told;
    return folder.File("good.KL2");
}

// 1234567 as "1,234,567".
std::string Grouped(size_t number)
{
    std::string digits = std::to_string(number);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

// A relative path of the given length, in names of 200 bytes.
std::string RelativePath(size_t length)
{
    std::string path = std::string(std::min<size_t>(200, length), 'p');
    while (path.size() < length)
        path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'p');
    return path;
}

// Whether a file below the folder holds the text.
bool AnyFileHolds(const std::string& folder, const std::string& text)
{
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() && TempFolder::Read(entry.path().string()).find(text) != std::string::npos)
            return true;
    return false;
}

// The UTF-8 text as UTF-16 with its byte-order mark, as an editor saves it as "Unicode".
std::string Utf16(const std::string& text)
{
    return Utf16Bytes(QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU16String());
}

// Counts the times a file of the folder is put in place by renaming while it is watched.
class RenameCounter {
public:
    RenameCounter(const std::string& folder, std::string name)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_name(std::move(name))
    {
        ::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~RenameCounter() { ::close(m_fd); }
    RenameCounter(const RenameCounter&) = delete;
    RenameCounter& operator=(const RenameCounter&) = delete;

    // The renames onto the name, and the writes into it in place, since the last call.
    int Count()
    {
        int n = 0;
        alignas(inotify_event) char buffer[65536];
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                n += event->len > 0 && m_name == event->name;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return n;
    }

private:
    int m_fd;
    std::string m_name;
};

} // namespace

// A pipe or a device named where a file is read keeps no run waiting; a command file with the line ends
// of older systems is read as one with today's; a chart file reaching beyond what any chart reaches (one
// flipped bit) is refused with the reason.
TEST(ProgramEnds, WhateverItIsGivenToRead)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("pipe.ged").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.kl2").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.ini").c_str(), 0600), 0);
    const bool bDevices = LinkToAHarmlessDevice(folder.Path(), folder.File("zeros.ged"), Device::Zero)
        && LinkToAHarmlessDevice(folder.Path(), folder.File("zeros.kl2"), Device::Zero);
    KelFixture fixture;
    const ChartFileBytes chart(fixture);
    const std::string wide
        = ChartFileBytes::Write(folder.File("wide.kl2"), chart.WithCanvas(CRect(0, 0, 400, (1 << 30) | 300)));
    const std::string least
        = ChartFileBytes::Write(folder.File("least.kl2"), chart.WithCanvas(CRect(INT_MIN, INT_MIN, 400, 300)));
    std::string crOnly = CommandFile(Outputs(folder.File("cr")));
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    std::string crLf = CommandFile(Outputs(folder.File("crlf")));
    for (size_t at = 0; (at = crLf.find('\n', at)) != std::string::npos; at += 2)
        crLf.insert(at, "\r");

    struct Row {
        const char* name;
        std::string text; // of the command file; empty: the file is given itself
        std::string file;
        int code;
        std::vector<std::string> told;
        std::vector<std::string> written;
    };
    const std::string notAFile = "it is not a file (a pipe, a device or a socket)";
    const std::string notAChartFile = "It is not a file but a pipe, a device or a socket.";
    const Row rows[] = {
        { "a pipe as the database", CommandFile(Outputs(folder.File("a")), "file=pipe.ged\nstartperson=59\n"), "", 2,
            { notAFile, "No files were written." }, {} },
        { "a device as the database", CommandFile(Outputs(folder.File("b")), "file=zeros.ged\nstartperson=59\n"), "",
            2, { notAFile }, {} },
        { "a pipe as the image map's chart file", ImageMap(folder.File("c"), "pipe.kl2"), "", 2,
            { "Unable to open the chart file pipe.kl2. " + notAChartFile + " No files were written." }, {} },
        { "a device as the image map's chart file", ImageMap(folder.File("d"), "zeros.kl2"), "", 2,
            { notAChartFile }, {} },
        { "a pipe as the command file", "", folder.File("pipe.ini"), 3,
            { "pipe.ini is not a file but a pipe, a device or a socket." }, {} },
        { "a command file with CR line ends", crOnly, "", 0, {}, { "cr.BMP", "cr.JPG", "cr.KL2" } },
        { "a command file with CR LF line ends", crLf, "", 0, {}, { "crlf.BMP", "crlf.JPG", "crlf.KL2" } },
        { "a chart file 2^30 taller", ImageMap(folder.File("e"), wide), "", 2,
            { "Its canvas reaches to 1073742124, beyond 536870912, the farthest any chart reaches: the file is "
              "damaged. No files were written." },
            {} },
        { "a chart file from the least int", ImageMap(folder.File("f"), least), "", 2,
            { "Its canvas reaches to -2147483648" }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.text.find("zeros.") != std::string::npos && !bDevices)
            continue;
        const std::string file = row.text.empty() ? row.file : folder.Write("run.ini", row.text);
        const auto before = Names(folder.Path());
        ProgramOutcome outcome = ProgramProcess::Run(file, { folder.Path(), 120, 0 });
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        EXPECT_LT(outcome.seconds, 60) << "ends by itself, without waiting";
        ExpectTold(outcome, row.told);
        for (const std::string& name : row.written)
            EXPECT_TRUE(fs::is_regular_file(folder.File(name))) << name;
        if (row.written.empty()) {
            EXPECT_EQ(Names(folder.Path()), before) << "nothing written";
        }
    }
    if (!bDevices)
        GTEST_SKIP() << kNoDevices;
}

// An output whose name a link to a device, a pipe, a socket or a write-protected file has is not
// replaced: the run names it with the reason, writes the other outputs and ends with code 1.
TEST(ProgramOutputs, ReplaceOnlyRegularFilesThatAreNotWriteProtected)
{
    struct Row {
        const char* name;
        const char* output; // the output in the way
        std::function<void(const TempFolder&)> prepare;
        std::function<void(const TempFolder&)> check; // the thing in the way, after the run
        const char* reason;
        bool device = false;
    };
    const bool bDevices = ::geteuid() == 0;
    const std::string notAFile = "It is not a file but a pipe, a device or a socket: only a file is replaced.";
    const std::string writeProtected = "The file is write-protected: it is not replaced.";
    auto protectedFile = [](const TempFolder& f, const std::string& name) {
        f.Write(name, "earlier");
        fs::permissions(f.File(name), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    };
    auto stillProtected = [](const TempFolder& f, const std::string& name) {
        EXPECT_EQ(TempFolder::Read(f.File(name)), "earlier");
        EXPECT_EQ(fs::status(f.File(name)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    };
    const Row rows[] = {
        { "a chart file that is a link to a device", "out.KL2",
            [](const TempFolder& f) { ASSERT_TRUE(LinkToAHarmlessDevice(f.Path(), f.File("out.KL2"))); },
            [](const TempFolder& f) {
                EXPECT_TRUE(fs::is_symlink(f.File("out.KL2")));
                EXPECT_TRUE(fs::is_character_file(f.File("out.KL2")));
            },
            notAFile.c_str(), true },
        { "a picture that is a pipe", "out.BMP",
            [](const TempFolder& f) { ASSERT_EQ(::mkfifo(f.File("out.BMP").c_str(), 0600), 0); },
            [](const TempFolder& f) { EXPECT_TRUE(fs::is_fifo(f.File("out.BMP"))); }, notAFile.c_str() },
        { "a write-protected picture", "out.JPG", [&](const TempFolder& f) { protectedFile(f, "out.JPG"); },
            [&](const TempFolder& f) { stillProtected(f, "out.JPG"); }, writeProtected.c_str() },
        { "a picture that is a link to a write-protected file", "out.BMP",
            [&](const TempFolder& f) {
                protectedFile(f, "kept.bmp");
                fs::create_symlink(f.File("kept.bmp"), f.File("out.BMP"));
            },
            [&](const TempFolder& f) {
                stillProtected(f, "kept.bmp");
                EXPECT_TRUE(fs::is_symlink(f.File("out.BMP")));
            },
            writeProtected.c_str() },
        { "a chart file that is a link to a pipe", "out.KL2",
            [](const TempFolder& f) {
                ASSERT_EQ(::mkfifo(f.File("pipe").c_str(), 0600), 0);
                fs::create_symlink(f.File("pipe"), f.File("out.KL2"));
            },
            [](const TempFolder& f) { EXPECT_TRUE(fs::is_fifo(f.File("out.KL2"))); }, notAFile.c_str() },
        { "a picture that is a socket", "out.JPG",
            [](const TempFolder& f) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                std::snprintf(address.sun_path, sizeof address.sun_path, "%s", f.File("out.JPG").c_str());
                ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                ::close(fd);
            },
            [](const TempFolder& f) { EXPECT_TRUE(fs::is_socket(f.File("out.JPG"))); }, notAFile.c_str() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.device && !bDevices)
            continue;
        TempFolder folder;
        row.prepare(folder);
        ProgramOutcome outcome = RunIn(folder, CommandFile(Outputs(folder.File("out"))));
        EXPECT_EQ(outcome.code, 1) << outcome.told;
        ExpectTold(outcome, { "Unable to create the output file " + folder.File(row.output) + "; " + row.reason });
        row.check(folder);
        for (const char* name : { "out.BMP", "out.JPG", "out.KL2" }) {
            if (std::string(name) != row.output) {
                EXPECT_TRUE(fs::is_regular_file(folder.File(name))) << name;
            }
        }
        EXPECT_TRUE(HiddenNames(folder.Path()).empty());
    }
    if (!bDevices)
        GTEST_SKIP() << kNoDevices;
}

// An output never takes the place of a file its run reads, whatever name the run read it by: a
// database named as the chart file was replaced by the chart, and an image map's chart file by the
// chart again. The run names it with the reason and ends with code 1; the other outputs are written,
// except an image map's, which go together or not at all.
TEST(ProgramOutputs, NeverReplaceAFileTheirRunReads)
{
    const std::string picture = std::string(KEL_EXAMPLES_DIR) + "/pictures/peter.bmp";
    // A person whose picture the database names, as its box shows it.
    const std::string pictured
        = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Pic/\n1 OBJE\n2 FILE pic.BMP\n0 TRLR\n";
    auto boxKeys = [](std::string text, const std::string& keys) {
        return text.replace(text.find("FrameLocation=NONE\n"), 19, keys);
    };
    struct Row {
        const char* name;
        // Lays out the files in the folder and answers the command file's path.
        std::function<std::string(const TempFolder&)> setUp;
        const char* output; // refused
        const char* read; // the file the run read, by the name it read it
        std::vector<std::string> written;
    };
    const Row rows[] = {
        { "the database named as the chart file",
            [](const TempFolder& f) {
                fs::copy_file(kFamily, f.File("fam.KL2"));
                return f.Write("run.ini", CommandFile(Outputs(f.File("fam")), "file=fam.KL2\nstartperson=59\n"));
            },
            "fam.KL2", "fam.KL2", { "fam.BMP", "fam.JPG" } },
        { "the command file named as the picture",
            [](const TempFolder& f) { return f.Write("cmd.BMP", CommandFile(Outputs(f.File("cmd")))); }, "cmd.BMP",
            "cmd.BMP", { "cmd.JPG", "cmd.KL2" } },
        { "a link to the database as the chart file",
            [](const TempFolder& f) {
                fs::copy_file(kFamily, f.File("fam.ged"));
                fs::create_symlink("fam.ged", f.File("out.KL2"));
                return f.Write("run.ini", CommandFile(Outputs(f.File("out")), "file=fam.ged\nstartperson=59\n"));
            },
            "out.KL2", "fam.ged", { "out.BMP", "out.JPG" } },
        { "the background picture by a second name",
            [&](const TempFolder& f) {
                fs::copy_file(picture, f.File("bg.bmp"));
                fs::create_hard_link(f.File("bg.bmp"), f.File("out.JPG"));
                return f.Write("run.ini",
                    CommandFile(Outputs(f.File("out"))) + "[Background]\ntype=IMAGE\nimage=" + f.File("bg.bmp") + "\n");
            },
            "out.JPG", "bg.bmp", { "out.BMP", "out.KL2" } },
        { "a person's picture, named by the database",
            [&](const TempFolder& f) {
                fs::copy_file(picture, f.File("pic.BMP"));
                return f.Write("run.ini",
                    boxKeys(CommandFile(
                                Outputs(f.File("pic")), "file=" + f.Write("fam.ged", pictured) + "\nstartperson=1\n"),
                        "FrameLocation=NONE\nPictureLocation=LEFT\nPictureWidth=40\nPictureHeight=40\n"));
            },
            "pic.BMP", "pic.BMP", { "pic.JPG", "pic.KL2" } },
        { "the boxes' frame file by a second name",
            [&](const TempFolder& f) {
                fs::copy_file(BuiltFile("bin/ShadowFrame.emf"), f.File("frame.emf"));
                fs::create_hard_link(f.File("frame.emf"), f.File("out.BMP"));
                return f.Write("run.ini",
                    boxKeys(CommandFile(Outputs(f.File("out"))),
                        "FrameLocation=SHADOW\nFrameWidth=4\nFrameFile=" + f.File("frame.emf") + "\n"));
            },
            "out.BMP", "frame.emf", { "out.JPG", "out.KL2" } },
        { "an image map's chart file as its chart file",
            [](const TempFolder& f) {
                GoodChart(f);
                std::string text = ImageMap(f.File("good"), f.File("good.KL2"));
                return f.Write("run.ini", text.insert(text.find("[IMAGEMAP]"), "OutPutNative=TRUE\n"));
            },
            "good.KL2", "good.KL2", {} },
        { "an image map's chart file as its page",
            [](const TempFolder& f) {
                fs::rename(GoodChart(f), f.File("map.htm"));
                return f.Write("run.ini", ImageMap(f.File("map"), f.File("map.htm")));
            },
            "map.htm", "map.htm", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string file = row.setUp(folder);
        const auto before = FilesIn(folder.Path());
        ProgramOutcome outcome = ProgramProcess::Run(file, { folder.Path() });
        EXPECT_EQ(outcome.code, 1) << outcome.told;
        ExpectTold(outcome,
            { "Unable to create the output file " + folder.File(row.output) + "; It is the file "
                + folder.File(row.read) + ", which this run reads: an output never replaces a file its run reads." });
        auto after = FilesIn(folder.Path());
        for (const std::string& name : row.written) {
            EXPECT_TRUE(fs::is_regular_file(folder.File(name))) << name;
            after.erase(name);
        }
        EXPECT_TRUE(after == before) << "nothing else written";
        EXPECT_TRUE(HiddenNames(folder.Path()).empty());
    }
}

// A run interrupted while it writes an output (Ctrl+C, TERM, HUP) removes the hidden file the output was
// being written to, and ends as the signal ends it; one killed outright leaves it, and the next run of
// the same output removes it, and no other file.
TEST(ProgramOutputs, NoTemporaryFileOutlivesItsRun)
{
    for (int nSignal : { SIGINT, SIGTERM, SIGHUP }) {
        SCOPED_TRACE(strsignal(nSignal));
        TempFolder folder;
        HeldRun run(folder);
        ASSERT_TRUE(run.Seen());
        run->Signal(nSignal);
        ProgramOutcome outcome = run->Wait();
        EXPECT_EQ(outcome.signal, nSignal) << outcome.told;
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string> { "run.ini" });
    }

    TempFolder folder;
    HeldRun killed(folder);
    ASSERT_TRUE(killed.Seen());
    killed->Signal(SIGKILL);
    EXPECT_EQ(killed->Wait().signal, SIGKILL);
    const std::vector<std::string> left = HiddenNames(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".chart.BMP.kel-", 0), 0u) << left[0];
    // Names like it that are not its, a person's files of its very pattern (a backup, another without
    // the program's mark), and a file of the pattern another run still writes.
    for (const char* name : { ".chart.BMP.kel-ab12", ".chart.BMP.AbC123", ".other.BMP.kel-AbC123",
             "chart.BMP.kel-AbC123", ".chart.BMP.kel-AbC123.x", ".chart.BMP.kel-backup", ".chart.BMP.kel-Xy12Z9" })
        folder.Write(name, "someone else's");
    ::chmod(folder.File(".chart.BMP.kel-Xy12Z9").c_str(), 0600);
    const std::string live = folder.Write(".chart.BMP.kel-Live01", "another run's");
    ::chmod(live.c_str(), 01600);
    const int liveFd = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
    ProgramOutcome outcome = RunIn(folder, CommandFile("OUTPUT=" + folder.File("chart") + "\nOutPutBmp=TRUE\n"));
    ::close(liveFd);
    EXPECT_EQ(outcome.code, 0) << outcome.told;
    EXPECT_FALSE(fs::exists(folder.File(left[0]))) << "the killed run's file";
    EXPECT_EQ(HiddenNames(folder.Path()),
        (std::vector<std::string> { ".chart.BMP.AbC123", ".chart.BMP.kel-AbC123.x", ".chart.BMP.kel-Live01",
            ".chart.BMP.kel-Xy12Z9", ".chart.BMP.kel-ab12", ".chart.BMP.kel-backup", ".other.BMP.kel-AbC123" }));
    EXPECT_EQ(TempFolder::Read(folder.File(".chart.BMP.kel-backup")), "someone else's");
    EXPECT_TRUE(fs::exists(folder.File("chart.BMP.kel-AbC123")));
}

// The hourglass chart writes its halves' settings into its command file once, at the end, and only
// when they change it: a file that already holds them is left alone, even write-protected. A file saved as
// UTF-16 is written in UTF-16, as the same file in UTF-8 is written.
TEST(ProgramOutputs, TheHourglassCommandFileIsWrittenOnceAndOnlyWhenItChanges)
{
    const std::string example = TempFolder::Read(std::string(KEL_EXAMPLES_DIR) + "/hourglass.ini");
    ASSERT_NE(example.find("HideWindows=TRUE"), std::string::npos);
    struct Row {
        const char* name;
        std::string from, to; // a change of the example's text
        bool writeProtected;
        int code;
        int writes;
        bool bUtf16 = false; // saved as UTF-16, after the same change in UTF-8
    };
    // With a comment beyond ASCII, whose bytes differ in the two encodings.
    const std::string gap = "; Ahnentafel M\xC3\xBCller \xF0\x9D\x84\x9E\n[HourGlass]\nBoxGap=31\n";
    const Row rows[] = {
        { "settings already in the file", "", "", false, 0, 0 },
        { "settings already in the write-protected file", "", "", true, 0, 0 },
        { "a gap of the hourglass changed", "[HourGlass]\n", gap, false, 0, 1 },
        { "a gap changed in the write-protected file", "[HourGlass]\n", "[HourGlass]\nBoxGap=31\n", true, 2, 0 },
        { "settings already in the UTF-16 file", "", "", false, 0, 0, true },
        { "a gap changed in the UTF-16 file", "[HourGlass]\n", gap, false, 0, 1, true },
    };
    std::map<std::string, std::string> utf8After; // by the change

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        fs::create_directory(folder.File("out"));
        fs::copy_file(kFamily, folder.File("family.ged"));
        fs::copy(std::string(KEL_EXAMPLES_DIR) + "/pictures", folder.File("pictures"), fs::copy_options::recursive);
        std::string text = example;
        if (!row.from.empty())
            text.replace(text.find(row.from), row.from.size(), row.to);
        if (row.bUtf16)
            text = Utf16(text);
        const std::string file = folder.Write("hg.ini", text);
        if (row.writeProtected)
            fs::permissions(file, fs::perms::owner_read);
        RenameCounter writes(folder.Path(), "hg.ini");
        ProgramOutcome outcome = ProgramProcess::Run(file, { folder.Path() });
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        EXPECT_EQ(writes.Count(), row.writes);
        const std::string after = TempFolder::Read(file);
        if (row.writes == 0) {
            EXPECT_EQ(after, text);
        } else if (row.bUtf16) {
            EXPECT_EQ(after, Utf16(utf8After[row.to])) << "the halves' settings, the rest as it was";
        } else {
            EXPECT_NE(after.find("BoxGap= 31 "), std::string::npos) << "the halves take the gap";
            utf8After[row.to] = after;
        }
        if (row.code == 2)
            ExpectTold(outcome, { "could not be written into the command file" });
        EXPECT_TRUE(HiddenNames(folder.Path()).empty());
    }
}

// An image map's page and picture are written together or not at all: a run that cannot write the
// picture, or has no chart to show, leaves the page and picture of an earlier run as they were.
TEST(ProgramOutputs, AnImageMapWritesItsPageAndPictureTogetherOrNotAtAll)
{
    TempFolder folder;
    const std::string good = GoodChart(folder);
    KelFixture fixture;
    const ChartFileBytes chart(fixture);
    const std::string wide
        = ChartFileBytes::Write(folder.File("wide.kl2"), chart.WithCanvas(CRect(0, 0, 1 << 30, 300)));
    const std::string tall
        = ChartFileBytes::Write(folder.File("tall.kl2"), chart.WithCanvas(CRect(0, 0, 20, 65501)));
    const std::string half = ChartFileBytes::Write(folder.File("half.kl2"), chart.Truncated());
    fs::create_directory(folder.File("web"));
    ProgramOutcome first = RunIn(folder, ImageMap(folder.File("web/map"), good));
    ASSERT_EQ(first.code, 0) << first.told;
    const auto before = FilesIn(folder.File("web"));
    ASSERT_EQ(before.size(), 2u) << "the page and its picture";

    struct Row {
        const char* name;
        std::string chart;
        bool pictureProtected;
        int code;
        std::vector<std::string> told;
        std::vector<std::string> environment = {};
    };
    const std::string together = "An image map's page and its pictures go together: none of its files was written.";
    const Row rows[] = {
        { "a chart reaching beyond any chart", wide, false, 2, { "the file is damaged", "No files were written." } },
        { "a chart too tall for its picture", tall, false, 1, { "larger than a JPEG picture can be", together } },
        { "a write-protected picture", good, true, 1, { "map.JPG; The file is write-protected", together } },
        { "a chart file cut in half", half, false, 2, { "It is damaged or is not a chart file" } },
        // The page is written first: it stays unplaced when the picture after it fails.
        { "the picture's disk full when it is synced", good, false, 1, { "map.JPG; The disk is full", together },
            ProgramProcess::Preloaded({ "KEL_FAULT_SYNC=/.map.JPG.kel-" }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.pictureProtected)
            fs::permissions(folder.File("web/map.JPG"), fs::perms::owner_read);
        ProgramProcess::Options options;
        options.environment = row.environment;
        ProgramOutcome outcome = RunIn(folder, ImageMap(folder.File("web/map"), row.chart), options);
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        ExpectTold(outcome, row.told);
        fs::permissions(folder.File("web/map.JPG"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(FilesIn(folder.File("web")) == before) << "the earlier page and picture, byte for byte";
    }
}

// An image map's page shows the JPEG picture of its run: the picture is written with the page whether
// OutPutJpg asks for it or not, and a run that cannot write it writes neither. Without OutPutJpg the
// page alone was written, naming a picture that was never there, and the run ended with code 0.
TEST(ProgramOutputs, AnImageMapPageComesWithThePictureItShows)
{
    TempFolder folder;
    const std::string good = GoodChart(folder);
    auto imageMap = [&](const std::string& switches) {
        std::string text = ImageMap(folder.File("web/map"), good);
        return text.replace(text.find("OutPutJpg=TRUE\n"), 15, switches);
    };
    struct Row {
        const char* name;
        std::string text;
        bool pipe; // in the picture's place
        int code;
        std::vector<std::string> told;
        std::vector<std::string> written;
    };
    const Row rows[] = {
        { "the picture asked for", imageMap("OutPutJpg=TRUE\n"), false, 0, {}, { "map.JPG", "map.htm" } },
        { "the picture not asked for", imageMap(""), false, 0, {}, { "map.JPG", "map.htm" } },
        { "the chart file asked for, not the picture", imageMap("OutPutNative=TRUE\n"), false, 0, {},
            { "map.JPG", "map.KL2", "map.htm" } },
        { "a pipe in the place of the picture not asked for", imageMap(""), true, 1,
            { "Unable to create the output file " + folder.File("web/map.JPG") + "; It is not a file but a pipe",
                "An image map's page and its pictures go together: none of its files was written." },
            { "map.JPG" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder.File("web"));
        fs::create_directory(folder.File("web"));
        if (row.pipe) {
            ASSERT_EQ(::mkfifo(folder.File("web/map.JPG").c_str(), 0600), 0);
        }
        ProgramOutcome outcome = RunIn(folder, row.text);
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        ExpectTold(outcome, row.told);
        EXPECT_EQ(Names(folder.File("web")), row.written);
        if (row.pipe) {
            EXPECT_TRUE(fs::is_fifo(folder.File("web/map.JPG")));
            continue;
        }
        EXPECT_NE(TempFolder::Read(folder.File("web/map.htm")).find("<img border=\"0\" src=\"map.JPG\""),
            std::string::npos);
        EXPECT_EQ(TempFolder::Read(folder.File("web/map.JPG")).rfind("\xFF\xD8\xFF", 0), 0u) << "a JPEG picture";
    }
}

// A run that does less than asked says why and ends with a code that is not 0; a path longer than a
// value may be is taken whole, and one longer than the system takes is named with that reason.
TEST(ProgramSaysWhy, WhenItDoesLessThanAsked)
{
    TempFolder folder;
    const std::string good = GoodChart(folder);
    folder.Write("half.kl2", TempFolder::Read(good).substr(0, 1000));
    folder.Write("plain.txt", "a file, not a folder");
    // A path of 310 bytes below the folder, in folders of 60-byte names.
    std::string deep = folder.Path();
    for (int i = 0; i < 5; ++i)
        deep += "/" + std::string(60, char('a' + i));
    fs::create_directories(deep);
    const std::string tooLong = folder.Path() + "/" + std::string(200, 'x') + "/" + std::string(5000, 'y');
    const std::string noOutput = "OutPutBmp=TRUE\nOutPutJpg=TRUE\nOutPutNative=TRUE\n";
    std::string climbing; // from the folder to far above the root
    for (int i = 0; i < 64; ++i)
        climbing += "../";

    struct Row {
        const char* name;
        std::string text;
        int code;
        std::vector<std::string> told;
        std::vector<std::string> written;
        long long largestFile = 0;
    };
    const std::string nobody = "The start person 0 ([database] startperson) is nobody: persons are numbered from 1.";
    const Row rows[] = {
        { "outputs asked without OUTPUT", CommandFile(noOutput), 1,
            { "The command file asks for output files (OutPutBmp, OutPutJpg, OutPutNative) but names no OUTPUT "
              "([CHART] OUTPUT), the path they are written to. No files were written." },
            {} },
        { "an image map without OUTPUT", ImageMap("", good), 1,
            { "The image map names no OUTPUT ([CHART] OUTPUT)" }, {} },
        { "an image map without a chart file", ImageMap(folder.File("map"), ""), 2,
            { "The image map names no chart file ([IMAGEMAP] FILETOUSE), the chart its page and picture show. "
              "No files were written." },
            {} },
        // The system takes ".." at the root as the root: so does the reason.
        { "an output folder climbing above the root", CommandFile(Outputs("/../../nonexistent-folder/chart")), 1,
            { "chart.BMP; The folder /nonexistent-folder does not exist." }, {} },
        { "a relative output folder climbing above the root",
            CommandFile(Outputs(climbing + "nonexistent-folder/chart")),
            1, { "chart.KL2; The folder /nonexistent-folder does not exist." }, {} },
        { "start person 0 of a descendant chart",
            "[CHART]\nHideWindows=TRUE\nTYPE=DESCENDANT\n" + Outputs(folder.File("o"))
                + "[database]\nfile=" + kFamily + "\nstartperson=0\n",
            2, { nobody, "No files were written." }, {} },
        { "start person 0 of a family chart",
            "[CHART]\nHideWindows=TRUE\nTYPE=FAMILY\n" + Outputs(folder.File("o"))
                + "[database]\nfile=" + kFamily + "\nstartperson=0\n",
            2, { nobody }, {} },
        { "start person 0 of an ancestor chart: its blank form",
            CommandFile(Outputs(folder.File("blank")), "file=" + kFamily + "\nstartperson=0\n"), 0, {},
            { "blank.BMP", "blank.JPG", "blank.KL2" } },
        { "an output path of 310 bytes", CommandFile(Outputs(deep + "/chart")), 0, {},
            { deep.substr(folder.Path().size() + 1) + "/chart.KL2" } },
        { "an output path longer than the system takes", CommandFile(Outputs(tooLong)), 1,
            { "is longer than the system takes: a name in it, yyy", "yyy.BMP, has 5,004 bytes with an output's "
                                                                        "extension (.BMP)" },
            {} },
        { "an output below a file", CommandFile(Outputs(folder.File("plain.txt/chart"))), 1,
            { "chart.BMP; " + folder.File("plain.txt") + " is a file, not a folder." }, {} },
        { "a full disk", CommandFile(Outputs(folder.File("full"))), 1,
            { "full.KL2; The file would be larger than the system lets the program write.",
                "full.BMP; The file would be larger than the system lets the program write." },
            {}, 4000 },
        { "an image map's chart file cut short", ImageMap(folder.File("map"), folder.File("half.kl2")), 2,
            { "Unable to open the chart file " + folder.File("half.kl2")
                + ". It is damaged or is not a chart file (Unexpected end of file while reading an archive)." },
            {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = Names(folder.Path());
        ProgramOutcome outcome = RunIn(folder, row.text, 120, row.largestFile);
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        ExpectTold(outcome, row.told);
        for (const std::string& name : row.written)
            EXPECT_TRUE(fs::is_regular_file(folder.File(name))) << name;
        if (row.written.empty()) {
            EXPECT_EQ(Names(folder.Path()), before) << "nothing written";
        }
        EXPECT_TRUE(HiddenNames(folder.Path()).empty());
    }

    // A command file larger than any is refused for that, not called no command file.
    const std::string large = folder.Write("large.ini", "[CHART]\nTYPE=ANCESTOR\n");
    fs::resize_file(large, 65 * 1024 * 1024);
    ProgramOutcome outcome = ProgramProcess::Run(large, { folder.Path() });
    EXPECT_EQ(outcome.code, 3) << outcome.told;
    ExpectTold(outcome, { "large.ini is larger than 64 MB, and a command file is never that large: it is not read." });
}

// What a run could not read as written is named, one line each, and the chart is built of what it read
// (exit 0); but a generation count that cannot be read, which would draw the start person alone, is
// refused as the descendant chart refuses it (exit 2). These passed without a word: a GEDCOM file cut
// short, family members who are not in the file, a switch without its '=' (no picture written), a
// count of 4.5 taken as 4, a date format of letters taken as the first; a command file saved as UTF-16
// was called no command file.
TEST(ProgramSaysWhy, WhatItCouldNotReadAsWritten)
{
    TempFolder files;
    const std::string family = TempFolder::Read(kFamily);
    const std::string cut = files.Write("cut.ged", family.substr(0, family.find("0 @F10@") + 12));
    const std::string nobody = files.Write("nobody.ged",
        "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n"
        "1 NAME Ann /Smith/\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I99@\n1 CHIL @I2@\n1 CHIL @I98@\n0 TRLR\n");
    const std::string toNobody = "'" + nobody
        + "' has 2 references to no record of the file, the first @F1@ WIFE @I99@: the people and families they "
          "name are left out.";
    const std::string out = "OUTPUT=chart\nOutPutBmp=TRUE\nOutPutJpg=TRUE\nOutPutNative=TRUE\n";
    const std::vector<std::string> all = { "chart.BMP", "chart.JPG", "chart.KL2" };
    const auto generations = [&](const std::string& value) {
        std::string text = CommandFile(out);
        return text.replace(text.find("generations=2"), 13, "generations=" + value);
    };
    const std::string count = ": it is the number of generations the chart shows, from 1 (the start person alone).";
    const std::string whole = ": a number in a command file is a whole number, such as 12.";
    struct Row {
        const char* name;
        std::string text;
        int code;
        std::vector<std::string> told; // each once
        std::vector<std::string> written;
    };
    const Row rows[] = {
        { "a GEDCOM file cut short", CommandFile(out, "file=" + cut + "\nstartperson=59\n"), 0,
            { "'" + cut + "' ends before its trailer line \"0 TRLR\": it may have been cut short, and the records "
                          "after the cut are missing.",
                "'" + cut
                    + "' has 46 references to no record of the file, the first @I20@ FAMS @F11@: the people and "
                      "families they name are left out." },
            all },
        { "family members who are not in the file", CommandFile(out, "file=" + nobody + "\nstartperson=2\n"), 0,
            { toNobody }, all },
        // It opens the database for each half, and once before.
        { "an hourglass chart of family members who are not in the file",
            "[CHART]\nHideWindows=TRUE\nTYPE=HOURGLASS\n" + out + "[database]\nfile=" + nobody
                + "\nstartperson=1\n[HourGlass]\nAncestorGenerations=2\nDescendantGenerations=2\n",
            0, { toNobody }, all },
        { "a switch without its '='", CommandFile("OUTPUT=chart\nOutPutBmp TRUE\nOutPutNative=TRUE\n"), 0,
            { "Line 5, \"OutPutBmp TRUE\" in [CHART], is not read: a setting is a key, an equals sign and its value, "
              "such as OutPutBmp=TRUE." },
            { "chart.KL2" } },
        { "generations of letters", generations("abc"), 2, { "[Ancestor] generations=abc shows nobody" + count }, {} },
        { "negative generations", generations("-3"), 2, { "[Ancestor] generations=-3 shows nobody" + count }, {} },
        { "generations in hexadecimal", generations("0x10"), 2, { "[Ancestor] generations=0x10 shows nobody" + count },
            {} },
        { "empty generations", generations(""), 2, { "[Ancestor] generations is empty" + count }, {} },
        { "generations of 0: the start person alone, as stored files have it", generations("0"), 0, {}, all },
        { "a fraction of generations", generations("4.5"), 0, { "[Ancestor] generations=4.5 is read as 4" + whole },
            all },
        { "a date format of letters", CommandFile(out, kPerson + "DateFormat=abc\n"), 0,
            { "[database] DateFormat=abc is read as 0" + whole }, all },
        { "a command file saved as UTF-16", Utf16(CommandFile(out + "[Title]\nText=Ahnentafel M\xC3\xBCller\n")), 0, {},
            all },
        { "a command file of damaged UTF-16", Utf16(CommandFile(out)) + "x", 3,
            { "run.ini begins as UTF-16 text, but what follows its byte-order mark is not UTF-16" }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const ProgramOutcome outcome = RunIn(folder, row.text);
        EXPECT_EQ(outcome.code, row.code) << outcome.told;
        for (const std::string& told : row.told)
            EXPECT_EQ(Occurrences(outcome.told, told), 1u) << told << "\n---\n" << outcome.told;
        std::vector<std::string> names = row.written;
        names.push_back("run.ini");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(Names(folder.Path()), names);
    }
}

// A path longer than the system takes is refused when the command file is read, before the chart is
// built: named once, shortened, with what was counted; nothing is written, and the settings keep
// nothing of the run. A 60 MB OUTPUT used to be refused only after the whole chart was built, and
// printed six times (188 MB of standard error). OUTPUT takes backslashes as separators, as the
// database path does: they wrote files whose names held them. An OUTPUT that names a folder is
// refused there too: it wrote hidden files (".BMP" in the folder, "..BMP" beside ".").
TEST(ProgramSaysWhy, UnusablePathsAreRefusedBeforeTheChartIsBuilt)
{
    TempFolder folder;
    const std::string good = GoodChart(folder);
    fs::create_directory(folder.File("sub"));
    const std::string here = folder.Path();
    const std::string long5000 = here + "/" + RelativePath(5000);
    const std::string huge = RelativePath(60 << 20);
    const std::string relative4080 = RelativePath(4080);
    // Its first output's hidden file (".chart.BMP.kel-" and six letters) has 4,095 bytes.
    const std::string atTheLimit = RelativePath(4095 - 4 - 12 - here.size() - 1);
    const std::string tooLong = "is longer than the system takes";
    const std::string aFolder = " names a folder: OUTPUT is the path of the output files less their extension";
    const char* configFolder = std::getenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(configFolder) << "the tests keep their settings apart";

    struct Row {
        const char* name;
        std::string text;
        int code;
        std::vector<std::string> told;
        bool refused; // named once as too long
        std::vector<std::string> written; // below the folder
    };
    const Row rows[] = {
        { "an OUTPUT of 60 MB", CommandFile(Outputs(here + "/" + huge)), 1,
            { "[CHART] OUTPUT=" + here + "/ppp",
                "ppp is longer than the system takes: its first output is written to the hidden file " + here
                    + "/ppp",
                "ppp.BMP.kel-XXXXXX, which has " + Grouped(here.size() + 1 + huge.size() + 16)
                    + " bytes, and a path may have at most 4,095. No files were written." },
            true, {} },
        { "a relative OUTPUT of 4,080 bytes", CommandFile(Outputs(relative4080)), 1,
            { "ppp " + tooLong + ": joined to the folder the program runs in (" + here
                    + "), its first output is written to the hidden file " + here + "/ppp",
                "ppp.BMP.kel-XXXXXX, which has " + Grouped(here.size() + 1 + 4080 + 16)
                    + " bytes, and a path may have at most 4,095." },
            true, {} },
        { "a name of 300 bytes in OUTPUT", CommandFile(Outputs(here + "/" + std::string(300, 'n'))), 1,
            { "nnn.BMP, has 304 bytes with an output's extension (.BMP), and a name may have at most 255." }, true,
            {} },
        { "a database path of 5,000 bytes", CommandFile(Outputs(folder.File("chart")), "file=" + long5000 + "\n"), 2,
            { "[database] file=" + here + "/ppp" }, true, {} },
        { "an image map's chart file of 5,000 bytes", ImageMap(folder.File("map"), long5000), 2,
            { "[IMAGEMAP] FILETOUSE=" + here + "/ppp" }, true, {} },
        { "a background picture of 5,000 bytes",
            CommandFile(Outputs(folder.File("chart"))) + "[Background]\ntype=IMAGE\nimage=" + long5000 + "\n", 2,
            { "[Background] image=" + here + "/ppp" }, true, {} },
        { "a document folder of 5,000 bytes",
            CommandFile("DefaultDocumentPath=" + long5000 + "/\n" + Outputs(folder.File("chart"))), 2,
            { "[CHART] DefaultDocumentPath=" + here + "/ppp" }, true, {} },
        // Counted whole, it fits: the folders it names are what is missing.
        { "an OUTPUT at the limit", CommandFile(Outputs(atTheLimit)), 1, { "ppp.BMP; The folder " }, false, {} },
        { "an OUTPUT with backslashes", CommandFile(Outputs("sub\\chart")), 0, {}, false,
            { "sub/chart.BMP", "sub/chart.JPG", "sub/chart.KL2" } },
        { "an OUTPUT of the folder it runs in", CommandFile(Outputs(".")), 1,
            { "[CHART] OUTPUT=." + aFolder, "No files were written." }, false, {} },
        { "an OUTPUT ending in a backslash", CommandFile(Outputs("sub\\")), 1, { "[CHART] OUTPUT=sub/" + aFolder },
            false, {} },
        { "an OUTPUT ending in ..", CommandFile(Outputs(here + "/sub/..")), 1,
            { "[CHART] OUTPUT=" + here + "/sub/.." + aFolder }, false, {} },
        { "an image map's OUTPUT of the folder it runs in", ImageMap(".", good), 1, { "[CHART] OUTPUT=." + aFolder },
            false, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = folder.Write("run.ini", row.text);
        const auto before = Names(folder.Path());
        // Reading a 60 MB line takes the sanitizer build some 20 s on a quiet machine, and a busy one stretches
        // that: what shows that a path was refused in time is that no chart was built.
        ProgramOutcome outcome = ProgramProcess::Run(file, { folder.Path(), 400, 0 });
        const std::string start = outcome.told.substr(0, 4000);
        EXPECT_EQ(outcome.code, row.code) << start;
        if (row.refused) {
            EXPECT_EQ(outcome.told.find("Building the boxes"), std::string::npos) << "refused before the chart is built";
        }
        for (const std::string& told : row.told)
            EXPECT_NE(outcome.told.find(told), std::string::npos) << told << "\n---\n" << start;
        EXPECT_EQ(Occurrences(outcome.told, tooLong), row.refused ? 1u : 0u) << start;
        if (row.refused) {
            EXPECT_LT(outcome.told.size(), 2000u) << "shortened:\n" << start;
        }
        for (const std::string& name : row.written)
            EXPECT_TRUE(fs::is_regular_file(folder.File(name))) << name;
        EXPECT_EQ(Names(folder.Path()), before) << "nothing written in the folder";
        EXPECT_FALSE(AnyFileHolds(configFolder, "ppppp")) << "nothing kept in the settings";
        EXPECT_TRUE(HiddenNames(folder.Path()).empty());
        EXPECT_TRUE(HiddenNames(folder.File("sub")).empty());
    }
}
