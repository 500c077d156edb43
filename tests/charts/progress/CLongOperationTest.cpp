// The progress display: step texts and a bar in the main window's status bar, the wait cursor, the
// pump, and standard error in a run nobody watches.
#include "charts/progress/CLongOperation.h"
#include "charts/build/ChartBoxes.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/app/CWaitCursor.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives the operation a real main window with a status bar, which it finds through the application
// object. The pane edges are recorded before a test starts, so that tests can check the bar's part
// is given back.
class LongOperation : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Chart"));
        m_frame->MoveWindow(0, 0, 800, 600);
        ASSERT_TRUE(m_status.Create(m_frame));
        const UINT indicators[] = { ID_SEPARATOR };
        ASSERT_TRUE(m_status.SetIndicators(indicators, 1));
        // The layout has to be settled before the edges are recorded, or a later resize would look
        // like a change made by the operation.
        m_frame->RecalcLayout();
        m_app.m_pMainWnd = m_frame;
        m_parts = Parts();
    }
    void TearDown() override
    {
        // The application lets go of the window before it is destroyed, so nothing can reach it
        // through a stale pointer.
        m_app.m_pMainWnd = nullptr;
        if (m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
    }
    std::vector<int> Parts()
    {
        CStatusBarCtrl& control = m_status.GetStatusBarCtrl();
        // The first call asks for the count alone, the second fills in the right edge of each
        // part.
        std::vector<int> parts(size_t(control.GetParts(0, nullptr)));
        control.GetParts(int(parts.size()), parts.data());
        return parts;
    }
    CString Text() { return m_status.GetStatusBarCtrl().GetText(0); }

    CWinApp m_app { "KelLongOperationTest" };
    CFrameWnd* m_frame = nullptr; // deletes itself with its window
    CStatusBar m_status;
    std::vector<int> m_parts;
};

TEST_F(LongOperation, StepsCountToTheRangeAndStartAgain)
{
    // TRUE begins the operation at construction; without it, the first progress call does so.
    CLongOperation operation(0, TRUE);
    operation.SetRange(3);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        operation.Step();
        shown.push_back(operation.GetProgressBar() ? operation.GetProgressBar()->GetPos() : -1);
    }
    // Percentages are cut to whole numbers, 1 of 3 giving 33 and 2 of 3 giving 66. The fourth step
    // goes past the range, and the bar starts again at 0.
    EXPECT_EQ(shown, (std::vector<int> { 33, 66, 100, 0 }));
    operation.SetRange(0);
    operation.Step();
    EXPECT_EQ(operation.GetPercent(), 1) << "a range of 0 is taken as 100";
}

TEST_F(LongOperation, TheBarStandsBesideTheTextAndGoesWithTheOperation)
{
    // Counts are compared with this starting value, so a wait cursor already showing does not
    // matter.
    const int waiting = AfxGetWaitCursorCount();
    {
        // The inner block makes the destructor run before the checks that follow it.
        CLongOperation operation(0);
        operation.SetText("Building the boxes");
        EXPECT_EQ(Text(), "Building the boxes") << "shown at once, also before the operation runs";
        EXPECT_FALSE(operation.IsRunning());

        EXPECT_TRUE(operation.SetProgress(-1));
        EXPECT_TRUE(operation.IsRunning()) << "a negative value only begins and pumps";
        EXPECT_EQ(operation.GetProgressBar(), nullptr);
        EXPECT_EQ(AfxGetWaitCursorCount(), waiting + 1);

        operation.SetProgress(40);
        ASSERT_NE(operation.GetProgressBar(), nullptr);
        EXPECT_EQ(operation.GetProgressBar()->GetPos(), 40);
        CRect bar;
        operation.GetProgressBar()->GetWindowRect(&bar);
        std::vector<int> parts = Parts();
        ASSERT_EQ(parts.size(), m_parts.size() + 1) << "a text part split off in front";
        // The old pane keeps its right edge and moves up by one index. The new part before it
        // holds the text, which is why Text() can go on reading part 0.
        EXPECT_EQ(parts[1], m_parts[0]);
        EXPECT_LE(bar.Width(), 200) << "a wide pane keeps the bar at 200 pixels";
        EXPECT_GT(bar.Width(), 150);
        EXPECT_EQ(Text(), "Building the boxes");
    }
    EXPECT_EQ(Parts(), m_parts) << "destruction gives the part back";
    EXPECT_EQ(Text(), "Ready") << "and shows the idle text";
    EXPECT_EQ(AfxGetWaitCursorCount(), waiting) << "and ends the wait cursor";
}

