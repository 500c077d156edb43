// Where a family chart puts its boxes: a level per generation from generation 0 in every direction,
// boxes of unequal sizes one after the other with the gaps, the extra gap between family groups, and
// the staggered distances of the couples' connectors.
#include "charts/family/FamilyLayout.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

FamilyGeometry Geometry(ChartDirection direction)
{
    FamilyGeometry g;
    g.direction = direction;
    g.generations = 2; // generations 0, 1 and 2
    g.boxWidth = 100;
    g.boxHeight = 40;
    g.leftGap = 10;
    g.topGap = 20;
    g.boxGap = 5;
    g.generationGap = 30;
    g.familyBoxGap = 50;
    return g;
}

TEST(FamilyLayout, EveryGenerationHasItsOwnLevelInEveryDirection)
{
    struct Row {
        ChartDirection direction;
        int step; // from a generation's level to the next one's, before rows are pushed by their heights
    } rows[] = { { dirRight, 130 }, { dirLeft, -130 }, { dirDown, 30 }, { dirUp, -30 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        GenerationMap levels;
        SetFamilyLevels(levels, Geometry(row.direction));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(levels[k + 1].m_nPosition - levels[k].m_nPosition, row.step);
        }
        if (IsVertical(row.direction)) {
            EXPECT_EQ(levels[0].m_nExtent, row.direction == dirUp ? 40 : 0);
        }
    }
    GenerationMap right;
    SetFamilyLevels(right, Geometry(dirRight));
    EXPECT_EQ(right[1].m_nPosition, 10 + 30) << "columns start a generation gap beyond LeftGap";
}

// Slots of one generation in two family groups, with boxes of the given sizes; answers the places.
std::vector<CGeneItem> Place(ChartDirection direction, const std::vector<SlotBoxMeasures>& boxes)
{
    std::vector<CGeneItem> slots;
    for (size_t i = 0; i < boxes.size(); ++i)
        slots.emplace_back(1, 0, i < 2 ? 3 : 4, int(i) + 1, 0, 'P', nullptr, 0, 0);
    SlotList sorted;
    for (CGeneItem& slot : slots)
        sorted.push_back(&slot);
    GenerationMap levels;
    const FamilyGeometry g = Geometry(direction);
    SetFamilyLevels(levels, g);
    size_t next = 0;
    PlaceFamilySlots(sorted, levels, g, [&](CGeneItem&) { return boxes[next++]; });
    return slots;
}

TEST(FamilyLayout, BoxesOfAnySizeFollowEachOtherWithTheGaps)
{
    // Sizes that shrink by more than BoxGap from one box to the next, as a box without detail lines
    // after one with many.
    const std::vector<SlotBoxMeasures> boxes = { { 160, 90, 90 }, { 60, 30, 30 }, { 100, 40, 40 } };
    for (ChartDirection direction : { dirRight, dirLeft, dirDown, dirUp }) {
        SCOPED_TRACE(direction);
        std::vector<CGeneItem> slots = Place(direction, boxes);
        const bool rows = IsVertical(direction);
        for (size_t i = 1; i < slots.size(); ++i) {
            SCOPED_TRACE(i);
            const int end = rows ? slots[i - 1].m_nX + boxes[i - 1].width : slots[i - 1].m_nY + boxes[i - 1].height;
            const int start = rows ? slots[i].m_nX : slots[i].m_nY;
            EXPECT_EQ(start - end, i == 2 ? 5 + 50 : 5) << "BoxGap, and FamilyBoxGap between the groups";
            EXPECT_EQ(rows ? slots[i].m_nY : slots[i].m_nX, rows ? slots[0].m_nY : slots[0].m_nX) << "one level";
        }
    }
}

TEST(FamilyLayout, RowsArePushedByTheHeightsOfTheRowsBefore)
{
    std::vector<CGeneItem> slots;
    for (int generation : { 0, 0, 1, 2 })
        slots.emplace_back(generation, 0, generation + 1, generation + 10, 0, 'P', nullptr, 0, 0);
    SlotList sorted;
    for (CGeneItem& slot : slots)
        sorted.push_back(&slot);
    for (ChartDirection direction : { dirDown, dirUp }) {
        SCOPED_TRACE(direction);
        GenerationMap levels;
        const FamilyGeometry g = Geometry(direction);
        SetFamilyLevels(levels, g);
        // Generation 0 is 70 high, the others lower than the least row height of 40.
        PlaceFamilySlots(sorted, levels, g, [](CGeneItem& slot) {
            const int height = slot.m_nGeneration == 0 ? 70 : 20;
            return SlotBoxMeasures { 100, height, height };
        });
        const int sign = direction == dirDown ? 1 : -1;
        EXPECT_EQ(slots[0].m_nY, slots[1].m_nY);
        EXPECT_EQ(sign * (slots[2].m_nY - slots[0].m_nY), direction == dirDown ? 70 + 30 : 40 + 30);
        EXPECT_EQ(sign * (slots[3].m_nY - slots[2].m_nY), 40 + 30);
    }
}

TEST(FamilyLayout, CouplesConnectorsAreStaggered)
{
    struct Row {
        int couple; // from 0, within one parents' generation
        int offset;
    } rows[] = { { 0, 10 }, { 8, 90 }, { 9, 11 }, { 10, 21 }, { 18, 12 }, { 89, 99 }, { 90, 0 }, { 91, 0 },
        { 92, 10 }, { 93, 20 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.couple);
        EXPECT_EQ(CoupleConnectorOffset(row.couple), row.offset);
    }
}

} // namespace
