// Command files driven from start to end: the document's facts, the outputs, chart files and the
// image map type, in a chart window and as a whole run of the program; runs that fail, and files that
// are no command files.
#include "charts/boxes/CIndiBox.h"
#include "charts/progress/CWaitAwhile.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "genealogy/CCommandParser.h"
#include "platform/image/SECDib.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LargeFamilyGedcom.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <vector>

namespace {

class DriverTest : public testing::Test {
protected:
    // Runs the command file in a new chart window, as the Run Command File command does; the window.
    CKelView* Run(const std::string& commandFile)
    {
        fixture.app.m_strCommandFile = commandFile.c_str();
        fixture.app.NewChartFromCommandFile();
        return fixture.app.GetChartView();
    }

    KelFixture fixture;
    TempFolder folder;
};

std::string OutputSwitches(const std::string& output)
{
    return "OUTPUT=" + output + "\nOutPutBmp=TRUE\nOutPutJpg=true\nOutPutJpgQuality=80\nOutPutNative=TRUE\n";
}

const std::string kExampleFamily = std::string(KEL_EXAMPLES_DIR) + "/family.ged";

// An ancestor chart of the example family in three generations: the [CHART] and [database] keys given,
// then the chart's own sections.
std::string ChartFile(const std::string& chartKeys, const std::string& databaseKeys)
{
    return "[CHART]\n" + chartKeys + "[database]\n" + databaseKeys
        + "[Ancestor]\ngenerations=3\n[Box]\nWidth=150\nHeight=50\nFrameLocation=NONE\n";
}

std::string ExampleDatabase() { return "file=" + kExampleFamily + "\nstartperson=59\n"; }

// The program started on the file, as from a shell: its exit code (-1 when it did not end by itself)
// and what it said on standard error.
struct ProgramRun {
    int code;
    std::string told;
};

ProgramRun RunProgram(const std::string& file, const TempFolder& folder, const std::string& inFolder = "")
{
    std::string told = folder.File("stderr.txt");
    std::string command = (inFolder.empty() ? "" : "cd '" + inFolder + "' && ") + "timeout -k 5 300 '" + KEL_PROGRAM
        + "' '" + file + "' 2>'" + told + "'";
    int status = std::system(command.c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return { code == 124 ? -1 : code, TempFolder::Read(told) };
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& path)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        files[entry.path().filename().string()] = TempFolder::Read(entry.path().string());
    return files;
}

} // namespace

