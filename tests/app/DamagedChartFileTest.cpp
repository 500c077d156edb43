// A chart file given on the command line that is no file (a pipe, a device), damaged, reaching beyond
// what any chart reaches, or crafted so that an object would hold itself or one of its holders or be
// held twice: it is refused at once with the reason, the window stays with an empty chart, and nothing
// is used after it was freed (the sanitizer build runs every case). The crafted ones are refused the
// same way when opened from the File menu and when an image map names them in a run of their own.
#include "platform/ui/frames/CMDIChildWnd.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartFileBytes.h"
#include "tests/app/ProgramProcess.h"
#include "tests/diagram/model/CUnaffordableComponent.h"
#include "tests/diagram/model/DamagedHoldings.h"
#include "tests/diagram/model/JoinedBackgrounds.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Opens the pipe for writing once, should the program still wait on it after a while: a reader blocked
// in open() would otherwise keep the test waiting for ever.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string path)
        : m_thread([this, path] {
            for (int i = 0; i < 600 && !m_bDone; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (m_bDone)
                return;
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        })
    {
    }
    ~PipeWatchdog()
    {
        m_bDone = true;
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

private:
    std::atomic<bool> m_bDone { false };
    std::thread m_thread;
};

const char* const kDamaged = "It is damaged or is not a chart file";

// Each crafted chart file, written into the folder: its path by its name.
std::vector<std::pair<std::string, std::string>> CraftedChartFiles(KelFixture& fixture, const TempFolder& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const DamagedHolding& holding : DamagedHoldings()) {
        const std::string name = holding.name;
        files.emplace_back(name, ChartFileBytes::Write(folder.File(name + ".kl2"), ChartFileBytes::WithDamage(fixture, holding)));
    }
    return files;
}

} // namespace

TEST(ChartFileOnTheCommandLine, IsRefusedAtOnceWithTheReason)
{
    KelFixture fixture;
    TempFolder folder;
    const ChartFileBytes chart(fixture);
    ASSERT_FALSE(chart.Saved().empty());
    ASSERT_EQ(::mkfifo(folder.File("pipe.kl2").c_str(), 0600), 0);
    const bool bDevice = LinkToAHarmlessDevice(folder.Path(), folder.File("zeros.kl2"), Device::Zero);
    struct Row {
        const char* name;
        std::string path;
        const char* reason;
    };
    std::vector<Row> rows = {
        { "a pipe", folder.File("pipe.kl2"), "It is not a file but a pipe, a device or a socket." },
        { "a link to a device without end", folder.File("zeros.kl2"),
            "It is not a file but a pipe, a device or a socket." },
        { "a file cut in half", ChartFileBytes::Write(folder.File("half.kl2"), chart.Truncated()),
            "It is damaged or is not a chart file" },
        { "a canvas one flipped bit made 2^30 wider",
            ChartFileBytes::Write(folder.File("wide.kl2"), chart.WithCanvas(CRect(0, 0, (1 << 30) | 400, 300))),
            "Its canvas reaches to 1073742224, beyond 536870912, the farthest any chart reaches: the file is "
            "damaged." },
        { "a canvas from the least int",
            ChartFileBytes::Write(folder.File("least.kl2"), chart.WithCanvas(CRect(INT_MIN, 0, 400, 300))),
            "Its canvas reaches to -2147483648, beyond -536870912" },
        { "a background that is a model naming itself as its background",
            ChartFileBytes::Write(folder.File("self.kl2"), chart.BackgroundNamingItself()),
            "It is damaged or is not a chart file" },
        { "a component that is its own child",
            ChartFileBytes::Write(folder.File("cycle0.kl2"), chart.ComponentCycle(0)),
            "It is damaged or is not a chart file" },
        { "a component that is its own grandchild's child",
            ChartFileBytes::Write(folder.File("cycle2.kl2"), chart.ComponentCycle(2)),
            "It is damaged or is not a chart file" },
    };
    const auto crafted = CraftedChartFiles(fixture, folder);
    for (const auto& [name, path] : crafted)
        rows.push_back({ name.c_str(), path, kDamaged });
    for (const DamagedHolding& background : JoinedBackgrounds())
        rows.push_back({ background.name,
            ChartFileBytes::Write(folder.File(std::string(background.name) + ".kl2"),
                ChartFileBytes::WithDamage(fixture, background)),
            kJoinedBackgroundReason });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == folder.File("zeros.kl2") && !bDevice)
            continue;
        PipeWatchdog watchdog(row.path);
        MessageCapture messages;
        CMDIChildWnd* pBefore = fixture.frame->MDIGetActive();
        const auto start = std::chrono::steady_clock::now();
        fixture.app.m_strCommandFile = row.path.c_str();
        fixture.app.NewChartFromCommandFile();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 30.0) << "refused at once, not after waiting";
        ASSERT_EQ(messages.Texts().size(), 1u);
        const CString told = messages.Texts()[0];
        EXPECT_EQ(told.Find(("Unable to open the chart file " + row.path + ".\n").c_str()), 0) << told.Str();
        EXPECT_NE(told.Find(row.reason), -1) << told.Str();
        EXPECT_EQ(fixture.app.GetChartView(), nullptr) << "the window opened for it is gone";
        EXPECT_EQ(fixture.frame->MDIGetActive(), pBefore);
    }
    // The file as saved opens: the refusals are the damage's.
    fixture.app.m_strCommandFile = ChartFileBytes::Write(folder.File("whole.kl2"), chart.Saved()).c_str();
    MessageCapture messages;
    fixture.app.NewChartFromCommandFile();
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_NE(fixture.app.GetChartView(), nullptr);
    EXPECT_EQ(KelFixture::Doc(fixture.app.GetChartView())->GetModel().GetChildCount(), 1);
    if (!bDevice)
        GTEST_SKIP() << kNoDevices;
}

