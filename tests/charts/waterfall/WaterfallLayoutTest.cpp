// Where a waterfall chart's boxes stand, by direction: a row (or column) per box in outline order,
// generations indented, partners set off their person, rows stacked by their heights, UP's boxes of a
// row sharing their bottom edge.
#include "charts/waterfall/WaterfallLayout.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// A person with a partner, their child (whose box is taller) with the child's own partner, and a
// second child, in outline order.
class SmallOutline {
public:
    SmallOutline()
    {
        Add(1, 'P');
        Add(1, 'M');
        Add(2, 'S');
        Add(2, 'M');
        Add(2, 'S');
    }
    std::vector<std::pair<int, int>> Layout(AncestorGeometry g)
    {
        GenerationMap levels;
        g.generations = 2;
        const int start = SetWaterfallLevels(levels, g);
        size_t made = 0;
        PlaceWaterfallSlots(m_slots, levels, g, start, [&made](CGeneItem&) {
            const int height = made++ == 2 ? 60 : 40;
            return SlotBoxMeasures { 100, height, height };
        });
        std::vector<std::pair<int, int>> places;
        for (const CGeneItem* slot : m_slots)
            places.emplace_back(slot->m_nX, slot->m_nY);
        return places;
    }

private:
    void Add(int generation, char kind)
    {
        m_owned.push_back(std::make_unique<CGeneItem>(generation, 0, 0, 1, 0, kind, nullptr, 0, 0));
        m_slots.push_back(m_owned.back().get());
    }
    std::vector<std::unique_ptr<CGeneItem>> m_owned;
    SlotList m_slots;
};

TEST(WaterfallLayout, PlacesEachBoxOnItsOwnRowOrColumn)
{
    struct Row {
        const char* name;
        ChartDirection direction;
        int generationGap;
        std::vector<std::pair<int, int>> places; // person, partner, child, child's partner, child
    };
    const Row rows[] = {
        // Columns 100/2 + 30 apart from 10 - 30 - 100 = -120; partners (100 + 0)/4 + 30/3 = 35 further in;
        // each box 10 below the one before.
        { "RIGHT", dirRight, 30, { { -40, 20 }, { -5, 70 }, { 40, 120 }, { 75, 190 }, { 40, 240 } } },
        { "RIGHT with no generation gap takes 5", dirRight, 0,
            { { -40, 20 }, { -14, 70 }, { 15, 120 }, { 41, 190 }, { 15, 240 } } },
        // Columns (100 + 2)/2 + 30 apart, generation 1 rightmost; partners 35 further left.
        { "LEFT", dirLeft, 30, { { 42, 20 }, { 7, 70 }, { -39, 120 }, { -74, 190 }, { -39, 240 } } },
        // Row 2 starts below row 1 (40 + a quarter) and the gap; partners a quarter and 10 lower.
        { "DOWN", dirDown, 30, { { 20, 20 }, { 130, 40 }, { 240, 100 }, { 350, 125 }, { 460, 100 } } },
        // Generation 1 below generation 2; the boxes of a row share their bottom edge, partners stand
        // higher by 34 % of the row and 10.
        { "UP", dirUp, 30, { { 90, 290 }, { 200, 262 }, { 310, 168 }, { 420, 151 }, { 530, 188 } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AncestorGeometry g;
        g.direction = row.direction;
        g.boxWidth = 100;
        g.boxHeight = 40;
        g.leftGap = 10;
        g.topGap = 20;
        g.boxGap = 10;
        g.generationGap = row.generationGap;
        SmallOutline outline;
        EXPECT_EQ(outline.Layout(g), row.places);
    }
}

} // namespace