TEST_F(DriverTest, CommandFileNamesTheChartAndWritesItsOutputs)
{
    std::filesystem::create_directory(folder.File("docs"));
    std::string commandFile = folder.Write("run.ini",
        ChartFile("TYPE=ancestor\nHideWindows=FALSE\nDefaultDocumentPath=" + folder.File("docs/") + "\n"
                + OutputSwitches(folder.File("out")),
            ExampleDatabase())
            + "[Title]\nText=My family: 1/2 a?b\n");
    CKelView* pView = Run(commandFile);
    ASSERT_NE(pView, nullptr);
    CKelDoc* pDoc = KelFixture::Doc(pView);
    EXPECT_EQ(pDoc->GetTitle(), "My_family__1_2_a_b");
    EXPECT_EQ(pDoc->GetPathName(), (folder.File("docs/") + "My_family__1_2_a_b.kl2").c_str());
    EXPECT_EQ(pDoc->GetDatabaseName(), kExampleFamily.c_str());
    EXPECT_EQ(pDoc->GetVideoDpi(), 96);
    EXPECT_FALSE(pDoc->GetSystemInfo().IsEmpty());
    EXPECT_EQ(fixture.app.GetProfileString("DocPath", "MyDefaultDocPath"), folder.File("docs/").c_str());
    EXPECT_FALSE(fixture.app.IsRunningCommandFile());
    for (const char* name : { "out.BMP", "out.JPG", "out.KL2" }) {
        SCOPED_TRACE(name);
        EXPECT_GT(std::filesystem::file_size(folder.File(name)), 0u);
    }
    std::filesystem::remove(folder.File("out.KL2"));

    // The folder stays in the profile for a later run without one.
    std::string second
        = folder.Write("second.ini", ChartFile("TYPE=ANCESTOR\n", "file=" + kExampleFamily + "\nstartperson=59\n"));
    MessageCapture messages;
    pView = Run(second);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(KelFixture::Doc(pView)->GetPathName(), (folder.File("docs/") + "New_KEL_Chart.kl2").c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.KL2"))) << "no OUTPUT, no files";
}

// In a window, what a run could not read as written is told in one message for the database and one for
// the command file, a line each under a heading, once the chart is built.
TEST_F(DriverTest, WhatARunInAWindowCouldNotReadAsWrittenIsToldInAMessageEach)
{
    const std::string family = TempFolder::Read(kExampleFamily);
    const std::string cut = folder.Write("cut.ged", family.substr(0, family.find("0 @F10@")));
    const std::string commandFile = folder.Write("run.ini",
        ChartFile("TYPE=ANCESTOR\nHideWindows=FALSE\nOutPutBmp TRUE\n", "file=" + cut + "\nstartperson=59\n")
            + "LineWidth=1.5\n"); // in [Box], the last section
    MessageCapture messages;
    CMessageBoxSink::SetUnattended(false);
    CKelView* pView = Run(commandFile);
    CMessageBoxSink::SetUnattended(true);
    ASSERT_NE(pView, nullptr);
    EXPECT_GT(KelFixture::Doc(pView)->GetModel().GetChildCount(), 0) << "the chart of what was read";
    const std::vector<CString> expected = {
        CString("The database was not read whole:\n'" + cut
            + "' ends before its trailer line \"0 TRLR\": it may have been cut short, and the records after the cut "
              "are missing.\n'"
            + cut
            + "' has 49 references to no record of the file, the first @I18@ FAMS @F10@: the people and families "
              "they name are left out."),
        CString("The command file " + commandFile
            + " holds what is not read as written:\nLine 4, \"OutPutBmp TRUE\" in [CHART], is not read: a setting is "
              "a key, an equals sign and its value, such as OutPutBmp=TRUE.\n[Box] linewidth=1.5 is read as 1: a "
              "number in a command file is a whole number, such as 12."),
    };
    EXPECT_EQ(messages.Texts(), expected);
}

TEST_F(DriverTest, ChartFileIsOpenedAndNeverRunAsCommandFile)
{
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    CKelDoc* pDoc = KelFixture::Doc(pView);
    AddBox(pDoc->GetModel(), CRect(0, 0, 50, 50), 3, "Box");
    // Text inside the archive that an INI reader would take for [CHART] keys.
    pDoc->SetDatabaseName(("x\r\n[CHART]\r\nHideWindows=TRUE\r\n" + OutputSwitches(folder.File("evil"))).c_str());
    std::string chart = folder.File("shared.KL2");
    ASSERT_TRUE(KelFixture::Controller(pView)->SaveChartFile(chart.c_str()));

    CKelView* pOpened = Run(chart);
    ASSERT_NE(pOpened, nullptr);
    EXPECT_EQ(KelFixture::Doc(pOpened)->GetModel().GetChildCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("evil.BMP")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("evil.KL2")));
}

