// The two descendant charts built into a model from a small family: where generations and partners
// stand in every direction, the forked connectors and partner lines, repeats, the drop-line chart's
// marriage lines and drop lines, and the charts that are not built.
#include "charts/build/CChartBuilder.h"
#include "charts/components/CDoubleLineLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "tests/charts/build/BuiltChart.h"
#include "tests/charts/build/PedigreeFixture.h"
#include "tests/charts/descendant/DescendantFamily.h"
#include "tests/support/RowsOfMixedBoxesFamily.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// W 150, H 40, GG 30, no frames.
std::string Settings(const char* section, const std::string& keys)
{
    // The keys go in before the [Box] heading, because a key belongs to the section last opened.
    // Placed after it they would be read as box settings.
    return std::string("[") + section + "]\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=30\nLineColor=0 0 0\n"
        + "LineWidth=1\n" + keys + "\n[Box]\nWidth=150\nHeight=40\nFrameLocation=NONE\n";
}

// Builds one chart on construction and keeps what the tests look at. The model is declared before
// the builder, which is given its address, and the collected pointers lead into that model, so
// they are good only as long as the Chart lives.
struct Chart {
    PedigreeFixture fixture;
    CODModel model;
    CChartBuilder builder { &model };
    CIndiBox* start = nullptr;
    Built built;

    Chart(int person, const char* section, const std::string& keys)
        : fixture(person, Settings(section, keys), "", kDescendantFamily)
    {
        // Only the exact name "Descendant" selects the plain chart; any other section name builds
        // the drop-line chart.
        start = std::string(section) == "Descendant" ? builder.BuildDescendantChart(fixture.Parser())
                                                     : builder.BuildBritDescendantChart(fixture.Parser());
        built = Collect(model);
    }
    CRect Box(int person) const
    {
        CIndiBox* box = BoxOfPerson(built, person);
        // A person without a box gives an empty rectangle at 0,0 instead of a crash, so a missing
        // person shows up as a wrong coordinate in the comparisons.
        return box ? box->GetBounds() : CRect();
    }
    // The link between the two ports, either way round.
    CODLinkComponent* LinkBetween(CODPortComponent* a, CODPortComponent* b) const
    {
        // Both orders are tried so that a test need not know which end the builder made the tail.
        // Null means that no link joins exactly these two ports.
        for (CODLinkComponent* link : built.links)
            if ((link->GetTailConnectedPort() == a && link->GetHeadConnectedPort() == b)
                || (link->GetTailConnectedPort() == b && link->GetHeadConnectedPort() == a))
                return link;
        return nullptr;
    }
    // The join port nearest the point.
    CBasicPort* JoinAt(CPoint p) const
    {
        // Only a join whose centre port lies exactly on the point counts; one unit off gives null.
        // A found join therefore also proves its position.
        for (CBasicPort* join : built.joins)
            if (join->GetCenterPort()->GetLocation() == p)
                return join;
        return nullptr;
    }
};

// Gives 1, 0 or -1: for -80 it is 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

