// The two ancestor charts built into a model from a small family: boxes, brackets, margins, directions,
// missing parents, siblings, failures; and the decorations after a chart.
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartBuilder.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODBandRenderer.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"
#include "platform/ui/app/CWinApp.h"
#include "tests/charts/build/BuiltChart.h"
#include "tests/charts/build/PedigreeFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// This text opens a section of its own, so it has to come after the keys of the chart's section.
// The width of 150 is also used as a number in the compressed chart's test.
const std::string kLook = "[Box]\nWidth=150\nHeight=50\nFrameLocation=NONE\n";

// The extra keys are written before kLook, because once [Box] has begun they would belong to it.
// Several keys can be passed in one string, parted by newlines. LeftGap=10 and TopGap=20 are the
// margins that the tests compare with GetLeastLeft and GetLeastTop.
std::string Section(const char* name, const std::string& keys)
{
    return std::string("[") + name + "]\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=40\nlinecolor=0 0 0\n"
        + "linewidth=1\n" + keys + "\n" + kLook;
}

// The builder keeps working on m_model, so the model is declared first and is destroyed last.
// Tests that loop over rows make a model and a builder for each row instead, because boxes from an
// earlier row would otherwise be counted again.
class AncestorChart : public testing::Test {
protected:
    CODModel m_model;
    CChartBuilder m_builder { &m_model };
};

TEST_F(AncestorChart, ThreeGenerationsWithBracketsWithinTheMargins)
{
    // Three full generations give 1 + 2 + 4 = 7 boxes. Persons 1, 2 and 3 have parents in the
    // chart, so there are 3 brackets, and 3 lines to each make 9 links.
    PedigreeFixture fixture(1, Section("Ancestor", "generations=3"));
    CIndiBox* start = m_builder.BuildAncestorChart(fixture.Parser());
    Built built = Collect(m_model);
    ASSERT_EQ(built.boxes.size(), 7u);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(PersonOf(start), 1);
    EXPECT_EQ(built.joins.size(), 3u) << "one bracket for each of the persons 1, 2 and 3";
    EXPECT_EQ(built.links.size(), 9u) << "three lines to each bracket";
    EXPECT_EQ(CChartBuilder::GetLeastLeft(m_model.GetChildren()), 10);
    EXPECT_EQ(CChartBuilder::GetLeastTop(m_model.GetChildren()), 20);
    for (CBasicPort* join : built.joins) {
        SCOPED_TRACE("a bracket");
        // The lines are counted at the bracket's centre port too: one from the child and one from
        // each parent. The total of 9 links alone would not show that they are spread evenly over
        // the brackets.
        CODConnectionArray connections;
        join->GetPortConnections(join->GetCenterPort(), connections);
        EXPECT_EQ(connections.GetSize(), 3);
    }
}

// The font is found by its type, so its place in the set does not matter. The result points into
// the viewport's own set, and it is null when the set holds no font.
CODFontProperties* DefaultFont(CODViewport& viewport)
{
    CODPropertySet* pDefaults = viewport.GetDefaultProperties();
    for (int i = 0; i < pDefaults->GetCount(); ++i)
        if (auto* pFont = dynamic_cast<CODFontProperties*>(pDefaults->GetAt(i)))
            return pFont;
    return nullptr;
}