TEST_F(DriverTest, ImageMapTypeLoadsTheChartAndWritesPageAndPicture)
{
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    AddPersonBox(KelFixture::Doc(pView)->GetModel(), CPoint(10, 10), 12, "Anne");
    std::string chart = folder.File("tree.kl2");
    ASSERT_TRUE(KelFixture::Controller(pView)->SaveChartFile(chart.c_str()));

    std::string commandFile = folder.Write("map.ini",
        "[CHART]\nTYPE=ImageMap\nOUTPUT=" + folder.File("map") + "\nOutPutJpg=TRUE\n[IMAGEMAP]\nFILETOUSE=" + chart
            + "\n");
    testing::internal::CaptureStderr(); // the fixture's run is one nobody watches
    CKelView* pRun = Run(commandFile);
    std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(pRun, nullptr);
    std::string page = TempFolder::Read(folder.File("map.htm"));
    EXPECT_NE(page.find("KEL_Person_ID_12.htm"), std::string::npos);
    EXPECT_NE(page.find("src=\"map.JPG\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.File("map.JPG")));
    size_t at = 0;
    for (const char* stage : { "Outputting Image and Image Map\n", "Generating Image Map\n",
             "Saving the diagram to the file: ", "Generating Image\n", "Saving Image to file\n" }) {
        SCOPED_TRACE(stage);
        at = told.find(stage, at);
        ASSERT_NE(at, std::string::npos) << told;
    }
}

// Drawing a chart for a picture leaves the chart as it was: its file is the same, byte for byte, saved
// before a picture export and after it (the charts' connection points once changed as they were drawn).
TEST_F(DriverTest, APictureExportLeavesTheChartFileAsItWas)
{
    struct Row {
        const char* name;
        std::string sections;
    } rows[] = {
        { "ancestor", "[CHART]\nTYPE=ANCESTOR\n[database]\n" + ExampleDatabase() + "[Ancestor]\ngenerations=4\n" },
        { "british descendant",
            "[CHART]\nTYPE=BRITDESCENDANT\n[database]\nfile=" + kExampleFamily
                + "\nstartperson=1\n[BritDescendant]\ngenerations=4\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKelView* pView = Run(folder.Write("run.ini", row.sections + "[Box]\nWidth=150\nHeight=50\n"));
        ASSERT_NE(pView, nullptr);
        CKelController* pController = KelFixture::Controller(pView);
        const std::string chart = folder.File("chart.KL2");
        ASSERT_TRUE(pController->SaveChartFile(chart.c_str()));
        const std::string before = TempFolder::Read(chart);
        fixture.app.SetRunningCommandFile(TRUE); // no JPEG settings dialog
        for (const char* type : { "BMP", "JPG" })
            ASSERT_TRUE(pController->ExportFile(folder.File(std::string("chart.") + type).c_str(), type, 95, 0));
        fixture.app.SetRunningCommandFile(FALSE);
        ASSERT_TRUE(pController->SaveChartFile(chart.c_str()));
        const std::string after = TempFolder::Read(chart);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(after == before) << "the chart file changed";
    }
}

// A chart taller than a JPEG can hold: the other outputs are written, the picture is reported with the
// reason and nothing is left under its name.
TEST_F(DriverTest, OutputStepWritesWhatItCanAndReportsTheRest)
{
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    KelFixture::Doc(pView)->GetModel().SetCanvasSize(CSize(20, 65501));
    std::string commandFile = folder.Write("tall.ini", "[CHART]\n" + OutputSwitches(folder.File("tall")));
    fixture.app.SetRunningCommandFile(TRUE);
    MessageCapture messages;
    EXPECT_FALSE(KelFixture::Controller(pView)->WriteOutputFiles(CCommandParser(commandFile.c_str())));
    std::vector<CString> texts = messages.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
        ("Unable to create the output file " + folder.File("tall")
            + ".JPG\nThe chart is 20 x 65,501 pixels, larger than a JPEG picture can be.")
            .c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.File("tall.JPG")));
    EXPECT_EQ(std::filesystem::file_size(folder.File("tall.BMP")), 54u + 20u * 3u * 65501u) << "headers and rows";
    EXPECT_GT(std::filesystem::file_size(folder.File("tall.KL2")), 0u);
}

// The README's example: its command file sets no line colour, which is "not set", and the brackets
// were drawn in its near-white. Each bracket line is black where it leaves its box.
TEST_F(DriverTest, ReadmeExampleDrawsBlackBrackets)
{
    std::string text = TempFolder::Read(std::string(KEL_EXAMPLES_DIR) + "/ancestor.ini");
    ASSERT_NE(text.find("OUTPUT=out/ancestor\n"), std::string::npos);
    // The colour left out is what must draw black, whatever the example sets.
    if (const size_t at = text.find("linecolor="); at != std::string::npos)
        text.erase(at, text.find('\n', at) + 1 - at);
    text.replace(text.find("OUTPUT=out/ancestor\n"), 20, "OUTPUT=" + folder.File("ancestor") + "\n");
    text.replace(text.find("file=family.ged"), 15, "file=" + kExampleFamily);
    CKelView* pView = Run(folder.Write("ancestor.ini", text));
    ASSERT_NE(pView, nullptr);
    SECDib picture;
    ASSERT_TRUE(picture.LoadImage(folder.File("ancestor.BMP").c_str()));
    const CPoint origin = pView->GetViewport()->GetDibRect().TopLeft();
    CODModel& model = KelFixture::Doc(pView)->GetModel();
    int links = 0;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        auto* link = dynamic_cast<CODLinkComponent*>(model.GetChild(i));
        if (!link || link->GetVertexCount() < 2)
            continue;
        ++links;
        CPoint mid = link->GetVertex(0) + link->GetVertex(1);
        mid = CPoint(mid.x / 2 - origin.x, mid.y / 2 - origin.y);
        SCOPED_TRACE(testing::Message() << "line from " << link->GetVertex(0).x << "," << link->GetVertex(0).y);
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                black = black || picture.GetPixel(DWORD(mid.x + dx), DWORD(mid.y + dy)) == RGB(0, 0, 0);
        EXPECT_TRUE(black);
    }
    EXPECT_GE(links, 9) << "three lines to each bracket";
}