TEST_F(LongOperation, ANarrowPaneShowsNoBar)
{
    CLongOperation operation(0, TRUE);
    // The text leaves no room beside it, so the pane is not split and the text stays whole.
    operation.SetText(CString('W', 200)); // wider than the pane
    operation.SetProgress(10);
    EXPECT_EQ(operation.GetProgressBar(), nullptr);
    EXPECT_EQ(Parts().size(), m_parts.size());
    operation.End();
    operation.End(); // ending twice is harmless
    EXPECT_FALSE(operation.IsRunning());
}

TEST_F(LongOperation, ProgressLetsWaitingEventsThrough)
{
    CLongOperation operation(0, TRUE);
    bool ran = false;
    // A timer of zero fires when events are next processed. No event loop runs in this test, so
    // the flag can be set only if SetProgress handles events itself.
    QTimer::singleShot(0, [&] { ran = true; });
    operation.SetProgress(5);
    EXPECT_TRUE(ran) << "the window stays alive during a build";
}

TEST_F(LongOperation, AnInnerOperationGivesTheTextBackToTheOneAroundIt)
{
    const int waiting = AfxGetWaitCursorCount();
    {
        CLongOperation driver(0, TRUE);
        driver.SetText("Sizing Chart");
        {
            CLongOperation builder(0, TRUE);
            builder.SetText("Building the boxes");
            {
                CLongOperation writer(0, TRUE);
                writer.SetText("Writing the picture");
                writer.SetProgress(50);
                // Each running operation holds a wait cursor of its own, the two that merely set a
                // text included.
                EXPECT_EQ(AfxGetWaitCursorCount(), waiting + 3);
            }
            EXPECT_EQ(Text(), "Building the boxes");
            EXPECT_EQ(Parts(), m_parts) << "the inner bar is gone";
        }
        EXPECT_EQ(Text(), "Sizing Chart") << "not the idle text while the driver still runs";
        EXPECT_EQ(AfxGetWaitCursorCount(), waiting + 1);

        // One that ends before the operation begun after it leaves the chain intact.
        auto* pEarly = new CLongOperation(0, TRUE);
        pEarly->SetText("Early");
        CLongOperation late(0, TRUE);
        late.SetText("Late");
        // Made with new so that it can end while the later one is still running. When that one
        // ends in turn, the text must go back past the deleted operation to the driver's.
        delete pEarly;
        late.End();
        EXPECT_EQ(Text(), "Sizing Chart");
    }
    EXPECT_EQ(Text(), "Ready");
    EXPECT_EQ(AfxGetWaitCursorCount(), waiting);
}

// One line a stage, without the percentages: an error message must not be lost among fifty lines.
TEST_F(LongOperation, ARunNobodyWatchesWritesEachStageToStandardErrorOnce)
{
    const StringTableEntry prompt[] = { { kChartProgressPrompt, "Symbols" } };
    CStringTable::Register(prompt);
    // The setting belongs to the whole application, so it is taken back below before other tests
    // run.
    CWinApp::SetHiddenRun(TRUE);
    testing::internal::CaptureStderr();
    {
        CLongOperation operation(kChartProgressPrompt, TRUE); // the prompt it starts with is no stage
        operation.SetText("Sorting the list");
        operation.SetRange(4);
        // These steps reach 100 percent, yet the stage's line must appear a single time.
        for (int i = 0; i < 4; ++i)
            operation.Step();
        // This text brings its own line break, and the expected output has no empty line after it.
        operation.SetText("Saving the diagram to the file: out/chart.BMP\n");
        operation.Step();
        EXPECT_EQ(operation.GetProgressBar(), nullptr);
    }
    // Read after the operation is destroyed, so anything written at its end would show up here.
    // Neither the starting prompt "Symbols" nor the idle text is expected.
    std::string err = testing::internal::GetCapturedStderr();
    CWinApp::SetHiddenRun(FALSE);
    EXPECT_EQ(err, "Sorting the list\nSaving the diagram to the file: out/chart.BMP\n");
}

} // namespace