TEST(DescendantChart, EveryDirectionPlacesGenerationsAndPartners)
{
    // Direction names are accepted in any case, and an empty or unknown one, such as "sideways",
    // falls back to down.
    struct Row {
        const char* direction;
        int dx, dy; // the sign of a child's offset from its parent
    } rows[] = { { "down", 0, 1 }, { "", 0, 1 }, { "sideways", 0, 1 }, { "UP", 0, -1 }, { "Right", 1, 0 },
        { "left", -1, 0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        Chart chart(1, "Descendant", std::string("generations=2\nDirection=") + row.direction);
        ASSERT_NE(chart.start, nullptr);
        EXPECT_EQ(PersonOf(chart.start), 1);
        // Six boxes for Adam and his five partners, and seven for the next generation: Carl, Gwen,
        // Dina, Jon, Emil, Zoe and Fay.
        ASSERT_EQ(chart.built.boxes.size(), 13u);
        // The outermost box edges must land on LeftGap and TopGap in every direction, so a chart
        // growing up or left has to be moved back into place as well.
        EXPECT_EQ(CChartBuilder::GetLeastLeft(chart.model.GetChildren()), 10);
        EXPECT_EQ(CChartBuilder::GetLeastTop(chart.model.GetChildren()), 20);
        const CRect adam = chart.Box(1), beth = chart.Box(2), carl = chart.Box(4), dina = chart.Box(5);
        if (row.dx == 0) {
            EXPECT_EQ(Sign(carl.top - adam.top), row.dy);
            // The row's extra gap: a quarter of the row's height (34 % growing up) and a third of GG.
            const int height = std::max(40, adam.Height());
            // With a height of 40 a partner stands 40 / 4 + 10 = 20 lower when the chart grows
            // down, and 40 * 34 / 100 + 10 = 23 higher when it grows up, as the division drops the
            // fraction.
            const int lower = row.dy > 0 ? height / 4 + 10 : -(height * 34 / 100 + 10);
            EXPECT_EQ(beth.top - adam.top, lower) << "the partner set off toward the next generation";
            if (row.dy > 0) {
                // For a height of 40 the rows are 30 + 40 + 10 = 80 apart.
                EXPECT_EQ(carl.top - adam.top, 30 + height + height / 4) << "the next row";
            }
            // The boxes are equally wide, so comparing left edges is the same as comparing
            // centres. Carl and Dina are the first and last of Beth's children.
            EXPECT_EQ(beth.left, carl.left + (dina.left - carl.left) / 2) << "over the middle of her children";
        } else {
            EXPECT_EQ(Sign(carl.left - adam.left), row.dx);
            // Integer division gives 37 + 10 = 47, to the right or to the left. The next column
            // starts 75 + 30 + 150 = 255 away, so a partner's box overlaps the person's column but
            // not the children's.
            EXPECT_EQ(beth.left - adam.left, row.dx * (150 / 4 + 30 / 3));
            EXPECT_EQ(std::abs(carl.left - adam.left), 150 / 2 + 30 + 150) << "the columns' pitch";
            EXPECT_EQ(beth.top, carl.top + (dina.top - carl.top) / 2) << "beside the middle of her children";
        }
    }
}

TEST(DescendantChart, FamiliesAndPartnersAreConnected)
{
    // Links are one per partner box plus three per join. With three generations there are nine
    // partners (Adam's five, Gwen, Jon, and Hans and Ida each beside the other) and six families,
    // so 9 + 18 = 27. A fourth generation adds Kai under both Hans and Ida: two boxes, two joins
    // and six links.
    struct Row {
        const char* name;
        int generations;
        size_t boxes, joins, links;
        size_t kai; // boxes of Kai
    } rows[] = {
        { "one generation: partners joined to the person, no family connector", 1, 6, 0, 5, 0 },
        { "three generations: six families of one to two children", 3, 17, 6, 9 + 6 * 3, 0 },
        { "four: Kai twice, the second box without partners or children", 4, 19, 8, 9 + 8 * 3, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Chart chart(1, "Descendant", "generations=" + std::to_string(row.generations));
        ASSERT_NE(chart.start, nullptr);
        EXPECT_EQ(chart.built.boxes.size(), row.boxes);
        EXPECT_EQ(chart.built.joins.size(), row.joins);
        EXPECT_EQ(chart.built.links.size(), row.links);
        EXPECT_EQ(BoxesOfPerson(chart.built, 12).size(), row.kai);
        // Three links meet in a join for a family of one child as well as for one of two, which is
        // what the link totals above rely on. With one generation there are no joins and the loop
        // does not run.
        for (CBasicPort* join : chart.built.joins) {
            CODConnectionArray connections;
            join->GetPortConnections(join->GetCenterPort(), connections);
            EXPECT_EQ(connections.GetSize(), 3) << "the children and the partner";
        }
    }
    // DOWN: a partner line from the person's right side to the partner's top.
    Chart chart(1, "Descendant", "generations=1");
    CIndiBox* adam = BoxOfPerson(chart.built, 1);
    CIndiBox* lena = BoxOfPerson(chart.built, 13);
    EXPECT_NE(chart.LinkBetween(adam->GetPortAt(6), lena->GetPortAt(2)), nullptr);
    EXPECT_NE(BoxOfPerson(chart.built, -1), nullptr) << "the made-up partner for Fay";
    EXPECT_NE(BoxOfPerson(chart.built, 14), nullptr) << "Zoe's mother, not a recorded partner";
}

TEST(DescendantChart, AFamilyOfOneChildJoinsHalfAGapInFrontOfTheChild)
{
    Chart chart(1, "Descendant", "generations=2\nDirection=RIGHT");
    ASSERT_NE(chart.start, nullptr);
    // Growing to the right, port 0 of the child faces the parent and port 1 of the parent faces
    // the child.
    const CPoint child = BoxOfPerson(chart.built, 6)->GetPortAt(0)->GetLocation();
    const CPoint parent = BoxOfPerson(chart.built, 3)->GetPortAt(1)->GetLocation();
    // The join stands 15, half of the GenerationGap of 30, before Emil's port and at the height of
    // Cleo's.
    CBasicPort* join = chart.JoinAt(CPoint(child.x - 15, parent.y));
    ASSERT_NE(join, nullptr) << "Emil's connector, level with Cleo";
    EXPECT_NE(chart.LinkBetween(join->GetCenterPort(), BoxOfPerson(chart.built, 6)->GetPortAt(0)), nullptr);
}

TEST(DescendantChart, NothingIsBuiltWithoutAStartPersonOrGenerations)
{
    // Each row leaves out just one of the two things a chart needs, a start person or a generation
    // count.
    struct Row {
        const char* name;
        int start;
        const char* keys;
    } rows[] = { { "start person 0", 0, "generations=3" }, { "no generations", 1, "" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* section : { "Descendant", "BritDescendant" }) {
            Chart chart(row.start, section, row.keys);
            EXPECT_EQ(chart.start, nullptr);
            // The empty model matters besides the null result: it shows that no half-built parts
            // were left behind.
            EXPECT_EQ(chart.model.GetChildCount(), 0);
        }
    }
}

TEST(BritDescendantChart, PartnersStandInTheRowOnDoubleMarriageLines)
{
    Chart chart(1, "BritDescendant", "generations=2");
    ASSERT_NE(chart.start, nullptr);
    const CRect adam = chart.Box(1), beth = chart.Box(2), cleo = chart.Box(3), lena = chart.Box(13);
    EXPECT_LT(beth.right, adam.left) << "the first of several partners in front";
    EXPECT_LT(adam.right, cleo.left);
    EXPECT_LT(cleo.right, lena.left);
    EXPECT_EQ(beth.top, adam.top);
    EXPECT_EQ(lena.top, adam.top);

    // A link with a shape of another class fails the cast and adds nothing, so the drop lines do
    // not count. What remains is one marriage line for each partner box of the two generations, 5
    // + 1 + 1.
    size_t doubles = 0;
    for (CODLinkComponent* link : chart.built.links)
        doubles += dynamic_cast<CDoubleLineLinkShape*>(link->GetLinkShape()->GetComponent()) ? 1 : 0;
    EXPECT_EQ(doubles, 7u) << "five partners of Adam, Carl's and Dina's";
    CIndiBox* pAdam = BoxOfPerson(chart.built, 1);
    // Beth stands in front, so Adam's port 0 meets her port 1. For partners after him the ports
    // change roles.
    EXPECT_NE(chart.LinkBetween(pAdam->GetPortAt(0), BoxOfPerson(chart.built, 2)->GetPortAt(1)), nullptr);
    EXPECT_NE(chart.LinkBetween(pAdam->GetPortAt(1), BoxOfPerson(chart.built, 3)->GetPortAt(0)), nullptr);
    EXPECT_NE(chart.LinkBetween(BoxOfPerson(chart.built, 3)->GetPortAt(1), BoxOfPerson(chart.built, 13)->GetPortAt(0)),
        nullptr)
        << "the third partner hangs from the second";

    // Beth's children hang from the middle of her marriage line, a generation gap above them.
    CODLinkComponent* marriage
        = chart.LinkBetween(pAdam->GetPortAt(0), BoxOfPerson(chart.built, 2)->GetPortAt(1));
    ASSERT_NE(marriage, nullptr);
    // The drop starts at the marriage line's own centre port, so the join must share its x. Its y
    // is Carl's top port less the GenerationGap of 30.
    const CPoint middle = marriage->GetCenterPort()->GetLocation();
    CBasicPort* drop = chart.JoinAt(CPoint(middle.x, BoxOfPerson(chart.built, 4)->GetPortAt(2)->GetLocation().y - 30));
    ASSERT_NE(drop, nullptr);
    // The drop line has two parts, from the join up to a port on the marriage link itself and from
    // the join down to the child.
    EXPECT_NE(chart.LinkBetween(drop->GetCenterPort(), marriage->GetCenterPort()), nullptr);
    EXPECT_NE(chart.LinkBetween(drop->GetCenterPort(), BoxOfPerson(chart.built, 4)->GetPortAt(2)), nullptr);
}

TEST(BritDescendantChart, HighSpousePortsMeetTheBoxesAQuarterDown)
{
    Chart chart(4, "BritDescendant", "generations=1\nSpousePortsHigh=TRUE");
    ASSERT_NE(chart.start, nullptr);
    CIndiBox* carl = BoxOfPerson(chart.built, 4);
    CIndiBox* gwen = BoxOfPerson(chart.built, 8);
    EXPECT_LT(carl->GetBounds().right, gwen->GetBounds().left) << "one partner after the person";
    // With SpousePortsHigh the line uses ports 6 and 4, in place of 1 and 0 as in the test above.
    CODLinkComponent* marriage = chart.LinkBetween(carl->GetPortAt(6), gwen->GetPortAt(4));
    ASSERT_NE(marriage, nullptr);
    // Y grows downward, so the smaller value means that port 6 lies above port 1.
    EXPECT_LT(carl->GetPortAt(6)->GetLocation().y, carl->GetPortAt(1)->GetLocation().y);
}

TEST(DescendantChart, LevelledRowsGiveEveryBoxTheRowsHeight)
{
    // Boxes of one, two and three lines in a row, persons and partners alike: the name, then a birth line
    // and a death line for a person who has them (the living have no phrase of their own here).
    const char* family = kRowsOfMixedBoxesFamily;
    const std::string lines = "LivingPhrase=\nLP1=4 0 D\nLP2=5 0 D\nLS1=4 0 D\nLS2=5 0 D\nLM1=4 0 D\nLM2=5 0 D\n";
    // Each generation's box heights as the image map reports them: from the top-left to the
    // bottom-right handle of each box.
    auto heights = [&](const char* section, bool level) {
        // Boxes no lower than their lines need.
        PedigreeFixture fixture(1,
            std::string("[") + section + "]\ngenerations=3\nLevelBoxHeightByGeneration=" + (level ? "TRUE" : "FALSE")
                + "\nBoxGap=10\nGenerationGap=30\n[Box]\nWidth=150\nHeight=10\nFrameLocation=NONE\n"
                + "DeleteBlankLines=TRUE\n",
            lines, family);
        CODModel model;
        CChartBuilder builder(&model);
        if (std::string(section) == "Descendant")
            builder.BuildDescendantChart(fixture.Parser());
        else
            builder.BuildBritDescendantChart(fixture.Parser());
        std::map<int, std::set<int>> byGeneration;
        // Looping over the member keeps the whole temporary result of Collect alive until the loop
        // ends.
        for (CIndiBox* box : Collect(model).boxes) {
            int generation = 0;
            box->GetIntValue(INDI_PROP_GENERATION, generation);
            // The set drops equal heights, so its size is the number of different heights in a
            // row: 1 means the row is level.
            byGeneration[generation].insert(box->GetBoundsHandle(4).y - box->GetBoundsHandle(0).y);
        }
        return byGeneration;
    };
    for (const char* section : { "Descendant", "BritDescendant" }) {
        SCOPED_TRACE(section);
        const auto free = heights(section, false);
        ASSERT_EQ(free.size(), 3u);
        // The start person's row is stored under generation -1 in the boxes. It holds boxes of
        // one, two and three lines, hence three heights.
        EXPECT_EQ(free.at(-1).size(), 3u) << "without levelling the first row differs in height";
        for (const auto& [generation, rowHeights] : heights(section, true)) {
            SCOPED_TRACE(generation);
            ASSERT_EQ(rowHeights.size(), 1u) << "one height in the row";
            // The set is sorted, so its last element is the tallest box of the same row without
            // levelling. Levelling may raise boxes but must not cut one below its text.
            EXPECT_GE(*rowHeights.begin(), *free.at(generation).rbegin())
                << "as high as the row's tallest box at least";
        }
    }
}