// A command file that hides the windows, run from the menu of a running program: the program goes on,
// its main window stays, and the chart a person was editing is still there, still modified; ending the
// program then asks about each modified chart.
TEST_F(DriverTest, HiddenRunFromTheMenuLeavesTheProgramAndTheEditedChart)
{
    CKelView* pEdited = fixture.NewChart();
    ASSERT_NE(pEdited, nullptr);
    CKelDoc* pEditedDoc = KelFixture::Doc(pEdited);
    AddBox(pEditedDoc->GetModel(), CRect(10, 10, 60, 60), -1, "Drawn by hand");
    pEditedDoc->SetModifiedFlag(TRUE);
    std::string commandFile = folder.Write("hidden.ini",
        ChartFile("TYPE=ANCESTOR\nHideWindows=TRUE\n" + OutputSwitches(folder.File("out")), ExampleDatabase()));
    ShownMainFrame shown(fixture);

    CommandThroughFileDialog(fixture.frame, ID_FILE_RUN_COMMAND, commandFile);
    EXPECT_TRUE(fixture.app.PumpWaitingMessages()) << "no quit was posted";
    EXPECT_FALSE(CWinApp::IsHiddenRun());
    EXPECT_TRUE(fixture.frame->IsWindowVisible());
    EXPECT_EQ(fixture.app.GetOpenDocumentCount(), 2);
    EXPECT_TRUE(pEditedDoc->IsModified());
    EXPECT_EQ(pEditedDoc->GetModel().GetChildCount(), 1);
    CKelView* pRun = fixture.app.GetChartView();
    ASSERT_NE(pRun, nullptr);
    EXPECT_NE(pRun, pEdited);
    EXPECT_GT(KelFixture::Doc(pRun)->GetModel().GetChildCount(), 7) << "the run's chart in its own window";
    EXPECT_TRUE(std::filesystem::exists(folder.File("out.KL2")));

    // Ending the program asks about every modified chart before anything closes: No to the first,
    // Cancel to the second keeps the program and both charts.
    KelFixture::Doc(pRun)->SetModifiedFlag(TRUE);
    MessageCapture messages;
    messages.QueueAnswers({ IDNO, IDCANCEL });
    fixture.frame->SendMessage(WM_CLOSE);
    const std::vector<CString> asked = messages.Texts();
    EXPECT_EQ(std::count_if(
                  asked.begin(), asked.end(), [](const CString& text) { return text.Find("Save changes to") >= 0; }),
        2);
    EXPECT_TRUE(fixture.frame->IsWindowVisible());
    EXPECT_EQ(fixture.app.GetOpenDocumentCount(), 2);
    EXPECT_TRUE(pEditedDoc->IsModified());
    KelFixture::Doc(pRun)->SetModifiedFlag(FALSE);
    pEditedDoc->SetModifiedFlag(FALSE);
}

