// Where the ancestor charts put their boxes: levels by direction, running offsets, rows pushed down by
// the rows above, children centred on parents and parents on children, the compressed outline order.
#include "charts/build/AncestorLayout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using Places = std::map<int, std::pair<int, int>>; // number → (x, y)

// Slots of a pedigree given by ahnentafel numbers, linked child to parents, sorted as a chart sorts them.
class Pedigree {
public:
    // The generation is found by halving the number down to 1: 6, 3, 1 gives generation 3. Numbers
    // may be left out of the list; a child whose parent is absent simply gets no link on that
    // side.
    explicit Pedigree(std::initializer_list<int> numbers)
    {
        for (int n : numbers) {
            int generation = 1;
            for (int k = n; k > 1; k /= 2)
                ++generation;
            m_owned.push_back(std::make_unique<CGeneItem>(generation, n, n, n, 0, n == 1 ? 'P' : 'M', nullptr, 0, 0));
            m_owned.back()->m_dSlotPosition = PositionInGeneration(n);
            m_slots.push_back(m_owned.back().get());
            // These counts are what WidestGeneration later compares, so each slot that is added
            // has to be counted.
            ++m_levels[generation].m_nCount;
        }
        for (CGeneItem* child : m_slots)
            for (CGeneItem* parent : m_slots) {
                // In ahnentafel numbering the father of n is 2n and the mother 2n + 1, so person 3
                // is linked to 6 and 7.
                if (parent->m_nNumber == 2 * child->m_nNumber)
                    child->m_pFirstNext = parent;
                if (parent->m_nNumber == 2 * child->m_nNumber + 1)
                    child->m_pLastNext = parent;
            }
    }
    // The person must already be in the pedigree, since the result of Find is used unchecked. The
    // sibling takes over the person's generation, number and sequence, so the two sort keys decide
    // which of them stands first.
    CGeneItem* AddSibling(int number, const char* sortKey, const char* personSortKey)
    {
        CGeneItem* person = Find(number);
        person->m_sSortKey = personSortKey;
        m_owned.push_back(
            std::make_unique<CGeneItem>(person->m_nGeneration, number, person->m_nSequence, 99, 0, 'B', nullptr, 0, 0));
        m_owned.back()->m_sSortKey = sortKey;
        m_slots.push_back(m_owned.back().get());
        ++m_levels[person->m_nGeneration].m_nCount;
        return m_slots.back();
    }
    CGeneItem* Find(int number)
    {
        for (CGeneItem* p : m_slots)
            if (p->m_nNumber == number && p->m_cKind != 'B')
                return p;
        return nullptr;
    }
    // The steps build on each other: sorting, then the levels, then the places, then the
    // arranging, which needs the largest offset that placing returned. Slots and levels are
    // changed on the way, so a pedigree is meant for one layout only.
    Places Layout(const AncestorGeometry& geometry, bool compressed)
    {
        auto box = [](CGeneItem&) { return SlotBoxMeasures { 100, 40, 40 }; };
        if (compressed) {
            SortBySlotPosition(m_slots);
            SetCompressedLevels(m_levels, geometry);
            PlaceCompressedSlots(m_slots, m_levels, geometry, box);
        } else {
            SortByGenerationAndNumber(m_slots);
            int widest = WidestGeneration(m_levels);
            SetAncestorLevels(m_levels, geometry);
            int largest = PlaceAncestorSlots(m_slots, m_levels, geometry, box, [](CGeneItem&, int) {});
            ArrangeAncestorSlots(m_slots, m_levels, geometry.direction, widest, largest, nullptr);
        }
        Places places;
        for (CGeneItem* p : m_slots)
            if (p->m_cKind != 'B')
                places[p->m_nNumber] = { p->m_nX, p->m_nY };
        return places;
    }
    SlotList m_slots;
    GenerationMap m_levels;

private:
    // The items live here behind pointers, so sorting m_slots or adding a sibling leaves the links
    // between them valid.
    std::vector<std::unique_ptr<CGeneItem>> m_owned;
};

// With these sizes a column takes 100 + 20 = 120 units and a row 40 + 10 = 50. Going right, the
// columns start at 10, 130 and 250, and the last generation's rows at 5, 55, 105 and 155.
AncestorGeometry Geometry(ChartDirection direction, int generations)
{
    AncestorGeometry g;
    g.direction = direction;
    g.generations = generations;
    g.boxWidth = 100;
    g.boxHeight = 40;
    g.leftGap = 10;
    g.topGap = 5;
    g.boxGap = 10;
    g.generationGap = 20;
    return g;
}

