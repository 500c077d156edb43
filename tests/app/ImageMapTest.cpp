// The HTML image map page: one area per person box, names escaped, the picture beside the page.
#include "charts/boxes/CIndiBox.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/RowsOfMixedBoxesFamily.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The box's bounds as the page writes them, including the bracket that closes the tag and the line
// end, so a match also shows that nothing follows the coordinates. Bounds of 10, 20, 160, 70 give
// coords="10,20,160,70" and then the bracket.
std::string Coords(const CODComponent* pBox)
{
    CRect bounds = pBox->GetBounds();
    return "coords=\"" + std::to_string(bounds.left) + "," + std::to_string(bounds.top) + ","
        + std::to_string(bounds.right) + "," + std::to_string(bounds.bottom) + "\">\r\n";
}

} // namespace

// Only top-level person boxes with a person id get an area; the areas are the boxes' bounds.
TEST(ImageMap, PageNamesEachPersonBoxWithItsAreaAndEscapedName)
{
    KelFixture fixture;
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    CODModel& model = KelFixture::Doc(pView)->GetModel();
    // The name holds quotes, angle brackets and an ampersand, so one search below covers the
    // escaping of each.
    CIndiBox* pJohn = AddPersonBox(model, CPoint(10, 20), 45, "John \"Jack\" <b>Smith</b> & Co");
    // This box has a person id but is made by AddBox, so its absence from the page shows that the
    // id alone does not earn an area.
    AddBox(model, CRect(200, 20, 300, 70), 44, "A shape with a person id");
    AddBox(model, CRect(200, 80, 300, 120), -1, "No person id");
    CODComponent* pGroup = AddBox(model, CRect(0, 100, 400, 200), -1, "Group");
    // Added to the group and not to the model: 47 is a person id like the others, and only the
    // nesting keeps it off the page.
    AddPersonBox(*pGroup, CPoint(10, 110), 47, "Nested");
    AddPersonBox(model, CPoint(400, 20), 46, "Mary");

    TempFolder folder;
    // Both the folder and the file name have a dot, to show that only the last part of the path is
    // changed: web.site/family.tree gives the page web.site/family_tree.htm, while the picture
    // stays family.tree.JPG.
    std::filesystem::create_directory(folder.File("web.site"));
    std::string base = folder.File("web.site/family.tree");
    ASSERT_TRUE(KelFixture::Controller(pView)->WriteImageMap(base.c_str(), ".JPG"));
    std::string page = TempFolder::Read(folder.File("web.site/family_tree.htm"));
    ASSERT_FALSE(page.empty()) << "the folder's dot stays, the file's becomes an underscore";
    EXPECT_NE(page.find("<P><img border=\"0\" src=\"family.tree.JPG\"  usemap=\"#kelmap\">\r\n"), std::string::npos)
        << "the picture the output step writes, by its exact name";
    // One unbroken string from John's area to the start of Mary's: it checks the order of the
    // areas too, and that the shape and the group added between them left nothing behind.
    EXPECT_NE(page.find("<AREA href=\"KEL_Person_ID_45.htm\"\r\n"
                        "alt=\"John &quot;Jack&quot; &lt;b&gt;Smith&lt;/b&gt; &amp; Co\"\r\n"
                        "shape=\"rect\"\r\n"
                        + Coords(pJohn) +
                        "<AREA href=\"KEL_Person_ID_46.htm\"\r\n"),
        std::string::npos)
        << page;
    EXPECT_EQ(page.find("KEL_Person_ID_44"), std::string::npos) << "a shape is no person box";
    EXPECT_EQ(page.find("No person id"), std::string::npos);
    EXPECT_EQ(page.find("KEL_Person_ID_47"), std::string::npos) << "a component inside another gives no area";
    EXPECT_EQ(page.find("OBJECT"), std::string::npos) << "no element closed that was never opened";
    // The title is the whole base path as it was passed in, folder and dots included.
    EXPECT_NE(page.find("<TITLE>" + base + "</TITLE>"), std::string::npos);
    const std::string end = "</MAP>\r\n</BODY>\r\n</HTML>\r\n";
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
}

