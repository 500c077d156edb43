// A program with a chart open and nothing happening sleeps: the idle update of the command states runs
// after what happened, and then the program waits for the next event instead of updating again and
// again with a core busy.
#include "diagram/model/CODModel.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"

#include <QTimer>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// A hidden child of the main frame: every idle update of the command states reaches it once.
class CIdlePassCounter : public CWnd {
public:
    int m_nPasses = 0;

protected:
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nPasses;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdlePassCounter, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// The program's own message loop, for the time given.
void RunProgramFor(CWinApp& app, int nMilliseconds)
{
    QTimer::singleShot(nMilliseconds, [] { PostQuitMessage(0); });
    app.Run();
}

} // namespace

TEST(IdleProgram, UpdatesTheCommandStatesAFewTimesASecondAtMostWhenNothingHappens)
{
    KelFixture fixture("KelIdleProgram");
    ASSERT_NE(fixture.frame, nullptr);
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    // A selection, so that the command states look at it.
    CODModel& model = KelFixture::Doc(pView)->GetModel();
    for (int i = 0; i < 20; ++i)
        AddPersonBox(model, CPoint(20 + 200 * (i % 5), 20 + 80 * (i / 5)), i + 1, "Person");
    pView->SendMessage(WM_COMMAND, ID_SELECT_ALL);
    ASSERT_EQ(KelFixture::Controller(pView)->GetSelection().GetCount(), 20);
    ShownMainFrame shown(fixture);
    CIdlePassCounter counter;
    ASSERT_TRUE(counter.CreateEx(0, "KelIdlePassCounter", "", WS_CHILD, CRect(0, 0, 1, 1), fixture.frame, 0x7E01));
    RunProgramFor(fixture.app, 300); // what opening and showing the chart brought is handled

    counter.m_nPasses = 0;
    const std::clock_t cpuBefore = std::clock();
    RunProgramFor(fixture.app, 1000);
    const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_LE(counter.m_nPasses, 5) << "idle updates in a second with nothing happening";
    EXPECT_LT(cpuSeconds, 0.3) << "processor time in that second";
    counter.DestroyWindow();
}