// A chart that would reach farther than a chart file holds is refused in the window too: the reason in
// one line, nothing written, and no half of it left in a window (the hourglass's ancestor half was built before its
// descendant half, a row of 3,000 boxes 100,000 wide, went too far).
TEST_F(DriverTest, AChartBeyondReachLeavesNoHalfChartAndWritesNothing)
{
    const std::string database = folder.Write("children.ged", LargeFamilyGedcom(3000));
    const std::string commandFile = folder.Write("wide.ini",
        "[CHART]\nTYPE=HOURGLASS\n" + OutputSwitches(folder.File("out")) + "[database]\nfile=" + database
            + "\nstartperson=1\n[HourGlass]\nDirection=UP\nAncestorGenerations=2\nDescendantGenerations=2\n"
              "BoxGap=100000\n[Box]\nWidth=100000\nHeight=50\n");
    const auto before = FilesIn(folder.Path());
    MessageCapture messages;
    // A run that builds no chart takes the window it opened for it away again.
    EXPECT_EQ(Run(commandFile), nullptr);
    EXPECT_EQ(fixture.app.GetOpenDocumentCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string told = messages.Texts()[0].GetString();
    EXPECT_EQ(told.rfind("The chart would reach to ", 0), 0u) << told;
    EXPECT_NE(told.find(", beyond 536870912, the farthest a chart file holds: it was not built and no files were "
                        "written."),
        std::string::npos)
        << told;
    EXPECT_EQ(told.find('\n'), std::string::npos) << told;
    EXPECT_EQ(FilesIn(folder.Path()).size(), before.size()) << "nothing written";
}

// While a run a person watches builds its chart, the please-wait panel stands in the middle of the
// screen, shown, holding the mouse; it goes with the run. A message during the build is seen with it,
// and the panel lets the mouse go so that the message can be answered with it.
TEST_F(DriverTest, PleaseWaitPanelIsShownCentredAndHoldsTheMouseWhileTheChartIsBuilt)
{
    std::string commandFile = folder.Write("run.ini",
        ChartFile("TYPE=ANCESTOR\nHideWindows=FALSE\n", "file=" + folder.File("nothere.ged") + "\nstartperson=59\n"));
    ShownMainFrame shown(fixture);
    struct Seen {
        CString what;
        CWnd* mouse; // the window holding the mouse
        CWaitAwhile* panel;
        bool panelShown;
        CPoint panelCentre;
    };
    std::vector<Seen> seen;
    auto findPanel = [] {
        CWaitAwhile* panel = nullptr;
        for (HWND hwnd : TopLevelWindows())
            if (auto* p = dynamic_cast<CWaitAwhile*>(CWnd::FromHandlePermanent(hwnd)))
                panel = p;
        return panel;
    };
    auto look = [&](const CString& what) {
        CWaitAwhile* panel = findPanel();
        CRect rect;
        if (panel)
            panel->GetWindowRect(&rect);
        seen.push_back({ what, CWnd::GetCapture(), panel, panel && panel->IsWindowVisible(), rect.CenterPoint() });
    };
    // The run lets waiting events through once its windows are shown, before it builds (stage texts
    // before that paint too): the first look after the panel showed.
    QTimer building;
    building.setInterval(0);
    QObject::connect(&building, &QTimer::timeout, [&] {
        if (CWaitAwhile* panel = findPanel(); panel && panel->IsWindowVisible()) {
            building.stop();
            look("building");
        }
    });
    building.start();
    CMessageBoxSink::Hook previous = CMessageBoxSink::SetHook([&](const MessageBoxCall& call) {
        look(call.text);
        return 0;
    });
    Run(commandFile);
    CMessageBoxSink::SetHook(previous);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, "building");
    EXPECT_NE(seen[1].what.Find("nothere.ged"), -1) << seen[1].what;
    EXPECT_NE(seen[2].what.Find("could not be built.\nNo files were written."), -1) << seen[2].what;
    ASSERT_NE(seen[0].panel, nullptr);
    EXPECT_EQ(seen[0].mouse, seen[0].panel);
    const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.what.Str());
        EXPECT_TRUE(s.panelShown);
        EXPECT_LE(std::abs(s.panelCentre.x - screen.x()), 1);
        EXPECT_LE(std::abs(s.panelCentre.y - screen.y()), 1);
    }
    EXPECT_EQ(seen[1].mouse, nullptr) << "the message is answered with the mouse";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    const std::vector<HWND> windows = TopLevelWindows();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](HWND hwnd) {
        return dynamic_cast<CWaitAwhile*>(CWnd::FromHandlePermanent(hwnd)) != nullptr;
    })) << "the panel went with the run";
}

// The whole program, started on a command file that hides the windows: it writes and ends by itself,
// exit code 0, and tells its stages on standard error, one line each.
TEST(Program, HiddenRunWritesOutputsAndEndsWithExitCodeZero)
{
    TempFolder folder;
    std::string commandFile = folder.Write("run.ini",
        ChartFile("TYPE=ANCESTOR\nHideWindows=True\n" + OutputSwitches(folder.File("chart")), ExampleDatabase()));
    ProgramRun run = RunProgram(commandFile, folder);
    EXPECT_EQ(run.code, 0) << run.told;
    for (const char* name : { "chart.BMP", "chart.JPG", "chart.KL2" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(folder.File(name)));
    }
    size_t at = 0;
    for (const char* stage :
        { "Starting Chart\n", "Starting Ancestor Chart\n", "Arranging the boxes, pass 3 of 3\n", "Setting the title\n",
            "Sizing Chart\n", "Building Researcher Box\n", "Setting Background\n", "Outputting Files as Requested\n",
            "Saving the diagram to the file: ", "Generating Image\n", "Saving Image to file\n", ".JPG\n", ".KL2\n" }) {
        SCOPED_TRACE(stage);
        at = run.told.find(stage, at);
        ASSERT_NE(at, std::string::npos) << run.told;
    }
    EXPECT_EQ(run.told.find('%'), std::string::npos) << "no percentages";
    EXPECT_EQ(run.told.find("Symbols"), std::string::npos) << "the prompt an operation starts with is no stage";
}

