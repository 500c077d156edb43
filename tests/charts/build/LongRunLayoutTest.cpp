// A run of 11,000 boxes, each 100,000 wide and high and 100,000 apart (the largest lengths a command
// file takes), reaches past the int range. Every layout places such a run to the unit, in every
// direction, and the descendant charts centre the parent over it: the sums overflowed before (the
// sanitizer build stopped, the optimised one wrapped the places). The build refuses such a chart later,
// where its boxes are put in place.
#include "charts/descendant/DescendantLayout.h"
#include "charts/family/FamilyLayout.h"
#include "charts/waterfall/WaterfallLayout.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLength = 100000;
constexpr long long kChildren = 11000;
constexpr long long kStep = 2 * kLength; // a box and the gap after it

// A start person (generation 1) and a run of children (generation 2), the start person linked to the
// first and the last child as a parent of them, or a couple of them, is.
class LongRun {
public:
    LongRun()
    {
        Add(1, 'P');
        for (long long i = 0; i < kChildren; ++i)
            Add(2, 'S');
        CGeneItem* pRoot = m_slots.front();
        pRoot->m_pFirstNext = pRoot->m_pFirstPartner = m_slots[1];
        pRoot->m_pLastNext = pRoot->m_pLastPartner = m_slots.back();
        for (CGeneItem* pSlot : m_slots)
            ++levels[pSlot->m_nGeneration].m_nCount;
    }

    const SlotList& Slots() const { return m_slots; }
    const CGeneItem& Root() const { return *m_slots.front(); }
    const CGeneItem& First() const { return *m_slots[1]; }
    const CGeneItem& Last() const { return *m_slots.back(); }

    GenerationMap levels;

private:
    void Add(int generation, char kind)
    {
        m_owned.push_back(
            std::make_unique<CGeneItem>(generation, int(m_owned.size()) + 1, 0, 1, 0, kind, nullptr, 0, 0));
        m_slots.push_back(m_owned.back().get());
    }

    std::vector<std::unique_ptr<CGeneItem>> m_owned;
    SlotList m_slots;
};

FamilyGeometry Geometry(ChartDirection direction)
{
    FamilyGeometry g;
    g.direction = direction;
    g.generations = 2;
    g.boxWidth = g.boxHeight = g.leftGap = g.topGap = g.boxGap = g.generationGap = g.familyBoxGap = kLength;
    g.frameAllowance = 1800;
    return g;
}

const MakeSlotBox kWideBox = [](CGeneItem&) { return SlotBoxMeasures { kLength, kLength, kLength }; };
const SetSlotOuterHeight kNoHeight = [](CGeneItem&, int) {};

// Where a slot stands along the run: across for rows, down for columns.
long long Along(const CGeneItem& slot, ChartDirection direction)
{
    return IsVertical(direction) ? slot.m_nX : slot.m_nY;
}

} // namespace

TEST(LongRunLayout, EveryLayoutPlacesARunPastTheIntRangeToTheUnit)
{
    using Lay = std::function<void(LongRun&, FamilyGeometry&)>;
    const Lay ancestor = [](LongRun& run, FamilyGeometry& g) {
        SetAncestorLevels(run.levels, g);
        PlaceAncestorSlots(run.Slots(), run.levels, g, kWideBox, kNoHeight);
    };
    const Lay compressed = [](LongRun& run, FamilyGeometry& g) {
        SetCompressedLevels(run.levels, g);
        PlaceCompressedSlots(run.Slots(), run.levels, g, kWideBox);
    };
    const Lay descendant = [](LongRun& run, FamilyGeometry& g) {
        const int start = SetDescendantLevels(run.levels, g);
        const int deepest = PlaceDescendantSlots(run.Slots(), run.levels, g, start, kWideBox, kNoHeight);
        ArrangeDescendantSlots(run.Slots(), g.direction, deepest);
    };
    const Lay british = [](LongRun& run, FamilyGeometry& g) {
        SetBritishLevels(run.levels, g);
        const int deepest = PlaceBritishSlots(run.Slots(), run.levels, g, kWideBox, kNoHeight);
        ArrangeBritishSlots(run.Slots(), deepest, 0, [](const CGeneItem&) { return kLength; });
    };
    const Lay family = [](LongRun& run, FamilyGeometry& g) {
        SetFamilyLevels(run.levels, g);
        PlaceFamilySlots(run.Slots(), run.levels, g, kWideBox);
    };
    const Lay waterfall = [](LongRun& run, FamilyGeometry& g) {
        const int start = SetWaterfallLevels(run.levels, g);
        PlaceWaterfallSlots(run.Slots(), run.levels, g, start, kWideBox);
    };
    struct Row {
        const char* name;
        Lay lay;
        std::vector<ChartDirection> directions;
        // Where the start person ends up along the run: centred over the children's boxes, or where it
        // was placed.
        bool centred;
    };
    const std::vector<ChartDirection> all { dirRight, dirLeft, dirDown, dirUp };
    const Row rows[] = {
        { "ancestor", ancestor, all, false },
        { "compressed ancestor", compressed, all, false },
        { "descendant", descendant, all, true },
        { "British descendant", british, { dirDown }, true },
        { "family", family, all, false },
        { "waterfall", waterfall, all, false },
    };
    for (const Row& row : rows) {
        for (ChartDirection direction : row.directions) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(direction));
            LongRun run;
            FamilyGeometry g = Geometry(direction);
            row.lay(run, g);
            const long long first = Along(run.First(), direction);
            const long long last = Along(run.Last(), direction);
            EXPECT_EQ(last - first, (kChildren - 1) * kStep);
            EXPECT_GT(last, INT_MAX);
            if (row.centred) {
                // The descendant chart centres the start person's own place on the children's, the
                // British one its box on their boxes.
                EXPECT_EQ(Along(run.Root(), direction), first + (last - first) / 2);
            }
        }
    }
}