// Opened with the File menu's Open, a chart file beyond what any chart reaches says so too.
TEST(ChartFileOpened, BeyondWhatAnyChartReachesIsRefusedWithTheReason)
{
    KelFixture fixture;
    TempFolder folder;
    const ChartFileBytes chart(fixture);
    const std::string path
        = ChartFileBytes::Write(folder.File("wide.kl2"), chart.WithCanvas(CRect(0, -(1 << 30), 400, 300)));
    MessageCapture messages;
    EXPECT_EQ(fixture.app.OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0],
        ("Failed to open document " + path
            + ".\nIts canvas reaches to -1073741824, beyond -536870912, the farthest any chart reaches: the file is "
              "damaged.")
            .c_str());
}

// Opened with the File menu's Open, a chart file whose background is joined to links says so. The
// chart-file fuzz target keeps them (KEL_WRITE_FUZZ_SEEDS=1 writes them there again).
TEST(ChartFileOpened, WithABackgroundJoinedToLinksIsRefusedWithTheReason)
{
    KelFixture fixture;
    TempFolder folder;
    const bool keep = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (const DamagedHolding& background : JoinedBackgrounds()) {
        SCOPED_TRACE(background.name);
        const std::string name = background.name;
        const std::string path
            = ChartFileBytes::Write(folder.File(name + ".kl2"), ChartFileBytes::WithDamage(fixture, background));
        const std::string corpusFile = ProjectFile("fuzz/corpus/ChartFile/regress-" + name + ".kl2");
        if (keep)
            std::filesystem::copy_file(path, corpusFile, std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(std::filesystem::exists(corpusFile)) << "the fuzz target replays it";
        MessageCapture messages;
        EXPECT_EQ(fixture.app.OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], ("Failed to open document " + path + ".\n" + kJoinedBackgroundReason).c_str());
    }
}

// Opened with the File menu's Open, each crafted chart file is refused as damaged, and the program
// goes on: a good chart file opens after them.
TEST(ChartFileOpened, CraftedToHoldItselfOrBeHeldTwiceIsRefusedAndTheProgramGoesOn)
{
    KelFixture fixture;
    TempFolder folder;
    const ChartFileBytes chart(fixture);
    for (const auto& [name, path] : CraftedChartFiles(fixture, folder)) {
        SCOPED_TRACE(name);
        MessageCapture messages;
        EXPECT_EQ(fixture.app.OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0],
            ("Failed to open document " + path + ".\nThe file is damaged or is not a document of this program.").c_str());
    }
    MessageCapture messages;
    CDocument* pDoc = fixture.app.OpenDocumentFile(ChartFileBytes::Write(folder.File("whole.kl2"), chart.Saved()).c_str());
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(static_cast<CKelDoc*>(pDoc)->GetModel().GetChildCount(), 1);
}

