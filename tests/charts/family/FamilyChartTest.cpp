// The family chart built into a model from a small family: which boxes the brackets and the couples'
// connectors join (half-siblings, a parent alone, a couple without children), the levels and gaps in
// every direction, and failures.
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartBuilder.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/model/CODModel.h"
#include "tests/charts/family/FamilyFixture.h"
#include "tests/support/MessageCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The added text goes in before the [Box] header, so plain keys passed there, such as
// "Direction=UP", still belong to [Family]. The gaps and the box size given here are the numbers
// the tests below compare with.
std::string Section(int ancestors, int descendants, const std::string& more = "")
{
    return "[Family]\nAncestorGenerations=" + std::to_string(ancestors) + "\nDescendantGenerations="
        + std::to_string(descendants) + "\nLeftGap=10\nTopGap=20\nBoxGap=10\nFamilyBoxGap=30\nGenerationGap=60\n"
        + "SiblingConnectorLength=15\nSiblingLineColor=0 0 0\nSiblingLineWidth=1\n" + more
        + "\n[Box]\nWidth=150\nHeight=50\nFrameLocation=NONE\n";
}

// The cast is unchecked, so callers must pass a component already known to be a CIndiBox. The
// answer stays -1 when the property read leaves the number unwritten.
int PersonOf(CODComponent* box)
{
    int person = -1;
    static_cast<CIndiBox*>(box)->GetIntValue(INDI_PROP_PERSON_ID, person);
    return person;
}

std::vector<CIndiBox*> Boxes(CODModel& model)
{
    // The model's children hold links as well as boxes, and the cast drops whatever is not a
    // CIndiBox. The pointers are borrowed, so the model has to outlive the list.
    std::vector<CIndiBox*> boxes;
    for (int i = 0; i < model.GetChildren()->GetSize(); ++i)
        if (auto* box = dynamic_cast<CIndiBox*>(model.GetChildren()->GetAt(i)))
            boxes.push_back(box);
    return boxes;
}

// Every join port as the persons whose boxes it joins, followed by ">" and the persons of each join
// port it is drawn to (a couple's connector to its children's brackets); sorted.
std::vector<std::string> Joins(CODModel& model)
{
    // Both maps are keyed by address, so their order can change from run to run. The finished
    // texts are sorted for that reason.
    std::map<CODSymbolComponent*, std::set<int>> persons;
    std::map<CODSymbolComponent*, std::vector<CODSymbolComponent*>> children;
    std::vector<CODLinkComponent*> joinLinks;
    for (int i = 0; i < model.GetChildren()->GetSize(); ++i) {
        auto* link = dynamic_cast<CODLinkComponent*>(model.GetChildren()->GetAt(i));
        if (!link)
            continue;
        CODSymbolComponent* tail = link->GetTailSymbol();
        CODSymbolComponent* head = link->GetHeadSymbol();
        // What a link's head is decides its meaning: a person's box is joined by the tail, while
        // another port is a line from a couple to a bracket.
        if (dynamic_cast<CIndiBox*>(head))
            persons[tail].insert(PersonOf(head));
        else
            children[tail].push_back(head);
        // A port with lines to brackets but no box of its own still needs an entry, or the loop
        // over persons would skip it. emplace leaves a set that is already there as it is.
        persons.emplace(tail, std::set<int> {});
    }
    auto names = [&](CODSymbolComponent* join) {
        std::string text;
        // The set gives the persons in numeric order. Indexing may insert an empty entry while the
        // caller walks the same map, which std::map iterators survive.
        for (int person : persons[join])
            text += (text.empty() ? "" : " ") + std::to_string(person);
        return text;
    };
    std::vector<std::string> joins;
    for (auto& [join, boxes] : persons) {
        std::vector<std::string> heads;
        for (CODSymbolComponent* head : children[join])
            heads.push_back(">" + names(head));
        std::sort(heads.begin(), heads.end());
        std::string text = names(join);
        for (const std::string& head : heads)
            text += head;
        joins.push_back(text);
    }
    // This is string order, not numeric order: "1 4>8" comes before "10", and "12>3>4" before
    // "2>10". Expected lists have to be written in the same order.
    std::sort(joins.begin(), joins.end());
    return joins;
}