TEST(ImageMap, EmptyChartGivesAnEmptyMapAndAMissingFolderIsReported)
{
    KelFixture fixture;
    CKelView* pView = fixture.NewChart();
    ASSERT_NE(pView, nullptr);
    TempFolder folder;
    CKelController* pController = KelFixture::Controller(pView);
    // With no second argument the picture's extension is .jpg, as the search for its src shows.
    ASSERT_TRUE(pController->WriteImageMap(folder.File("smith").c_str()));
    std::string page = TempFolder::Read(folder.File("smith.htm"));
    EXPECT_NE(page.find("src=\"smith.jpg\""), std::string::npos);
    EXPECT_NE(page.find("<MAP name=\"kelmap\">\r\n</MAP>\r\n"), std::string::npos);

    // Created only now, so that the count of one belongs to the failing call alone.
    MessageCapture messages;
    EXPECT_FALSE(pController->WriteImageMap(folder.File("missing/smith").c_str()));
    ASSERT_EQ(messages.Texts().size(), 1u) << "reported, and the program goes on";
}

// A British descendant chart with levelled rows, framed boxes of one, two and three lines in each row:
// as its image map page gives them, the boxes of a row are all of one height, also after the chart was
// saved and read back for the page, whatever the frame's place.
TEST(ImageMap, LevelledBritishRowsAreOneHeightOnThePage)
{
    const char* family = kRowsOfMixedBoxesFamily;
    // Each frame place gets its own fixture and folder, so the second pass cannot read the chart
    // file of the first.
    for (const char* location : { "shadow", "center" }) {
        SCOPED_TRACE(location);
        KelFixture fixture;
        TempFolder folder;
        const std::string chart = folder.Write("chart.ini",
            "[CHART]\nTYPE=BRITDESCENDANT\nOUTPUT=" + folder.File("chart") + "\nOutPutNative=TRUE\n[database]\nfile="
                + folder.Write("family.ged", family)
                + "\nstartperson=1\nLivingPhrase=\nLP1=4 0 D\nLP2=5 0 D\nLS1=4 0 D\nLS2=5 0 D\nLM1=4 0 D\n"
                  "LM2=5 0 D\n[Box]\nWidth=150\nHeight=40\nMinBoxHeight=30\nDeleteBlankLines=TRUE\nFrameFile="
                + BuiltFile("bin/ShadowFrame.emf") + "\nFrameLocation=" + location
                + "\nFrameWidth=4\n[BritDescendant]\ngenerations=3\nLevelBoxHeightByGeneration=TRUE\n"
                  "SpousePortsHigh=TRUE\nTopGap=20\nBoxGap=10\nGenerationGap=40\n");
        const std::string map = folder.Write("map.ini",
            "[CHART]\nTYPE=IMAGEMAP\nOUTPUT=" + folder.File("map") + "\nOutPutJpg=TRUE\n[IMAGEMAP]\nFILETOUSE="
                + folder.File("chart.KL2") + "\n");
        testing::internal::CaptureStderr(); // runs nobody watches
        // The order matters: the first run writes chart.KL2, which the second names in FILETOUSE
        // and reads back to make the page.
        for (const std::string& commandFile : { chart, map }) {
            fixture.app.m_strCommandFile = commandFile.c_str();
            fixture.app.NewChartFromCommandFile();
        }
        // Ends the capture and drops the text. GoogleTest allows one capture of stderr at a time,
        // so it must end before the next pass starts another.
        testing::internal::GetCapturedStderr();

        // The areas' heights, by the row their top edge stands in.
        const std::string page = TempFolder::Read(folder.File("map.htm"));
        // Equal heights fall together in a set: boxes with top 60 and bottoms 100 and 100 leave
        // only 40, while a bottom of 110 would add 50 and fail the size check below.
        std::map<int, std::set<int>> rows;
        size_t areas = 0;
        for (size_t at = page.find("coords=\""); at != std::string::npos; at = page.find("coords=\"", at + 1)) {
            int left, top, right, bottom;
            // Stops the test unless all four numbers were read, as they have no value before that.
            ASSERT_EQ(std::sscanf(page.c_str() + at, "coords=\"%d,%d,%d,%d\"", &left, &top, &right, &bottom), 4);
            rows[top].insert(bottom - top);
            ++areas;
        }
        // These counts keep the loop below from passing on nothing: a page without areas would
        // have no rows to check.
        EXPECT_EQ(areas, 9u) << page;
        EXPECT_EQ(rows.size(), 3u) << page;
        for (const auto& [top, heights] : rows) {
            SCOPED_TRACE(top);
            // A set is sorted, so its first and last elements are the smallest and largest height
            // of the row.
            EXPECT_EQ(heights.size(), 1u) << "heights from " << *heights.begin() << " to " << *heights.rbegin();
        }
    }
}