// The chart section's default font goes to the viewport, for what the person draws later; the join
// ports take the viewport's default properties (here an edit property that forbids turning).
TEST_F(AncestorChart, DefaultFontGoesToTheViewportAndItsDefaultsToTheJoinPorts)
{
    CODViewport viewport;
    CODEditProperties noTurning;
    noTurning.SetCanRotate(FALSE);
    // Unlike the font, the edit property is addressed by its index: the test relies on it standing
    // first in the default set. The changed flag is what the loop over the joins looks for later.
    viewport.GetDefaultProperties()->GetAt(0)->AssignFrom(&noTurning);
    ASSERT_NE(DefaultFont(viewport), nullptr);
    // The face is copied before the build changes it. It serves as the expected value for the
    // second, untouched viewport further down.
    const CString faceBefore = DefaultFont(viewport)->GetFaceName();

    CChartBuilder builder(&m_model, &viewport);
    PedigreeFixture fixture(1, Section("Ancestor", "generations=2\nDefFont=Times New Roman\nDefFontSize=14\n"
                                                     "DefFontColor=255 0 0"));
    ASSERT_NE(builder.BuildAncestorChart(fixture.Parser()), nullptr);
    const CODFontProperties* pFont = DefaultFont(viewport);
    EXPECT_STREQ(pFont->GetFaceName(), "Times New Roman");
    EXPECT_EQ(pFont->GetPointSize(), 14);
    EXPECT_EQ(pFont->GetColor(), RGB(255, 0, 0));
    Built built = Collect(m_model);
    // Without this check the loop would pass without testing anything if the chart had no joins.
    ASSERT_FALSE(built.joins.empty());
    for (CBasicPort* join : built.joins) {
        auto* pEdit = dynamic_cast<CODEditProperties*>(join->FindProperty(OD_PROP_EDIT));
        ASSERT_NE(pEdit, nullptr);
        EXPECT_FALSE(pEdit->GetCanRotate());
    }

    // A section without the keys leaves the font as it was: no empty face, no size 0.
    CODViewport plain;
    // The second build gets a viewport and a model of its own, so Times New Roman from the first
    // build cannot reach it and pass for a default.
    CODModel other;
    PedigreeFixture without(1, Section("Ancestor", "generations=2"));
    ASSERT_NE(CChartBuilder(&other, &plain).BuildAncestorChart(without.Parser()), nullptr);
    EXPECT_EQ(DefaultFont(plain)->GetFaceName(), faceBefore);
    EXPECT_GT(DefaultFont(plain)->GetPointSize(), 0);
}

