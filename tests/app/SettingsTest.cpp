// Settings kept across runs: the chart window's display switches and the main frame's bars.
#include "diagram/edit/CODRuler.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FileWrites.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <QLocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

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