// A chart file whose reading runs out of memory is refused with the reason, whether given on the command
// line or opened from the File menu, and the program goes on: a good chart file opens after it.
TEST(ChartFileRead, RunningOutOfMemoryRefusesItWithTheReasonAndTheProgramGoesOn)
{
    KelFixture fixture;
    TempFolder folder;
    const ChartFileBytes chart(fixture);
    CUnaffordableComponent::Register();
    const DamagedHolding unaffordable { "unaffordable", [](CODModel& model) {
                                           model.AppendChild(new CUnaffordableComponent);
                                           return std::function<void()>([] {});
                                       } };
    const std::string path = ChartFileBytes::Write(
        folder.File("unaffordable.kl2"), ChartFileBytes::WithDamage(fixture, unaffordable));
    struct Row {
        const char* name;
        std::function<bool()> open; // true when a window stayed with the chart
        std::string told;
    } const rows[] = {
        { "on the command line",
            [&] {
                fixture.app.m_strCommandFile = path.c_str();
                fixture.app.NewChartFromCommandFile();
                return fixture.app.GetChartView() != nullptr;
            },
            "Unable to open the chart file " + path + ".\nOut of memory." },
        { "from the File menu", [&] { return fixture.app.OpenDocumentFile(path.c_str()) != nullptr; },
            "Failed to open document " + path + ".\nOut of memory" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MessageCapture messages;
        EXPECT_FALSE(row.open()) << "no window stays with a part of the chart";
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], row.told.c_str());
    }
    MessageCapture messages;
    CDocument* pDoc = fixture.app.OpenDocumentFile(ChartFileBytes::Write(folder.File("whole.kl2"), chart.Saved()).c_str());
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(static_cast<CKelDoc*>(pDoc)->GetModel().GetChildCount(), 1);
}

// Named by an image map in a run of its own, each crafted chart file ends the run with code 2 and the
// reason, and nothing is written. The chart-file fuzz target keeps them (KEL_WRITE_FUZZ_SEEDS=1 writes
// them there again).
TEST(ChartFileInAnImageMap, CraftedToHoldItselfOrBeHeldTwiceEndsTheRunWithTheReason)
{
    KelFixture fixture;
    TempFolder folder;
    const bool keep = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& [name, path] : CraftedChartFiles(fixture, folder)) {
        SCOPED_TRACE(name);
        const std::string corpusFile = ProjectFile("fuzz/corpus/ChartFile/regress-" + name + ".kl2");
        if (keep)
            std::filesystem::copy_file(path, corpusFile, std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(std::filesystem::exists(corpusFile)) << "the fuzz target replays it";
        std::filesystem::create_directory(folder.File("out"));
        const std::string map = folder.Write("map.ini",
            "[CHART]\nHideWindows=TRUE\nTYPE=IMAGEMAP\nOUTPUT=out/map\nOutPutJpg=TRUE\n[IMAGEMAP]\nFILETOUSE=" + name
                + ".kl2\n");
        const ProgramOutcome outcome = ProgramProcess::Run(map, { folder.Path(), 120, 0 });
        EXPECT_EQ(outcome.code, 2) << outcome.told;
        EXPECT_NE(outcome.told.find("Unable to open the chart file " + name + ".kl2. " + kDamaged), std::string::npos)
            << outcome.told;
        EXPECT_NE(outcome.told.find("No files were written."), std::string::npos) << outcome.told;
        EXPECT_TRUE(std::filesystem::is_empty(folder.File("out")));
    }
}

// The reproduction of this fault kept beside the project, where it is present, read in place: its image
// map run from a copy of its folder, and its chart file opened from the File menu.
TEST(ChartFileInAnImageMap, TheKeptReproductionIsRefusedInBothWays)
{
    const std::filesystem::path kept = ProjectFile("../shared/repro/damaged-chart-double-free");
    if (!std::filesystem::exists(kept / "map.ini"))
        GTEST_SKIP() << kept << " is not there";
    TempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(kept))
        std::filesystem::copy_file(entry.path(), folder.File(entry.path().filename().string()));
    std::filesystem::create_directory(folder.File("out"));
    const ProgramOutcome outcome = ProgramProcess::Run(folder.File("map.ini"), { folder.Path(), 120, 0 });
    EXPECT_EQ(outcome.code, 2) << outcome.told;
    EXPECT_NE(outcome.told.find(kDamaged), std::string::npos) << outcome.told;
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("out")));

    KelFixture fixture;
    MessageCapture messages;
    EXPECT_EQ(fixture.app.OpenDocumentFile((kept / "damaged-chart.kl2").c_str()), nullptr);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].Find("The file is damaged"), -1) << messages.Texts()[0].Str();
}