// A command file without [Box] used to give boxes 8 units wide, in columns spaced for none.
TEST_F(AncestorChart, WithoutABoxSectionBoxesHaveTheirDefaultWidthAndDoNotOverlap)
{
    PedigreeFixture fixture(1, "[Ancestor]\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=40\ngenerations=3\n");
    ASSERT_NE(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
    Built built = Collect(m_model);
    ASSERT_EQ(built.boxes.size(), 7u);
    for (size_t i = 0; i < built.boxes.size(); ++i) {
        // The body region is measured rather than GetBounds, which also takes in the ports'
        // circles and would make a box look wider than its shape.
        const CRect a = built.boxes[i]->GetBodyRegion().GetBounds();
        EXPECT_GE(a.Width(), 175);
        // Starting at i + 1 compares each pair once, 21 pairs for 7 boxes. IntersectRect returns
        // FALSE for an empty intersection, so boxes that merely touch are accepted.
        for (size_t j = i + 1; j < built.boxes.size(); ++j) {
            CRect overlap;
            const CRect b = built.boxes[j]->GetBodyRegion().GetBounds();
            EXPECT_FALSE(overlap.IntersectRect(&a, &b))
                << "boxes " << i << " and " << j;
        }
    }
}

TEST_F(AncestorChart, DirectionsPutParentsOnTheirSide)
{
    // The direction names are spelled in mixed case on purpose: the reading of the key must not
    // depend on case.
    struct Row {
        const char* direction;
        int dx, dy; // the sign of a parent's offset from the child
    } rows[] = { { "right", 1, 0 }, { "LEFT", -1, 0 }, { "Down", 0, 1 }, { "UP", 0, -1 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        CODModel model;
        CChartBuilder builder(&model);
        PedigreeFixture fixture(1, Section("Ancestor", std::string("generations=2\nDirection=") + row.direction));
        ASSERT_NE(builder.BuildAncestorChart(fixture.Parser()), nullptr);
        Built built = Collect(model);
        ASSERT_EQ(built.boxes.size(), 3u);
        CRect child = BoxOfPerson(built, 1)->GetBounds(), father = BoxOfPerson(built, 2)->GetBounds(),
              mother = BoxOfPerson(built, 3)->GetBounds();
        // This reduces an offset to -1, 0 or 1, so the rows state only the side and not the
        // distance. A father 190 units to the left gives -1.
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        if (row.dx != 0)
            EXPECT_EQ(sign(father.CenterPoint().x - child.CenterPoint().x), row.dx);
        else
            EXPECT_EQ(sign(father.CenterPoint().y - child.CenterPoint().y), row.dy);
        EXPECT_NE(father.TopLeft(), mother.TopLeft());
        // The margins must hold in each direction, also where the parents rather than the child
        // stand nearest to the edge, as with LEFT and UP.
        EXPECT_EQ(CChartBuilder::GetLeastLeft(model.GetChildren()), 10);
        EXPECT_EQ(CChartBuilder::GetLeastTop(model.GetChildren()), 20);
        ASSERT_EQ(built.joins.size(), 1u);
        // The child is centred between its parents across the chart's direction.
        if (row.dx != 0)
            EXPECT_NEAR(child.CenterPoint().y, (father.CenterPoint().y + mother.CenterPoint().y) / 2, 1);
        else
            EXPECT_NEAR(child.CenterPoint().x, (father.CenterPoint().x + mother.CenterPoint().x) / 2, 1);
    }
}

TEST_F(AncestorChart, AMotherAloneIsJoinedAtAThirdOfTheGap)
{
    // The chart of person 11 has two boxes only, 11 and the mother 3, so the bracket has no
    // father's line to balance it.
    PedigreeFixture fixture(11, Section("Ancestor", "generations=2"));
    ASSERT_NE(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
    Built built = Collect(m_model);
    ASSERT_EQ(built.boxes.size(), 2u);
    ASSERT_EQ(built.joins.size(), 1u);
    // Port 1 of the child and port 0 of the parent are the two ends that the bracket joins.
    CPoint own = BoxOfPerson(built, 11)->GetPortAt(1)->GetLocation();
    CPoint mother = BoxOfPerson(built, 3)->GetPortAt(0)->GetLocation();
    CPoint join = built.joins[0]->GetCenterPort()->GetLocation();
    // With 40 units between the ports the middle lies at 20, and 0.33 * 40 = 13.2 is cut to 13, so
    // the join stands 7 units from the child.
    EXPECT_EQ(join.x, own.x + (mother.x - own.x) / 2 - 13) << "0.33 of the gap of 40, left of the middle";
    EXPECT_EQ(join.y, own.y) << "level with the child";
    EXPECT_EQ(built.links.size(), 2u);
}

TEST_F(AncestorChart, SiblingsGetABracketOfTheirOwn)
{
    // The 7 boxes and 3 brackets of the plain chart grow by one each: Hugo's box, and the bracket
    // that ties him to Cora.
    PedigreeFixture fixture(1, Section("Ancestor", "generations=3\nProcessSibling=TRUE"));
    ASSERT_NE(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
    Built built = Collect(m_model);
    ASSERT_EQ(built.boxes.size(), 8u) << "Hugo beside his sister Cora";
    EXPECT_EQ(built.joins.size(), 4u);
    CRect cora = BoxOfPerson(built, 3)->GetBounds(), hugo = BoxOfPerson(built, 8)->GetBounds();
    EXPECT_EQ(cora.left, hugo.left) << "in one column";
    // Either order is accepted; the test only demands that the two boxes do not overlap in height.
    EXPECT_TRUE(cora.bottom <= hugo.top || hugo.bottom <= cora.top) << "one above the other";
}

// A line colour the section leaves out is "not set": the brackets are black, neither the near-white
// that stands for it nor the colour of the sibling lines drawn before them.
TEST_F(AncestorChart, BracketsWithoutALineColourAreBlack)
{
    // The section is written out by hand because Section() would add linecolor=0 0 0, and the
    // brackets would then be black for the wrong reason.
    PedigreeFixture fixture(1,
        "[Ancestor]\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=40\ngenerations=3\nProcessSibling=TRUE\n"
        "SiblingLineColor=255 0 0\n"
            + kLook);
    ASSERT_NE(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
    int black = 0, red = 0;
    for (CODLinkComponent* link : Collect(m_model).links) {
        // The colour is read from the link's first child, the component that carries the line, and
        // not from the link itself.
        auto* line = dynamic_cast<CODLineProperties*>(link->GetChild(0)->FindProperty(OD_PROP_LINE));
        ASSERT_NE(line, nullptr);
        // A comparison adds 0 or 1. A line of some third colour enters neither count, so a bracket
        // drawn in the near-white placeholder shows up as fewer than 9 black lines.
        black += line->GetColor() == RGB(0, 0, 0);
        red += line->GetColor() == RGB(255, 0, 0);
    }
    EXPECT_EQ(black, 9) << "three lines to each generation bracket";
    EXPECT_EQ(red, 2) << "Cora and Hugo to their bracket";
}

// Nobody watches a hidden run: each stage is one line on standard error, the three arranging passes
// each by its number, and no percentages that start again.
TEST_F(AncestorChart, AHiddenBuildTellsEachStageOnce)
{
    PedigreeFixture fixture(1, Section("Ancestor", "generations=3"));
    // The fixture is made before the capture starts, so that nothing it might print gets into the
    // compared text.
    CWinApp::SetHiddenRun(TRUE);
    testing::internal::CaptureStderr();
    CIndiBox* start = m_builder.BuildAncestorChart(fixture.Parser());
    std::string told = testing::internal::GetCapturedStderr();
    // The flag belongs to the class and outlives this test. It is put back before the first
    // assertion, because a failing ASSERT leaves the function at once and later tests would go on
    // as hidden runs.
    CWinApp::SetHiddenRun(FALSE);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(told,
        "Starting Ancestor Chart\nOpening Database\nCounting People\nSorting the list\nBuilding the boxes\n"
        "Arranging the boxes, pass 1 of 3\nArranging the boxes, pass 2 of 3\nArranging the boxes, pass 3 of 3\n"
        "Drawing the boxes\nConnecting the generations together\nCleaning up the paperwork....\n"
        "Sizing the chart...\n");
}

TEST_F(AncestorChart, PedigreeCollapseAndOneGeneration)
{
    // Five full generations would need 31 boxes; this family fills only 9. Dirk's second box is
    // not followed further up, which keeps his ancestors from being drawn twice.
    struct Row {
        const char* name;
        int generations;
        size_t boxes, joins;
    } rows[] = { { "the start person alone", 1, 1, 0 }, { "Dirk twice, once without ancestors", 5, 9, 4 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODModel model;
        CChartBuilder builder(&model);
        PedigreeFixture fixture(1, Section("Ancestor", "generations=" + std::to_string(row.generations)));
        ASSERT_NE(builder.BuildAncestorChart(fixture.Parser()), nullptr);
        Built built = Collect(model);
        EXPECT_EQ(built.boxes.size(), row.boxes);
        EXPECT_EQ(built.joins.size(), row.joins);
    }
}

TEST_F(AncestorChart, NothingIsBuiltWithoutADatabaseOrAStartPerson)
{
    // One capture covers both rows, so the last check asks only that some message came from the
    // failed builds taken together.
    MessageCapture messages;
    struct Row {
        const char* name;
        int start;
        const char* databaseKeys;
    } rows[] = { { "no start person", 77, "" }, { "no database file", 1, "" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PedigreeFixture fixture(row.start, Section("Ancestor", "generations=3"), row.databaseKeys);
        // The key is overwritten after the fixture has set up a working database, so in this row
        // the start person is valid and only the file is missing.
        if (std::string(row.name) == "no database file")
            fixture.Parser().WriteString("database", "file", "/nonexistent/none.ged");
        EXPECT_EQ(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
        EXPECT_EQ(m_builder.BuildAncestorCompressedChart(fixture.Parser()), nullptr);
        // The rows share the fixture's model, so this also catches a box left behind by an earlier
        // failed build.
        EXPECT_EQ(m_model.GetChildren()->GetSize(), 0);
    }
    EXPECT_FALSE(messages.Calls().empty()) << "the database says what failed";
}

TEST_F(AncestorChart, CompressedChartListsThePedigreeTopToBottom)
{
    PedigreeFixture fixture(1, Section("AncestorCompressed", "generations=3"));
    CIndiBox* start = m_builder.BuildAncestorCompressedChart(fixture.Parser());
    ASSERT_NE(start, nullptr);
    Built built = Collect(m_model);
    ASSERT_EQ(built.boxes.size(), 7u);
    // The boxes are sorted by their top edge because the order in which Collect returns them is
    // not the reading order on the chart.
    std::sort(built.boxes.begin(), built.boxes.end(),
        [](CIndiBox* a, CIndiBox* b) { return a->GetBounds().top < b->GetBounds().top; });
    std::vector<int> order;
    for (CIndiBox* box : built.boxes)
        order.push_back(PersonOf(box));
    // Each person stands between the father's part of the pedigree above and the mother's part
    // below: 2 between 4 and 5, then 1, then 3 between 6 and 7.
    EXPECT_EQ(order, (std::vector<int> { 4, 2, 5, 1, 6, 3, 7 })) << "ahnentafel numbers equal the ids here";
    EXPECT_EQ(start->GetBounds().left, 10) << "generation 1 leftmost, at the margin";
    EXPECT_GT(BoxOfPerson(built, 2)->GetBounds().left, 10);
    // 150 is the Width from kLook: person 2 starts to the right of person 1 but before that box
    // would end.
    EXPECT_LT(BoxOfPerson(built, 2)->GetBounds().left, 10 + 150) << "indented by less than a box";
    // Each of the 7 persons except the start person has one line to the child, hence 6. The lines
    // run from box to box, so no join ports are expected.
    EXPECT_EQ(built.links.size(), 6u) << "one line from each parent";
    EXPECT_TRUE(built.joins.empty());
    EXPECT_EQ(CChartBuilder::GetLeastTop(m_model.GetChildren()), 20);
}

TEST_F(AncestorChart, RenderedChartShowsBoxesAndLines)
{
    PedigreeFixture fixture(1, Section("Ancestor", "generations=3"));
    ASSERT_NE(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
    // The model is sized before its bounds are read, because the image takes its dimensions from
    // them. The drawing context gets no shifted origin here, so the boxes' model coordinates serve
    // directly as pixel coordinates below.
    m_builder.SizeToComponents(20);
    CRect bounds = m_model.GetBounds();
    QImage image(bounds.Width(), bounds.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.CreateForImage(&image);
    m_model.Draw(&dc);
    Built built = Collect(m_model);
    CRect box = BoxOfPerson(built, 1)->GetBounds();
    // The limit of 160 lies well above black, so the softened edges of letters and thin lines
    // count as dark too, while the white ground does not.
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    int darkInBox = 0;
    // Two units are left out at each side, so that what is drawn on the box's edge is not taken
    // for the name.
    for (int y = box.top + 2; y < box.bottom - 2; ++y)
        for (int x = box.left + 2; x < box.right - 2; ++x)
            darkInBox += dark(x, y);
    EXPECT_GT(darkInBox, 20) << "the name is written in the box";
    // The bracket: lines cross the gap between the child and its father level with each of them.
    CRect father = BoxOfPerson(built, 2)->GetBounds();
    for (int y : { int(box.CenterPoint().y), int(father.CenterPoint().y) }) {
        SCOPED_TRACE(y);
        int darkInGap = 0;
        // Only the space between the two boxes is scanned, at one height for the child and one for
        // the father. The chart runs to the right, so the gap lies between the child's right edge
        // and the father's left.
        for (int x = box.right + 1; x < father.left - 1; ++x)
            darkInGap += dark(x, y);
        EXPECT_GT(darkInGap, 0);
    }
    // Setting this variable to a file name keeps the picture for looking at; without it nothing is
    // written.
    if (const char* out = std::getenv("KEL_CHART_PICTURE"))
        image.save(out);
}

TEST_F(AncestorChart, RenderedInBandsAsInOneDrawing)
{
    // Band edges cut boxes, names, brackets, the title and a stretched background picture.
    TempFolder folder;
    SECDib back;
    // 37 pixels of 3 bytes make 111, which a DIB row pads to 112, so the row padding is put to use
    // as well.
    ASSERT_TRUE(back.Create(37, 23, 24));
    for (DWORD y = 0; y < 23; ++y)
        for (DWORD x = 0; x < 37; ++x)
            back.SetPixel(x, y, RGB(x * 7, y * 11, (x + y) * 3));
    ASSERT_TRUE(back.SaveImage(folder.File("back.bmp").c_str()));
    PedigreeFixture fixture(1,
        Section("Ancestor", "generations=4") + "[Title]\nText=The Root Family\nLocationX=30\nLocationY=3\n"
            + "[Background]\ntype=image\nimage=" + folder.File("back.bmp") + "\n");
    ASSERT_NE(m_builder.BuildAncestorChart(fixture.Parser()), nullptr);
    // The sizing comes before the background, which is expected to match the model's bounds; see
    // BackgroundOfAColourOrAPicture.
    m_builder.SizeToComponents(20);
    m_builder.AddChartTitle(fixture.Parser());
    m_builder.AddChartBackground(fixture.Parser());
    ASSERT_NE(m_model.GetBackgroundComponent(), nullptr);
    const CRect bounds = m_model.GetBounds();
    // The first callback moves the origin so that the top-left of the model's bounds falls on
    // pixel 0,0. The second paints white and then the background, so no pixel depends on what the
    // picture's memory held before.
    auto render = [&](int nRows, SECDib& picture) {
        CODBandRenderer renderer(
            &m_model, [&](CDC* pDC) { pDC->SetWindowOrg(bounds.left, bounds.top); },
            [&](CDC* pDC, const CRect& rc) {
                pDC->FillSolidRect(&rc, RGB(255, 255, 255));
                m_model.GetBackgroundComponent()->Draw(pDC);
            });
        renderer.SetBandRows(nRows);
        return renderer.Render(&picture, bounds.Size());
    };
    SECDib whole;
    // A band as high as the model draws it in one go, which gives the reference picture.
    ASSERT_TRUE(render(bounds.Height(), whole));
    // A band of one row puts an edge at each line of pixels. With 7 and 50 the last band may come
    // out shorter than the others.
    for (int nRows : { 1, 7, 50 }) {
        SCOPED_TRACE(nRows);
        SECDib banded;
        ASSERT_TRUE(render(nRows, banded));
        // The sizes must agree first: std::equal reads as many bytes from the banded picture as
        // the whole one has.
        ASSERT_EQ(banded.GetBitsSize(), whole.GetBitsSize());
        EXPECT_TRUE(std::equal(whole.GetBits(), whole.GetBits() + whole.GetBitsSize(), banded.GetBits()));
    }
}

TEST_F(AncestorChart, TitleAndResearcherBox)
{
    TempFolder folder;
    // The folder is declared before the parser, so the command file is still there for as long as
    // the parser lives.
    CCommandParser parser(folder
                              .Write("d.klc",
                                  "[Title]\nText=The Root Family\nLocationX=300\nLocationY=40\n[Researcher]\n"
                                  "Text1=Researched by\nText3=unused\nlocation=upperleft\n"
                                      + kLook)
                              .c_str());
    m_model.SetCanvasSize(CSize(1000, 1000));
    m_builder.AddChartTitle(parser);
    m_builder.AddResearcherBox(parser);
    Built built = Collect(m_model);
    ASSERT_EQ(built.boxes.size(), 2u);
    // Bounds reach one unit beyond the shape (the ports' circles).
    EXPECT_EQ(built.boxes[0]->GetBounds().TopLeft(), CPoint(299, 39));
    EXPECT_EQ(built.boxes[1]->GetLineCount(), 1) << "reading stops at the missing Text2";
    EXPECT_EQ(built.boxes[1]->GetBounds().TopLeft(), CPoint(9, 9));
    EXPECT_EQ(built.boxes[1]->GetType(), "Researcher Box");
}

TEST_F(AncestorChart, ResearcherBoxCorners)
{
    struct Row {
        // Against a canvas of 1000 by 800, UPPERRIGHT lands 10 units beyond the right edge, and an
        // empty or unknown location lands below the canvas at the left. "upper-left" with a hyphen
        // is such an unknown name; "upperleft" is the one that is recognised.
        const char* location;
        int x, y; // the shape's top-left; y -1: the model's height less the box's
    } rows[] = { { "UPPERRIGHT", 1010, 10 }, { "lowerright", 1000, -1 }, { "", 10, 800 }, { "upper-left", 10, 800 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        CODModel model;
        CChartBuilder builder(&model);
        model.SetCanvasSize(CSize(1000, 800));
        TempFolder folder;
        CCommandParser parser(
            folder
                .Write("r.klc", std::string("[Researcher]\nText1=A. Searcher\nlocation=") + row.location + "\n" + kLook)
                .c_str());
        builder.AddResearcherBox(parser);
        Built built = Collect(model);
        ASSERT_EQ(built.boxes.size(), 1u);
        CRect box = built.boxes[0]->GetBounds();
        box.DeflateRect(1, 1); // the ports' circles
        EXPECT_EQ(box.left, row.x);
        // DeflateRect took one unit from the top and one from the bottom, so 2 is added back to
        // get the full height. A shape 50 high has bounds of 52 and is expected at 800 - 52 = 748.
        EXPECT_EQ(box.top, row.y < 0 ? 800 - (box.Height() + 2) : row.y);
        // The box at x = 1010 starts outside the canvas of 1000, so the model has to grow or the
        // box would be cut off.
        EXPECT_GE(model.GetBounds().right, box.right) << "the canvas takes the box in";
        EXPECT_GE(model.GetBounds().bottom, box.bottom);
    }
}

TEST_F(AncestorChart, BackgroundOfAColourOrAPicture)
{
    TempFolder folder;
    SECDib picture;
    // No pixels are set, since only the stretching matters: 100 by 50 must come out as large as
    // the model.
    ASSERT_TRUE(picture.Create(100, 50, 24));
    ASSERT_TRUE(picture.SaveImage(folder.File("back.bmp").c_str()));
    // The type alone decides: a colour without a type makes no background, and neither does an
    // image that cannot be loaded. The file none.bmp is never written.
    struct Row {
        const char* name;
        std::string section;
        bool made;
    } rows[] = {
        { "colour in any case", "type=Color\ncolor=0,0,255", true },
        { "picture stretched over the model", "type=image\nimage=" + folder.File("back.bmp"), true },
        { "missing picture", "type=IMAGE\nimage=" + folder.File("none.bmp"), false },
        { "other type", "type=pattern", false },
        { "no type", "color=0,0,255", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODModel model;
        CChartBuilder builder(&model);
        model.SetCanvasSize(CSize(1000, 1000));
        // Each row writes its own section to the same file name before a new parser reads it.
        CCommandParser parser(folder.Write("b.klc", "[Background]\n" + row.section + "\n").c_str());
        builder.AddChartBackground(parser);
        CODComponent* background = model.GetBackgroundComponent();
        ASSERT_EQ(background != nullptr, row.made);
        if (background) {
            EXPECT_EQ(background->GetBounds(), model.GetBounds());
        }
    }
}

} // namespace