TEST(FamilyChart, BracketsAndCouplesConnectors)
{
    using Joined = std::vector<std::string>;
    struct Row {
        const char* name;
        int ancestors, descendants;
        // The 4 are Adam, Dora, Beth and Cleo. One generation each way adds Earl, Fay and Lena
        // above, Gus, Ivo, Hana and Jon below, and Gus's partner Nina, which makes 12; Mia is one
        // generation too far.
        size_t boxes;
        // "1 3>7 9" reads as Adam and Beth joined, with a line to the bracket over Gus and Ivo.
        // "12>3>4" is Lena alone with lines to two brackets, one over Beth and one over Cleo.
        Joined joins;
    } rows[] = {
        { "partners without children in the window: connectors and no lines to brackets", 0, 0, 4,
            { "1 2", "1 3", "1 4" } },
        { "half-siblings: a bracket and a line for each couple; a mother alone stands for both parents; the "
          "sisters reached apart are both joined to their mother",
            1, 1, 12,
            { "1 2", "1 3>7 9", "1 4>8", "10", "12>3>4", "2>10", "3", "4", "5 6>1 2", "7 14", "7 9", "8" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh model for each row keeps the boxes of the row before out of the counts.
        CODModel model;
        CChartBuilder builder(&model);
        FamilyFixture fixture(1, Section(row.ancestors, row.descendants));
        CIndiBox* start = builder.BuildFamilyChart(fixture.Parser());
        // This has to end the test on null, because PersonOf reads through the pointer without a
        // check.
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(PersonOf(start), 1);
        EXPECT_EQ(Boxes(model).size(), row.boxes);
        EXPECT_EQ(Joins(model), row.joins);
    }
}

TEST(FamilyChart, GenerationsStandInLevelsWithoutOverlapInEveryDirection)
{
    struct Row {
        // The spellings differ in case, so the rows also need the key to be read without regard to
        // case.
        const char* direction;
        int dx, dy; // the direction from a generation's level to its parents' level
    } rows[] = { { "RIGHT", 1, 0 }, { "left", -1, 0 }, { "Down", 0, 1 }, { "UP", 0, -1 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        CODModel model;
        CChartBuilder builder(&model);
        FamilyFixture fixture(1, Section(1, 2, std::string("Direction=") + row.direction));
        ASSERT_NE(builder.BuildFamilyChart(fixture.Parser()), nullptr);
        std::vector<CIndiBox*> boxes = Boxes(model);
        ASSERT_EQ(boxes.size(), 13u);
        // Generations: Mia 0; Adam's children 1; Adam, his sister and partners 2; their parents 3.
        const std::map<int, int> generation = { { 13, 0 }, { 7, 1 }, { 8, 1 }, { 9, 1 }, { 10, 1 }, { 14, 1 },
            { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 3 }, { 6, 3 }, { 12, 3 } };
        std::map<int, int> level; // generation -> the left (columns) or top (rows) of its boxes
        for (CIndiBox* box : boxes) {
            const CRect r = box->GetBounds();
            const int at = row.dx != 0 ? r.left : r.top;
            // at() throws for a person missing from the table, so an unexpected box fails the test
            // instead of passing as generation 0.
            const int g = generation.at(PersonOf(box));
            // emplace keeps an entry that exists, so the first box of a generation sets the level
            // and the later ones are compared with it.
            EXPECT_EQ(level.emplace(g, at).first->second, at) << "person " << PersonOf(box);
            for (CIndiBox* other : boxes) {
                CRect overlap;
                const CRect o = other->GetBounds();
                if (other != box) {
                    EXPECT_FALSE(overlap.IntersectRect(&r, &o)) << PersonOf(box) << " and " << PersonOf(other);
                }
            }
        }
        for (int g = 0; g < 3; ++g) {
            SCOPED_TRACE(g);
            // One of dx and dy is 0, so their sum is the sign of the direction and turns the
            // distance positive for left and up. Half a box's width, 75, is a lower bound and not
            // the exact step.
            EXPECT_GT((level[g + 1] - level[g]) * (row.dx + row.dy), 150 / 2) << "the parents' level beyond";
        }
        // LeftGap and TopGap hold for left and up as well, where the parents' levels lie at
        // smaller coordinates than the children's.
        EXPECT_EQ(CChartBuilder::GetLeastLeft(model.GetChildren()), 10);
        EXPECT_EQ(CChartBuilder::GetLeastTop(model.GetChildren()), 20);
    }
}

TEST(FamilyChart, NothingIsBuiltWithoutADatabaseOrAStartPerson)
{
    MessageCapture messages;
    struct Row {
        const char* name;
        // The family has no person 77, so in that row the file is there and the start person is
        // what fails.
        int start;
        bool database;
    } rows[] = { { "no start person", 77, true }, { "no database file", 1, false } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODModel model;
        CChartBuilder builder(&model);
        FamilyFixture fixture(row.start, Section(1, 1));
        // The fixture has already written a valid path, which is replaced here before the builder
        // reads it.
        if (!row.database)
            fixture.Parser().WriteString("database", "file", "/nonexistent/none.ged");
        EXPECT_EQ(builder.BuildFamilyChart(fixture.Parser()), nullptr);
        EXPECT_EQ(model.GetChildren()->GetSize(), 0);
    }
    // The capture spans both rows, so this asks for at least one message in all, not one for each
    // row.
    EXPECT_FALSE(messages.Calls().empty()) << "the database says what failed";
}

} // namespace
