// The builders' shared rules: directions, gaps, least edges, ahnentafel positions and run shifts.
#include "charts/build/CChartBuilder.h"
#include "charts/build/SlotRuns.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "genealogy/CCommandParser.h"
#include "tests/support/TempFolder.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ChartDirection, KeywordsInAnyCaseAndEverythingElseIsRight)
{
    // Downward begins with a keyword and still gives right, so only whole words count. Opposite
    // directions swap the two ports: right has 1 and 0, left has 0 and 1; down has 3 and 2, up has
    // 2 and 3.
    struct Row {
        const char* text;
        ChartDirection direction;
        int own, other;
    } rows[] = { { "RIGHT", dirRight, 1, 0 }, { "left", dirLeft, 0, 1 }, { "down", dirDown, 3, 2 },
        { "Up", dirUp, 2, 3 }, { "Downward", dirRight, 1, 0 }, { "", dirRight, 1, 0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        ChartDirection direction = ParseDirection(row.text);
        EXPECT_EQ(direction, row.direction);
        EXPECT_EQ(OwnPortIndex(direction), row.own);
        EXPECT_EQ(OtherPortIndex(direction), row.other);
    }
}

TEST(ChartBuilderGaps, FramesWidenTheColumnsOnly)
{
    // The allowance is twice the widest frame in use, and it is added to the gap of 40 for left
    // and right only. With a box frame of 3 and an accent frame of 9 it is 2 * 9 = 18, giving 58
    // across and 40 down. FrameLocation=NONE switches off the box frame but not the accent frames:
    // width 4 for D still gives 8.
    struct Row {
        const char* name;
        const char* settings;
        int right, down, allowance;
    } rows[] = {
        { "frame none in any case", "[Box]\nFrameWidth=3\nFrameLocation=none\n", 40, 40, 0 },
        { "a frame", "[Box]\nFrameWidth=3\nFrameLocation=Center\n", 46, 40, 6 },
        { "accent frames only with accent colours",
            "[Box]\nFrameWidth=3\n[database]\nAcFrameWidth10=9\nAcFrameWidthD=5\n", 46, 40, 6 },
        { "the widest accent frame", "[Box]\nFrameWidth=3\n[database]\nUseAccentColors=TRUE\nAcFrameWidth10=9\n", 58,
            40, 18 },
        { "a numbered accent past the tenth", "[Box]\nFrameWidth=3\n[database]\nUseAccentColors=TRUE\nAcFrameWidth57=7\n",
            54, 40, 14 },
        { "accent frame D", "[Box]\nFrameLocation=NONE\n[database]\nUseAccentColors=TRUE\nAcFrameWidthD=4\n", 48, 40,
            8 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        CCommandParser parser(
            folder.Write("c.klc", std::string("[Ancestor]\nGenerationGap=40\n") + row.settings).c_str());
        EXPECT_EQ(CChartBuilder::GetGenerationGap(parser, "Ancestor", dirRight), row.right);
        EXPECT_EQ(CChartBuilder::GetGenerationGap(parser, "Ancestor", dirLeft), row.right);
        EXPECT_EQ(CChartBuilder::GetGenerationGap(parser, "Ancestor", dirDown), row.down);
        EXPECT_EQ(CChartBuilder::GetGenerationGap(parser, "Ancestor", dirUp), row.down);
        EXPECT_EQ(CChartBuilder::GetFrameAllowance(parser), row.allowance);
    }
}

TEST(ChartBuilderEdges, LeastEdgesOfASet)
{
    CODComponentSet empty;
    // INT_MAX is neutral in a minimum, so an empty set can be compared with others without a
    // special case.
    EXPECT_EQ(CChartBuilder::GetLeastLeft(&empty), INT_MAX);
    EXPECT_EQ(CChartBuilder::GetLeastTop(&empty), INT_MAX);

    // Ownership stays with these two; the set is filled with bare pointers and, being declared
    // later, is destroyed first.
    std::unique_ptr<CODRectComponent> a(new CODRectComponent), b(new CODRectComponent);
    a->Create(30, 5, 60, 40);
    b->Create(-12, 20, 10, 50);
    CODComponentSet set;
    set.Add(a.get());
    set.Add(b.get());
    EXPECT_EQ(CChartBuilder::GetLeastLeft(&set), -12);
    EXPECT_EQ(CChartBuilder::GetLeastTop(&set), 5);
}

TEST(PositionInGeneration, CentreOfTheAhnentafelSlot)
{
    // In a generation that starts at number s, a power of two, there are s slots and number n is
    // centred at (n - s + 0.5) / s. For 5 that is (5 - 4 + 0.5) / 4 = 0.375; 1023 is the last of
    // the 512 slots from 512 on.
    struct Row {
        int number;
        double position;
    } rows[] = { { 1, 0.5 }, { 2, 0.25 }, { 3, 0.75 }, { 4, 0.125 }, { 5, 0.375 }, { 7, 0.875 }, { 8, 0.0625 },
        { 1023, 1 - 0.5 / 512 }, { 2048, 0.5 / 2048 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_DOUBLE_EQ(PositionInGeneration(row.number), row.position);
    }
}

// Slots of two generations: (generation, number, person, sort key, group key).
struct SlotRow {
    int generation, number, person;
    const char* sortKey;
    const char* groupKey;
};

// Holds one list of slots for the shift functions. A test calls Make first, shifts a run and reads
// the positions back in list order.
class SlotRunsTest : public testing::Test {
protected:
    void Make(std::initializer_list<SlotRow> rows)
    {
        for (const SlotRow& row : rows) {
            m_owned.push_back(
                std::make_unique<CGeneItem>(row.generation, row.number, 0, row.person, 0, 'S', nullptr, 0, 0));
            m_owned.back()->m_sSortKey = row.sortKey;
            m_owned.back()->m_sGroupKey = row.groupKey;
            m_list.push_back(m_owned.back().get());
        }
    }
    std::vector<int> Ys() const
    {
        std::vector<int> ys;
        for (CGeneItem* p : m_list)
            ys.push_back(p->m_nY);
        return ys;
    }
    std::vector<int> Xs() const
    {
        std::vector<int> xs;
        for (CGeneItem* p : m_list)
            xs.push_back(p->m_nX);
        return xs;
    }
    // Each slot is allocated by itself, so the bare pointers in m_list stay valid while this
    // vector grows.
    std::vector<std::unique_ptr<CGeneItem>> m_owned;
    SlotList m_list;
};

TEST_F(SlotRunsTest, ShiftByNumberMovesToTheEndOfTheGeneration)
{
    Make({ { 1, 1, 1, "", "" }, { 2, 2, 2, "", "" }, { 2, 3, 3, "", "" }, { 3, 4, 4, "", "" }, { 3, 5, 5, "", "" } });
    ShiftRunByNumberY(m_list, 3, 10);
    EXPECT_EQ(Ys(), (std::vector<int> { 0, 0, 10, 0, 0 }));
    ShiftRunByNumberX(m_list, 4, 7);
    EXPECT_EQ(Xs(), (std::vector<int> { 0, 0, 0, 7, 7 }));
    ShiftRunByNumberY(m_list, 99, 10);
    ShiftRunByNumberY(m_list, 1, 0);
    EXPECT_EQ(Ys(), (std::vector<int> { 0, 0, 10, 0, 0 })) << "unknown number and zero delta change nothing";
}

TEST_F(SlotRunsTest, GenerationRunStepsBackOverFirstPartnersAndMadeUpSlots)
{
    // A negative person id marks a made-up slot, FIRST a first partner. Started at index 4, the
    // run steps back to the made-up slot at 3 and on to 2, then moves 2 to 5, the rest of
    // generation 2. Started at 1 it steps back to 0 and can go no further.
    Make({ { 1, 1, -5, "FIRST", "" }, { 1, 1, 6, "FIRST", "" }, { 2, 1, 7, "", "" }, { 2, 1, -7, "", "" },
        { 2, 1, 8, "FIRST", "" }, { 2, 1, 9, "", "" } });
    struct Row {
        const char* name;
        int start;
        std::vector<int> ys;
    } rows[] = {
        { "plain start", 5, { 0, 0, 0, 0, 0, 1 } },
        { "first partner takes the made-up slot before it and the one before that", 4, { 0, 0, 1, 1, 1, 1 } },
        { "at the head of the list the steps back stop", 1, { 1, 1, 0, 0, 0, 0 } },
        { "a made-up slot at the head", 0, { 1, 1, 0, 0, 0, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one list, so the shift of the row before must not remain.
        for (CGeneItem* p : m_list)
            p->m_nY = 0;
        ShiftGenerationRunY(m_list, m_list[size_t(row.start)], 1);
        EXPECT_EQ(Ys(), row.ys);
    }
    CGeneItem stranger;
    ShiftGenerationRunX(m_list, &stranger, 5);
    EXPECT_EQ(Xs(), (std::vector<int>(6, 0))) << "a slot not in the list moves nothing";
}

TEST_F(SlotRunsTest, SwappedRunFollowsTheMarkers)
{
    // From index 2 the marker SPOUSESWAPPED leads back to the first partner at 1 and then to 0.
    // From index 4 it leads to 3, which is marked SWAPPED itself, so the run begins there. From 0
    // there is nothing to step back to.
    Make({ { 1, 1, 1, "", "SPOUSESWAPPED" }, { 1, 1, 2, "FIRST", "" }, { 1, 1, 3, "", "SPOUSESWAPPED" },
        { 1, 1, 4, "FIRST", "SWAPPED" }, { 1, 1, 5, "", "SPOUSESWAPPED" } });
    struct Row {
        const char* name;
        int start;
        std::vector<int> xs;
    } rows[] = {
        { "spouse swapped steps back to a first partner and once more", 2, { 1, 1, 1, 1, 1 } },
        { "a swapped first partner stays", 4, { 0, 0, 0, 1, 1 } },
        { "spouse swapped at the head stays", 0, { 1, 1, 1, 1, 1 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (CGeneItem* p : m_list)
            p->m_nX = 0;
        ShiftGenerationRunXSwapped(m_list, m_list[size_t(row.start)], 1);
        EXPECT_EQ(Xs(), row.xs);
    }
}

} // namespace
