// Chart files: written and read back, damaged files, saves that fail, and the properties block.
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The model's top-level boxes as comparable text: class, bounds and type.
std::string Describe(CODModel& model)
{
    std::string text;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        CODComponent* pComp = model.GetChild(i);
        CRect rc = pComp->GetBounds();
        // One line per box in child order, so a changed order shows as a difference too. A box
        // from 10,20 to 110,70 gives its class name, "10,20,110,70" and its type.
        text += std::string(pComp->GetRuntimeClass()->m_lpszClassName) + " " + std::to_string(rc.left) + ","
            + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," + std::to_string(rc.bottom) + " "
            + pComp->GetType().GetString() + "\n";
    }
    return text;
}

// Lists one level only, folders included, in no fixed order, so a caller can rely on the count but
// not on positions.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Each test gets its own instance, so neither charts nor files carry over from one test to the
// next.
class ChartFileTest : public testing::Test {
protected:
    KelFixture fixture;
    TempFolder folder;
};

} // namespace

TEST_F(ChartFileTest, WrittenChartReadsBackWithTheSameModelAndProperties)
{
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    CKelDoc* pDoc = KelFixture::Doc(pView);
    CODModel& model = pDoc->GetModel();
    model.SetCanvasSize(CSize(960, 480)); // 10 x 5 inches on a 96 dpi screen
    AddBox(model, CRect(10, 20, 110, 70), 7, "John Smith");
    AddBox(model, CRect(200, 20, 300, 70), 8, "Mary Jones");
    pDoc->SetDatabaseName("/data/family.ged");
    pDoc->SetVideoDpi(96);
    // Spaces, '#' and brackets must survive the block; '=' and '|' are left out because the block
    // is cut at them.
    pDoc->SetSystemInfo("Linux  6.1 #1 [1]");
    std::string path = folder.File("chart.kl2");
    ASSERT_TRUE(KelFixture::Controller(pView)->SaveChartFile(path.c_str()));
    EXPECT_FALSE(pDoc->IsModified()) << "a saved chart is not modified";
    std::string saved = Describe(model);
    CString block = pDoc->GetPropertiesBlock();
    // The bar at the end of the search text pins the whole value: six decimals and nothing after
    // them.
    EXPECT_NE(block.Find("SaveChartWidthInches=10.000000|"), -1) << block.GetString();
    EXPECT_NE(block.Find("SaveChartHeightInches=5.000000|"), -1) << block.GetString();

    // Read into a second window, and again into the same one: nothing is doubled.
    CKelView* pOther = fixture.NewChart();
    ASSERT_NE(pOther, nullptr);
    // The second round loads over the two boxes of the first; a load that added to the model would
    // give four lines in Describe.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(KelFixture::Controller(pOther)->LoadChartFile(path.c_str()));
        CKelDoc* pLoaded = KelFixture::Doc(pOther);
        EXPECT_EQ(Describe(pLoaded->GetModel()), saved);
        EXPECT_EQ(pLoaded->GetPropertiesBlock(), block);
        EXPECT_EQ(pLoaded->GetDatabaseName(), "/data/family.ged");
        EXPECT_EQ(pLoaded->GetVideoDpi(), 96);
        EXPECT_EQ(pLoaded->GetSystemInfo(), "Linux  6.1 #1 [1]");
        EXPECT_DOUBLE_EQ(pLoaded->GetWidthInches(), 10.0);
        EXPECT_DOUBLE_EQ(pLoaded->GetHeightInches(), 5.0);
        EXPECT_EQ(pLoaded->GetBuildDate(), CString(CKelApp::GetBuildDate()) + " " + CKelApp::GetBuildTime());
        EXPECT_FALSE(pLoaded->GetBuildVersion().IsEmpty());
        // Loading fills the model and the properties, which must not count as an edit.
        EXPECT_FALSE(pLoaded->IsModified());
    }
}

