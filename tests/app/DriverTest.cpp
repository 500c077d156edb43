// Command files driven from start to end: the document's facts, the outputs, chart files and the
// image map type, in a chart window and as a whole run of the program.
#include "tests/app/AppTestSupport.h"
#include "genealogy/CCommandParser.h"
#include "platform/image/SECDib.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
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

} // namespace

TEST_F(DriverTest, CommandFileNamesTheChartAndWritesItsOutputs)
{
    std::filesystem::create_directory(folder.File("docs"));
    std::string commandFile = folder.Write("run.ini",
        "[CHART]\nTYPE=not a chart type\nHideWindows=FALSE\nDefaultDocumentPath=" + folder.File("docs/") + "\n"
            + OutputSwitches(folder.File("out")) + "[DATABASE]\nFILE=/data/family.ged\n[Title]\nText=My family: 1/2 a?b\n");
    CKelView* pView = Run(commandFile);
    ASSERT_NE(pView, nullptr);
    CKelDoc* pDoc = KelFixture::Doc(pView);
    EXPECT_EQ(pDoc->GetTitle(), "My_family__1_2_a_b");
    EXPECT_EQ(pDoc->GetPathName(), (folder.File("docs/") + "My_family__1_2_a_b.kl2").c_str());
    EXPECT_EQ(pDoc->GetDatabaseName(), "/data/family.ged");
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
    std::string second = folder.Write("second.ini", "[CHART]\nTYPE=\n");
    pView = Run(second);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(KelFixture::Doc(pView)->GetPathName(), (folder.File("docs/") + "New_KEL_Chart.kl2").c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.KL2"))) << "no OUTPUT, no files";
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
        "[CHART]\nTYPE=ImageMap\nOUTPUT=" + folder.File("map") + "\nOutPutJpg=TRUE\n[IMAGEMAP]\nFILETOUSE=" + chart + "\n");
    ASSERT_NE(Run(commandFile), nullptr);
    std::string page = TempFolder::Read(folder.File("map.htm"));
    EXPECT_NE(page.find("KEL_Person_ID_12.htm"), std::string::npos);
    EXPECT_NE(page.find("src=\"map.JPG\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.File("map.JPG")));
}

// A chart taller than a JPEG can hold: the other outputs are written, the picture is reported and
// nothing is left under its name.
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
    EXPECT_EQ(texts[0], ("Unable to create the output file " + folder.File("tall") + ".JPG\n").c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.File("tall.JPG")));
    EXPECT_EQ(std::filesystem::file_size(folder.File("tall.BMP")), 54u + 20u * 3u * 65501u) << "headers and rows";
    EXPECT_GT(std::filesystem::file_size(folder.File("tall.KL2")), 0u);
}

// The whole program, started on a command file that hides the windows: it writes and ends by itself.
TEST(Program, HiddenRunWritesOutputsAndEndsWithExitCodeZero)
{
    TempFolder folder;
    std::string commandFile = folder.Write("run.ini",
        "[CHART]\nTYPE=nothing\nHideWindows=True\n" + OutputSwitches(folder.File("chart")) + "[Title]\nText=Run\n");
    std::string command = std::string("'") + KEL_PROGRAM + "' '" + commandFile + "' 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char* name : { "chart.BMP", "chart.JPG", "chart.KL2" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(folder.File(name)));
    }
}

// A hidden run whose outputs are not all written says which on standard error, writes the rest and
// ends with exit code 1.
TEST(Program, HiddenRunThatCannotWriteAnOutputSaysSoAndEndsWithExitCodeOne)
{
    struct Row {
        const char* name;
        std::string chart; // [CHART] keys besides HideWindows
        std::string extra; // further sections
        const char* told; // on standard error
        std::vector<const char*> written;
    };
    TempFolder folder;
    std::filesystem::create_directory(folder.File("chart.JPG")); // no file can take this name
    const Row rows[] = {
        { "a picture", "TYPE=nothing\n" + OutputSwitches(folder.File("chart")), "",
            "Unable to create the output file", { "chart.BMP", "chart.KL2" } },
        { "the chart of an image map", "TYPE=IMAGEMAP\nOUTPUT=" + folder.File("map") + "\n",
            "[IMAGEMAP]\nFILETOUSE=" + folder.File("missing.kl2") + "\n", "Unable to open the chart file",
            { "map.htm" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string commandFile = folder.Write("run.ini", "[CHART]\nHideWindows=TRUE\n" + row.chart + row.extra);
        std::string command = std::string("'") + KEL_PROGRAM + "' '" + commandFile + "' 2>'" + folder.File("stderr.txt") + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(TempFolder::Read(folder.File("stderr.txt")).find(row.told), std::string::npos);
        for (const char* name : row.written) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(name)));
        }
    }
}

// The example command files, run as the README shows from the folder that receives "out/": each
// builds its chart of the example family unattended, wide enough to hold its boxes. The hourglass
// charts write into their command file, so they run on a copy beside a copy of the database. Nobody
// watches, so the stages are told on standard error.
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
        { "britdescendant", 6 * 150, false },
        { "hourglass", 3 * 150, true },
        { "brithourglass", 3 * 150, true },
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
            std::filesystem::copy_file(std::string(KEL_EXAMPLES_DIR) + "/family.ged", folder.File("family.ged"));
            std::filesystem::copy(std::string(KEL_EXAMPLES_DIR) + "/pictures", folder.File("pictures"),
                std::filesystem::copy_options::recursive);
            commandFile = folder.File(std::string(row.name) + ".ini");
        }
        std::string command = "cd '" + folder.File("") + "' && '" + KEL_PROGRAM + "' '" + commandFile + "' 2>'"
            + folder.File("stderr.txt") + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string out = std::string("out/") + row.name;
        for (const char* extension : { ".BMP", ".JPG", ".KL2" }) {
            SCOPED_TRACE(extension);
            EXPECT_TRUE(std::filesystem::exists(folder.File(out + extension)));
        }
        SECDib picture;
        ASSERT_TRUE(picture.LoadImage(folder.File(out + ".BMP").c_str()));
        EXPECT_GT(picture.GetWidth(), row.leastWidth);

        std::string told = TempFolder::Read(folder.File("stderr.txt"));
        size_t at = 0;
        for (const char* stage : { "Starting Chart\n", "Setting the title\n", "Sizing Chart\n",
                 "Building Researcher Box\n", "Setting Background\n", "Outputting Files as Requested\n" }) {
            SCOPED_TRACE(stage);
            at = told.find(stage, at);
            ASSERT_NE(at, std::string::npos) << told;
        }
    }
}
