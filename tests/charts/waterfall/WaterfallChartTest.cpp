// The waterfall chart built into a model from small families: the outline order of the boxes, the
// links from each partner to its children and from each person to its partners by direction, the
// margins, and what is built when there is nobody to connect or nothing to build.
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartBuilder.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/model/CODModel.h"
#include "tests/charts/waterfall/DescendantFamily.h"
#include "tests/support/MessageCapture.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The keys given come first, so they win over the defaults after them (the first of a key counts).
std::string Section(const std::string& keys)
{
    return "[Waterfall]\n" + keys + "\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=30\nLineColor=0 0 0\nLineWidth=1\n"
        + "\n[Box]\nWidth=150\nHeight=40\nFrameLocation=NONE\n";
}

int PersonOf(CODComponent* component)
{
    int person = 0;
    auto* box = dynamic_cast<CIndiBox*>(component);
    if (box)
        box->GetIntValue(INDI_PROP_PERSON_ID, person);
    return person;
}

// "person:port" of a port of a person box.
std::string PortName(CODPortComponent* port)
{
    auto* box = port ? dynamic_cast<CIndiBox*>(port->GetOwner()) : nullptr;
    if (!box)
        return "?";
    for (int i = 0; i < 12; ++i)
        if (box->GetPortAt(i) == port)
            return std::to_string(PersonOf(box)) + ":" + std::to_string(i);
    return std::to_string(PersonOf(box)) + ":?";
}

struct Built {
    std::vector<CIndiBox*> boxes;
    std::set<std::string> links; // "tail person:port > head person:port"
    int others = 0; // any other component (join ports)
};

Built Collect(CODModel& model)
{
    Built built;
    for (int i = 0; i < model.GetChildren()->GetSize(); ++i) {
        CODComponent* p = model.GetChildren()->GetAt(i);
        if (auto* box = dynamic_cast<CIndiBox*>(p))
            built.boxes.push_back(box);
        else if (auto* link = dynamic_cast<CODLinkComponent*>(p))
            built.links.insert(PortName(link->GetTailConnectedPort()) + " > " + PortName(link->GetHeadConnectedPort()));
        else
            ++built.others;
    }
    return built;
}

// The persons of the boxes ordered along the run (top to bottom for rows, left to right for columns).
std::vector<int> RunOrder(std::vector<CIndiBox*> boxes, bool columns)
{
    std::sort(boxes.begin(), boxes.end(), [columns](CIndiBox* a, CIndiBox* b) {
        return columns ? a->GetBounds().left < b->GetBounds().left : a->GetBounds().top < b->GetBounds().top;
    });
    std::vector<int> persons;
    for (CIndiBox* box : boxes)
        persons.push_back(PersonOf(box));
    return persons;
}

class WaterfallChart : public testing::Test {
protected:
    CODModel m_model;
    CChartBuilder m_builder { &m_model };
};

// 1 has children 4 and 5 by 2 and 6 by 3; 4 married 7, and their child 8 stands between 4 and 5.
const std::vector<FamilyRecord> kTwoPartners = { { 1, 2, { 4, 5 } }, { 1, 3, { 6 } }, { 4, 7, { 8 } } };

