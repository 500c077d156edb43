// A chart file given on the command line that is no file (a pipe, a device), damaged, reaching beyond
// what any chart reaches, or crafted to make the model own itself or a component its own ancestor: it
// is refused at once with the reason, the window stays with an empty chart, and nothing is used after
// it was freed (the sanitizer build runs every case).
#include "platform/ui/frames/CMDIChildWnd.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartFileBytes.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <climits>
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
            for (int i = 0; i < 200 && !m_bDone; ++i)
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

} // namespace

TEST(ChartFileOnTheCommandLine, IsRefusedAtOnceWithTheReason)
{
    KelFixture fixture;
    TempFolder folder;
    const ChartFileBytes chart(fixture);
    ASSERT_FALSE(chart.Saved().empty());
    ASSERT_EQ(::mkfifo(folder.File("pipe.kl2").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.File("zeros.kl2"));
    struct Row {
        const char* name;
        std::string path;
        const char* reason;
    };
    const Row rows[] = {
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PipeWatchdog watchdog(row.path);
        MessageCapture messages;
        CMDIChildWnd* pBefore = fixture.frame->MDIGetActive();
        const auto start = std::chrono::steady_clock::now();
        fixture.app.m_strCommandFile = row.path.c_str();
        fixture.app.NewChartFromCommandFile();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 10.0) << "refused at once, not after waiting";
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