// A switch is on when its value holds TRUE, as stored command files rely on: YES and 1 read as off and
// NOTTRUE as on. The run does what it read, and names each such switch once with how it was read.
TEST(Program, SwitchesNeitherTrueNorFalseAreNamedWithHowTheyWereRead)
{
    TempFolder folder;
    const std::string file = folder.Write("run.ini",
        ChartFile("TYPE=ANCESTOR\nHideWindows=TRUE\nOUTPUT=" + folder.File("chart")
                + "\nOutPutBmp=YES\nOutPutJpg=1\nOutPutNative=NotTrue\n",
            ExampleDatabase())
            + "CanGrow=no\n"); // in [Box], the last section
    ProgramRun run = RunProgram(file, folder);
    EXPECT_EQ(run.code, 0) << run.told;
    EXPECT_FALSE(std::filesystem::exists(folder.File("chart.BMP")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("chart.JPG")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("chart.KL2")));
    for (const std::string told : { "[CHART] OutPutBmp=YES is read as off: a switch is on when its value holds TRUE, "
                                    "else off.\n",
             "[CHART] OutPutJpg=1 is read as off", "[CHART] OutPutNative=NotTrue is read as on",
             "[Box] CanGrow=no is read as off" }) {
        SCOPED_TRACE(told);
        const size_t at = run.told.find(told);
        ASSERT_NE(at, std::string::npos) << run.told;
        EXPECT_EQ(run.told.find(told, at + 1), std::string::npos) << "named once";
    }
    EXPECT_EQ(run.told.find("HideWindows"), std::string::npos) << run.told;
}

// The program shares equal property objects between the components of a chart, as the chart file it
// writes shows: read back, every person box holds one and the same Edit object and its ports one and
// the same Visible object; a change to one box still changes no other.
TEST_F(DriverTest, BoxesOfAChartTheProgramWroteShareTheirEqualProperties)
{
    std::string commandFile = folder.Write("run.ini",
        ChartFile("TYPE=ANCESTOR\nHideWindows=True\nOUTPUT=" + folder.File("chart") + "\nOutPutNative=TRUE\n",
            ExampleDatabase()));
    ProgramRun run = RunProgram(commandFile, folder);
    ASSERT_EQ(run.code, 0) << run.told;
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(KelFixture::Controller(pView)->LoadChartFile(folder.File("chart.KL2").c_str()));
    CODModel& model = KelFixture::Doc(pView)->GetModel();
    std::set<const CODProperty*> edits, visibles;
    std::vector<CODRectComponent*> mainBoxes;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        auto* pBox = dynamic_cast<CIndiBox*>(model.GetChild(i));
        if (!pBox)
            continue;
        mainBoxes.push_back(pBox->GetMainBox());
        edits.insert(pBox->FindProperty(OD_PROP_EDIT));
        for (int p = 0; p < pBox->GetPortCount(); ++p)
            visibles.insert(pBox->GetPortAt(p)->FindProperty(OD_PROP_VISIBLE));
    }
    EXPECT_GE(mainBoxes.size(), 3u);
    EXPECT_EQ(edits.size(), 1u);
    EXPECT_EQ(visibles.size(), 1u);

    // A change to one box's shared object is that box's alone.
    ASSERT_GE(mainBoxes.size(), 2u);
    auto fillOf = [](CODComponent* pComp) {
        return static_cast<CODFillProperties*>(pComp->FindProperty(OD_PROP_FILL))->GetColor();
    };
    const COLORREF crBefore = fillOf(mainBoxes[1]);
    CODFillProperties red(*static_cast<CODFillProperties*>(mainBoxes[0]->FindProperty(OD_PROP_FILL)));
    red.SetColor(RGB(255, 0, 0));
    mainBoxes[0]->SetProperty(&red);
    EXPECT_EQ(fillOf(mainBoxes[0]), RGB(255, 0, 0));
    EXPECT_EQ(fillOf(mainBoxes[1]), crBefore);
}