TEST_F(ChartFileTest, DamagedFilesAreRefusedAndLeaveAnEmptyChart)
{
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    CKelDoc* pDoc = KelFixture::Doc(pView);
    AddBox(pDoc->GetModel(), CRect(0, 0, 50, 50), 1, "Box");
    std::string path = folder.File("good.kl2");
    ASSERT_TRUE(KelFixture::Controller(pView)->SaveChartFile(path.c_str()));
    std::string bytes = TempFolder::Read(path);
    size_t blockLength = size_t(pDoc->GetPropertiesBlock().GetLength());
    // The block comes last in the file, behind its length, which takes one byte below 255 and
    // three from there on. In a file of 2000 bytes with a block of 300 characters, the length
    // stands at 2000 - 300 - 3 = 1697.
    size_t blockStart = bytes.size() - blockLength - (blockLength < 255 ? 1 : 3); // the counted string's length

    // A cut at blockStart - 4 also takes off the four marker bytes, and the file is refused; a cut
    // at blockStart keeps the marker, and the file loads without properties.
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        { "not a chart at all", "[CHART]\nTYPE=ANCESTOR\n", false },
        { "cut inside the model", bytes.substr(0, bytes.size() / 3), false },
        { "cut before the marker", bytes.substr(0, blockStart - 4), false },
        { "ends after the marker: no properties block", bytes.substr(0, blockStart), true },
        { "empty file", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = folder.Write("damaged.kl2", c.bytes);
        // A stale box goes in before each load, so an empty model after a refusal shows that the
        // load cleared it, not that nothing was there.
        AddBox(pDoc->GetModel(), CRect(0, 0, 10, 10), 2, "Left over");
        EXPECT_EQ(bool(KelFixture::Controller(pView)->LoadChartFile(damaged.c_str())), c.loads);
        if (c.loads) {
            // This is the saved box alone; two would mean that the stale one stayed.
            EXPECT_EQ(pDoc->GetModel().GetChildCount(), 1);
            EXPECT_TRUE(pDoc->GetDatabaseName().IsEmpty());
            EXPECT_EQ(pDoc->GetVideoDpi(), 0);
        } else {
            EXPECT_EQ(pDoc->GetModel().GetChildCount(), 0) << "nothing half read stays";
        }
    }
    EXPECT_FALSE(KelFixture::Controller(pView)->LoadChartFile(folder.File("missing.kl2").c_str()));
}

// Two saves that cannot succeed come first, then one over an existing file. The folder is counted
// only at the end, so a temporary file left in it by any of the three would show.
TEST_F(ChartFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    std::string target = folder.Write("chart.kl2", "old contents");
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    CKelController* pController = KelFixture::Controller(pView);
    EXPECT_FALSE(pController->SaveChartFile(folder.File("no/such/folder/chart.kl2").c_str()));
    // A folder already holds the target's name, so the chart cannot be put there as a file.
    std::filesystem::create_directory(folder.File("in-the-way.kl2"));
    EXPECT_FALSE(pController->SaveChartFile(folder.File("in-the-way.kl2").c_str())) << "a folder of that name";
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("in-the-way.kl2")));
    EXPECT_EQ(TempFolder::Read(target), "old contents");

    ASSERT_TRUE(pController->SaveChartFile(target.c_str()));
    EXPECT_NE(TempFolder::Read(target), "old contents");
    EXPECT_EQ(FilesIn(folder.Path()).size(), 2u) << "the chart and the folder in the way, no temporary file";
}

// The fields between the bars are taken by place: database 1, width 2, height 3, resolution 4. A
// value runs from the first '=' to the next one, so "BuildDatabaseName=c=d.ged" gives "c".
TEST(ChartDocument, PropertiesBlockIsReadByPositionAndCutAtSeparators)
{
    CKelDoc doc;
    struct Case {
        const char* name;
        const char* block;
        const char* database;
        int dpi;
        double width;
    } cases[] = {
        { "written form", "[START KEL PROPERTIES]|BuildDatabaseName=a.ged|SaveChartWidthInches=2.500000|"
                          "SaveChartHeightInches=1.0|BuildVideoDPI=120|BuildSystemInfo=x|SaveKELBuildDate=d t|"
                          "SaveKELBuildVersion=3.2|", "a.ged", 120, 2.5 },
        { "no start text: field 0 is never looked at", "x|BuildDatabaseName=b.ged|SaveChartWidthInches=1|", "b.ged",
            0, 1.0 },
        { "a database path holding '=' is cut there", "|BuildDatabaseName=c=d.ged|", "c", 0, 0.0 },
        { "empty block", "", "", 0, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One document serves all the cases, so a field that a block lacks must be reset, not
        // kept: the second case expects a resolution of 0 after the first set 120, and the third a
        // width of 0 after 1.
        doc.ParsePropertiesBlock(c.block);
        EXPECT_EQ(doc.GetDatabaseName(), c.database);
        EXPECT_EQ(doc.GetVideoDpi(), c.dpi);
        EXPECT_DOUBLE_EQ(doc.GetWidthInches(), c.width);
    }
}