TEST(AncestorLayout, FullPedigreeByDirection)
{
    // Going right, person 2 stands at (5 + 55) / 2 = 30 and person 1 at (30 + 130) / 2 = 80. The
    // compressed steps are a quarter box plus the generation gap: 25 + 20 = 45 across and 10 + 20
    // = 30 down. Negative places are expected here, because these functions do not shift the
    // result to the margins.
    struct Row {
        const char* name;
        ChartDirection direction;
        bool compressed;
        Places places;
    } rows[] = {
        { "right: children centred on their parents", dirRight, false,
            { { 1, { 10, 80 } }, { 2, { 130, 30 } }, { 3, { 130, 130 } }, { 4, { 250, 5 } }, { 5, { 250, 55 } },
                { 6, { 250, 105 } }, { 7, { 250, 155 } } } },
        { "left: generation 1 in the rightmost column", dirLeft, false,
            { { 1, { 250, 80 } }, { 2, { 130, 30 } }, { 3, { 130, 130 } }, { 4, { 10, 5 } }, { 5, { 10, 55 } },
                { 6, { 10, 105 } }, { 7, { 10, 155 } } } },
        { "down: rows pushed down by the rows above", dirDown, false,
            { { 1, { 170, 5 } }, { 2, { 60, 65 } }, { 3, { 280, 65 } }, { 4, { 5, 125 } }, { 5, { 115, 125 } },
                { 6, { 225, 125 } }, { 7, { 335, 125 } } } },
        { "up: the start person in the bottom row", dirUp, false,
            { { 1, { 170, 85 } }, { 2, { 60, 25 } }, { 3, { 280, 25 } }, { 4, { 5, -35 } }, { 5, { 115, -35 } },
                { 6, { 225, -35 } }, { 7, { 335, -35 } } } },
        { "compressed right: one row per person, 4 2 5 1 6 3 7", dirRight, true,
            { { 4, { 25, 5 } }, { 2, { -20, 55 } }, { 5, { 25, 105 } }, { 1, { -65, 155 } }, { 6, { 25, 205 } },
                { 3, { -20, 255 } }, { 7, { 25, 305 } } } },
        { "compressed down: one column per person, rows a quarter box apart", dirDown, true,
            { { 4, { 5, 65 } }, { 2, { 115, 35 } }, { 5, { 225, 65 } }, { 1, { 335, 5 } }, { 6, { 445, 65 } },
                { 3, { 555, 35 } }, { 7, { 665, 65 } } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pedigree pedigree { 1, 2, 3, 4, 5, 6, 7 };
        EXPECT_EQ(pedigree.Layout(Geometry(row.direction, 3), row.compressed), row.places);
    }
}

TEST(AncestorLayout, MissingParentsAndSiblings)
{
    {
        SCOPED_TRACE("a child with a father only stands level with him");
        Pedigree pedigree { 1, 2, 3, 4, 6, 7 };
        // Person 3 stands at (55 + 105) / 2 = 80, and person 1 at (5 + 80) / 2 = 42, with the half
        // cut off.
        EXPECT_EQ(pedigree.Layout(Geometry(dirRight, 3), false),
            (Places { { 1, { 10, 42 } }, { 2, { 130, 5 } }, { 3, { 130, 80 } }, { 4, { 250, 5 } }, { 6, { 250, 55 } },
                { 7, { 250, 105 } } }));
    }
    {
        SCOPED_TRACE("a sibling above the person: the parents' run moves down to the person");
        Pedigree pedigree { 1, 2, 3 };
        // Key "0" sorts before "1", so the sister takes y = 5 and person 1 moves to 55. The
        // parents, first centred on 30, go down by 25 to 30 and 80.
        CGeneItem* sister = pedigree.AddSibling(1, "0", "1");
        EXPECT_EQ(pedigree.Layout(Geometry(dirRight, 2), false),
            (Places { { 1, { 10, 55 } }, { 2, { 130, 30 } }, { 3, { 130, 80 } } }));
        EXPECT_EQ(std::make_pair(sister->m_nX, sister->m_nY), std::make_pair(10LL, 5LL));
    }
}

TEST(AncestorLayout, RowsTakeTheirTallestBoxAndCanShareItsHeight)
{
    Pedigree pedigree { 1, 2, 3 };
    SortByGenerationAndNumber(pedigree.m_slots);
    AncestorGeometry g = Geometry(dirDown, 2);
    g.levelBoxHeights = true;
    SetAncestorLevels(pedigree.m_levels, g);
    std::map<int, int> outer;
    // Only the placing is run, so the heights and places are seen before any arranging.
    PlaceAncestorSlots(
        pedigree.m_slots, pedigree.m_levels, g,
        [](CGeneItem& slot) {
            // The 30 of person 1 is raised to the box height of 40. Person 2 also measures 30 but
            // shares a row with person 3, and so gets 70.
            return SlotBoxMeasures { 100, 40, slot.m_nNumber == 3 ? 70 : 30 };
        },
        [&](CGeneItem& slot, int height) { outer[slot.m_nNumber] = height; });
    EXPECT_EQ(outer, (std::map<int, int> { { 1, 40 }, { 2, 70 }, { 3, 70 } })) << "at least [Box] Height";
    // This is the top gap, the generation gap and the height of the first row, 65 in all.
    EXPECT_EQ(pedigree.Find(2)->m_nY, 5 + 20 + 40);
}

TEST(AncestorLayout, WidestGenerationPrefersTheLaterOnEqualCounts)
{
    // Generations 2 and 3 both count 3, so the result shows which one wins a tie.
    GenerationMap levels;
    levels[1].m_nCount = 2;
    levels[2].m_nCount = 3;
    levels[3].m_nCount = 3;
    levels[4].m_nCount = 1;
    EXPECT_EQ(WidestGeneration(levels), 3);
}

} // namespace