// A hidden run whose outputs are not all written says which on standard error, and why, writes the
// rest and ends with exit code 1.
TEST(Program, HiddenRunThatCannotWriteAnOutputSaysSoAndEndsWithExitCodeOne)
{
    struct Row {
        const char* name;
        std::string chart; // [CHART] keys besides HideWindows
        std::string look; // sections after the chart's own
        std::vector<const char*> told; // on standard error
        std::vector<const char*> written;
    };
    TempFolder folder;
    std::filesystem::create_directory(folder.File("chart.JPG")); // no file can take this name
    const Row rows[] = {
        { "a picture whose name a folder has", "TYPE=ANCESTOR\n" + OutputSwitches(folder.File("chart")), "",
            { "Unable to create the output file", "chart.JPG; A folder has that name." },
            { "chart.BMP", "chart.KL2" } },
        // Refused before anything is drawn: drawing it would take gigabytes.
        { "pictures larger than any picture may be", "TYPE=ANCESTOR\n" + OutputSwitches(folder.File("huge")),
            "[Box]\nWidth=30000\n[Ancestor]\ngenerations=3\nTopGap=20000\n",
            { "huge.BMP; The picture would be ", "a BMP picture may have at most 4,000,000,000 bytes.",
                "huge.JPG; The picture would be " },
            { "huge.KL2" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A later section of the same name is not read: the first of a name wins, so the look goes first.
        std::string text = ChartFile("HideWindows=TRUE\n" + row.chart, ExampleDatabase());
        text.insert(text.find("[Ancestor]"), row.look);
        ProgramRun run = RunProgram(folder.Write("run.ini", text), folder);
        EXPECT_EQ(run.code, 1);
        for (const char* told : row.told)
            EXPECT_NE(run.told.find(told), std::string::npos) << told << "\n" << run.told;
        for (const char* name : row.written) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(name)));
        }
    }
}