TEST(WaterfallChartByDirection, OutlineOrderAndLinks)
{
    struct Row {
        const char* direction;
        bool columns;
        std::set<std::string> links;
    };
    const Row rows[] = {
        { "Direction=RIGHT", false,
            { "2:10 > 4:0", "2:10 > 5:0", "3:10 > 6:0", "7:10 > 8:0", "1:10 > 2:0", "1:10 > 3:0", "4:10 > 7:0" } },
        { "Direction=left", false,
            { "2:11 > 4:1", "2:11 > 5:1", "3:11 > 6:1", "7:11 > 8:1", "1:11 > 2:1", "1:11 > 3:1", "4:11 > 7:1" } },
        // Any other text, and none, runs DOWN.
        { "", true, { "2:3 > 4:2", "2:3 > 5:2", "3:3 > 6:2", "7:3 > 8:2", "1:6 > 2:2", "1:6 > 3:2", "4:6 > 7:2" } },
        { "Direction=Upward", true,
            { "2:3 > 4:2", "2:3 > 5:2", "3:3 > 6:2", "7:3 > 8:2", "1:6 > 2:2", "1:6 > 3:2", "4:6 > 7:2" } },
        { "Direction=UP", true,
            { "2:2 > 4:3", "2:2 > 5:3", "3:2 > 6:3", "7:2 > 8:3", "1:7 > 2:3", "1:7 > 3:3", "4:7 > 7:3" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        CODModel model;
        DescendantFamily family(kTwoPartners, 1, Section(std::string("generations=3\n") + row.direction));
        CIndiBox* start = CChartBuilder(&model).BuildWaterfallChart(family.Parser());
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(PersonOf(start), 1);
        Built built = Collect(model);
        EXPECT_EQ(RunOrder(built.boxes, row.columns), (std::vector<int> { 1, 2, 4, 7, 8, 5, 3, 6 }));
        EXPECT_EQ(built.links, row.links);
        EXPECT_EQ(built.others, 0) << "every line runs straight from a partner to a child";
        int left = INT_MAX, top = INT_MAX;
        for (CIndiBox* box : built.boxes) {
            left = std::min(left, int(box->GetBounds().left));
            top = std::min(top, int(box->GetBounds().top));
        }
        EXPECT_EQ(left, 10);
        EXPECT_EQ(top, 20);
    }
}

TEST_F(WaterfallChart, GenerationsIndentByHalfABox)
{
    // RIGHT with no generation gap and no frame: columns 150/2 + 5 apart, a partner 150/4 + 5/3 in.
    DescendantFamily family(kTwoPartners, 1, Section("generations=3\nDirection=RIGHT\nGenerationGap=0"));
    ASSERT_NE(m_builder.BuildWaterfallChart(family.Parser()), nullptr);
    Built built = Collect(m_model);
    std::map<int, int> left;
    for (CIndiBox* box : built.boxes)
        left[PersonOf(box)] = box->GetBounds().left;
    EXPECT_EQ(left[4] - left[1], 80);
    EXPECT_EQ(left[8] - left[4], 80);
    EXPECT_EQ(left[2] - left[1], 38);
    EXPECT_EQ(left[7] - left[4], 38);
}

TEST_F(WaterfallChart, NoLinksForTheStartPersonAlone)
{
    // 1 is a child with neither partner nor children.
    DescendantFamily family({ { 2, 3, { 1 } } }, 1, Section("generations=4"));
    ASSERT_NE(m_builder.BuildWaterfallChart(family.Parser()), nullptr);
    Built built = Collect(m_model);
    EXPECT_EQ(built.boxes.size(), 1u);
    EXPECT_TRUE(built.links.empty());
    EXPECT_EQ(built.others, 0);
}

TEST_F(WaterfallChart, NothingIsBuiltWithoutADatabaseAStartPersonOrGenerations)
{
    MessageCapture messages;
    struct Row {
        const char* name;
        int start;
        const char* keys;
        const char* file; // in place of the family's, when set
    } rows[] = {
        { "start person 0", 0, "generations=3", nullptr },
        { "no such start person", 77, "generations=3", nullptr },
        { "no generations", 1, "", nullptr },
        { "no database file", 1, "generations=3", "/nonexistent/none.ged" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DescendantFamily family(kTwoPartners, row.start, Section(row.keys));
        if (row.file)
            family.Parser().WriteString("database", "file", row.file);
        EXPECT_EQ(m_builder.BuildWaterfallChart(family.Parser()), nullptr);
        EXPECT_EQ(m_model.GetChildren()->GetSize(), 0);
    }
}

} // namespace