// A run that cannot build its chart, or a file that is no command file, writes nothing over the files of
// an earlier good run at the same OUTPUT, says why on standard error, and ends by itself with its code:
// 2 for a chart that could not be built, 3 for a file that cannot be run at all (no window opens).
TEST(Program, FailedRunsWriteNothingSayWhyAndEndWithTheirCode)
{
    TempFolder folder;
    folder.Write("empty.ged", "");
    folder.Write("junk.ged", "not a genealogy at all\n");
    std::filesystem::create_directory(folder.File("folder.ged"));
    std::filesystem::create_directory(folder.File("out"));
    const std::string chart = "HideWindows=TRUE\n" + OutputSwitches(folder.File("out/chart"));
    ProgramRun good
        = RunProgram(folder.Write("good.ini", ChartFile("TYPE=ANCESTOR\n" + chart, ExampleDatabase())), folder);
    ASSERT_EQ(good.code, 0) << good.told;
    const std::map<std::string, std::string> before = FilesIn(folder.File("out"));
    ASSERT_EQ(before.size(), 3u);

    std::mt19937 random(28);
    std::string binary(4096, '\0');
    for (char& c : binary)
        c = char(random());
    std::string junk;
    while (junk.size() < 10'000'000)
        junk += std::string(size_t(random() % 100), char('a' + random() % 26)) + "=" + "\n";
    const std::string notBuilt = " No files were written.";
    const std::string notACommandFile = "A command file is a text file of settings whose [CHART] section names";
    struct Row {
        const char* name;
        std::string text; // of the file run; "-" for no file at all
        int code;
        std::vector<std::string> told;
    };
    const Row rows[] = {
        { "a database that does not exist",
            ChartFile("TYPE=ANCESTOR\n" + chart, "file=" + folder.File("nothere.ged") + "\nstartperson=59\n"), 2,
            { "nothere.ged", notBuilt } },
        { "a database that is a folder", ChartFile("TYPE=ANCESTOR\n" + chart, "file=folder.ged\nstartperson=59\n"), 2,
            { "it is a folder", notBuilt } },
        { "a database that is no GEDCOM file", ChartFile("TYPE=ANCESTOR\n" + chart, "file=junk.ged\nstartperson=59\n"),
            2, { "not a GEDCOM file", notBuilt } },
        { "an empty database", ChartFile("TYPE=ANCESTOR\n" + chart, "file=empty.ged\nstartperson=59\n"), 2,
            { "the file is empty", notBuilt } },
        { "no start person", ChartFile("TYPE=ANCESTOR\n" + chart, "file=" + kExampleFamily + "\n"), 2,
            { "names no start person", notBuilt } },
        { "a negative start person",
            ChartFile("TYPE=ANCESTOR\n" + chart, "file=" + kExampleFamily + "\nstartperson=-3\n"), 2,
            { "\"-3\" ([database] startperson) is not a person number", notBuilt } },
        { "a start person that is no number",
            ChartFile("TYPE=DESCENDANT\n" + chart, "file=" + kExampleFamily + "\nstartperson=abc\n"), 2,
            { "\"abc\" ([database] startperson) is not a person number", notBuilt } },
        { "a start person the database does not have",
            ChartFile("TYPE=FANCHART\n" + chart, "file=" + kExampleFamily + "\nstartperson=9999\n"), 2,
            { "9999", notBuilt } },
        { "a chart type nobody knows", ChartFile("TYPE=Pedigree\n" + chart, ExampleDatabase()), 2,
            { "The chart type \"PEDIGREE\" ([CHART] TYPE) is not known. The known types are FANCHART, ANCESTOR, "
              "ANCESTORCOMPRESSED, HOURGLASS, BRITHOURGLASS, FAMILY, IMAGEMAP, WATERFALL, DESCENDANT and "
              "BRITDESCENDANT.",
                notBuilt } },
        { "no chart type", ChartFile(chart, ExampleDatabase()), 2, { "names no chart type", notBuilt } },
        { "a descendant chart without generations", ChartFile("TYPE=DESCENDANT\n" + chart, ExampleDatabase()), 2,
            { "[Descendant] generations is missing: it is the number of generations the chart shows, from 1 (the "
              "start person alone).",
                "could not be built", notBuilt } },
        { "a British descendant chart of no generation",
            ChartFile("TYPE=BRITDESCENDANT\n" + chart, ExampleDatabase()) + "[BritDescendant]\ngenerations=0\n", 2,
            { "[BritDescendant] generations=0 shows nobody: it is the number of generations", notBuilt } },
        { "a waterfall chart of fewer generations than none",
            ChartFile("TYPE=WATERFALL\n" + chart, ExampleDatabase()) + "[Waterfall]\ngenerations=-2\n", 2,
            { "[Waterfall] generations=-2 shows nobody", notBuilt } },
        { "an image map of a chart file that cannot be read",
            "[CHART]\nTYPE=IMAGEMAP\n" + chart + "[IMAGEMAP]\nFILETOUSE=" + folder.File("missing.kl2") + "\n", 2,
            { "Unable to open the chart file", notBuilt } },
        { "an empty file", "", 3, { "is not a command file", notACommandFile } },
        { "a binary file", binary, 3, { "is not a command file", notACommandFile } },
        { "ten megabytes of junk", junk, 3, { "is not a command file", notACommandFile } },
        { "settings without a [CHART] section", "[database]\n" + ExampleDatabase(), 3,
            { "is not a command file", notACommandFile } },
        { "a file that does not exist", "-", 3, { "does not exist", notACommandFile } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string file = row.text == "-" ? folder.File("missing.ini") : folder.Write("bad.ini", row.text);
        ProgramRun run = RunProgram(file, folder);
        EXPECT_EQ(run.code, row.code);
        for (const std::string& told : row.told)
            EXPECT_NE(run.told.find(told), std::string::npos) << told << "\n" << run.told;
        EXPECT_TRUE(FilesIn(folder.File("out")) == before) << "the earlier run's files, byte for byte";
    }
}

// The example command files, run as the README shows from the folder that receives "out/": each
// builds its chart of the example family unattended, wide enough to hold its boxes. The hourglass
// charts write into their command file, so they run on a copy beside a copy of the database.
TEST(Program, ExampleChartsAreBuiltUnattended)
{
    struct Row {
        const char* name;
        int leastWidth; // of the picture
        bool copy; // the run changes its command file
    } rows[] = {
        { "ancestor", 4 * 150, false }, // four generations
        { "family", 5 * 150, false }, // two generations above the start person and two below
        { "descendant", 6 * 150, false }, // a partner box beside each person
        { "britdescendant", 6 * 150, false }, { "hourglass", 3 * 150, true }, { "brithourglass", 3 * 150, true },
        { "waterfall", 170 + 3 * (170 / 2 + 20), false }, // four generations, each indented
        { "fanchart", 500, false }, // a half circle of five rings
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.File("out"));
        std::string commandFile = std::string(KEL_EXAMPLES_DIR) + "/" + row.name + ".ini";
        if (row.copy) {
            std::filesystem::copy_file(commandFile, folder.File(std::string(row.name) + ".ini"));
            std::filesystem::copy_file(kExampleFamily, folder.File("family.ged"));
            std::filesystem::copy(std::string(KEL_EXAMPLES_DIR) + "/pictures", folder.File("pictures"),
                std::filesystem::copy_options::recursive);
            commandFile = folder.File(std::string(row.name) + ".ini");
        }
        ProgramRun run = RunProgram(commandFile, folder, folder.Path());
        EXPECT_EQ(run.code, 0) << run.told;
        const std::string out = std::string("out/") + row.name;
        for (const char* extension : { ".BMP", ".JPG", ".KL2" }) {
            SCOPED_TRACE(extension);
            EXPECT_TRUE(std::filesystem::exists(folder.File(out + extension)));
        }
        SECDib picture;
        ASSERT_TRUE(picture.LoadImage(folder.File(out + ".BMP").c_str()));
        EXPECT_GT(picture.GetWidth(), row.leastWidth);
    }
}
