/*
 * Works out where descendant boxes stand, in three stages that must run in order: set the
 * generation levels, place the slots while making their boxes, then shift runs until families are
 * centred. The stages share the slots' coordinates and the generation records. A generation's
 * extent first holds the height of its row and is then turned into a running sum, so anything that
 * needs the plain height must read it before that.
 */
#include "charts/descendant/DescendantLayout.h"
#include "charts/descendant/CDescendantTree.h"

#include <algorithm>
#include <cstdlib>

int SetDescendantLevels(GenerationMap& levels, const AncestorGeometry& g)
{
    const int N = g.generations;
    // With a box 100 wide, an allowance of 4 and a gap of 30, a column takes 50 + 4 + 30 + 100 =
    // 184. The start positions below subtract all but the half box, so the leftmost generation
    // lands at leftGap + boxWidth / 2.
    const int column = g.boxWidth / 2 + g.frameAllowance + g.generationGap + g.boxWidth;
    int runStart = g.topGap;
    switch (g.direction) {
    case dirUp:
        runStart = g.topGap + g.boxHeight + g.generationGap;
        levels[N + 1].m_nPosition = runStart;
        // UP counts backwards, so generation 1 stands lowest. With topGap 20, box height 50, gap
        // 30 and three generations, level 4 is at 100 and levels 3, 2 and 1 are at 130, 160 and
        // 190; the row heights are added when the slots are placed.
        for (int i = N; i >= 1; --i) {
            levels[i].m_nPosition = levels[i + 1].m_nPosition + g.generationGap;
            levels[i].m_nExtent = g.boxHeight;
        }
        break;
    case dirDown:
        SetBritishLevels(levels, g);
        break;
    case dirLeft:
        levels[N + 1].m_nPosition = g.leftGap - g.frameAllowance - g.generationGap - g.boxWidth;
        for (int i = N; i >= 1; --i)
            levels[i].m_nPosition = levels[i + 1].m_nPosition + column;
        break;
    case dirRight:
        levels[0].m_nPosition = g.leftGap - g.frameAllowance - g.generationGap - g.boxWidth;
        for (int i = 1; i <= N; ++i)
            levels[i].m_nPosition = levels[i - 1].m_nPosition + column;
        break;
    }
    return runStart;
}

void SetBritishLevels(GenerationMap& levels, const AncestorGeometry& g)
{
    // Generation 0 is an empty row one gap above the chart. It puts generation 1 exactly at topGap
    // and gives the running sums a zero to start from.
    levels[0].m_nPosition = g.topGap - g.generationGap;
    levels[0].m_nExtent = 0;
    for (int i = 1; i <= g.generations + 1; ++i) {
        levels[i].m_nPosition = levels[i - 1].m_nPosition + g.generationGap;
        levels[i].m_nExtent = g.boxHeight;
    }
}

namespace {

// Boxes of one generation side by side from the run's start; each row's extent is its tallest body.
// Columns set partner boxes off toward the next generation.
int PlaceInRuns(const SlotList& slots, GenerationMap& levels, const AncestorGeometry& g, int runStart,
    const MakeSlotBox& makeBox, bool rows, int partnerOffset)
{
    int deepest = 0;
    long long offset = runStart;
    int previousGeneration = 0;
    SlotBoxMeasures previous;
    for (CGeneItem* pSlot : slots) {
        CGenerationInfo& level = levels[pSlot->m_nGeneration];
        // A new run is recognised by comparing neighbours, so the slots of one generation must be
        // adjacent in the list. Coming back to a generation would start again at runStart and
        // replace its first item.
        if (pSlot->m_nGeneration != previousGeneration) {
            offset = runStart;
            level.m_pFirstItem = pSlot;
            previousGeneration = pSlot->m_nGeneration;
        } else {
            // The step uses the measures of the box made just before: from 20, with boxes 100 wide
            // and a gap of 10, the slots stand at 20, 130 and 240.
            offset += (rows ? previous.width : previous.height) + g.boxGap;
        }
        deepest = std::max(deepest, pSlot->m_nGeneration);
        previous = makeBox(*pSlot);
        if (rows) {
            // The extent already holds the standard box height, so a row can grow here but not
            // shrink below it.
            level.m_nExtent = std::max<long long>(level.m_nExtent, previous.bodyHeight);
            pSlot->m_nY = level.m_nPosition;
            pSlot->m_nX = offset;
        } else {
            pSlot->m_nX = level.m_nPosition + (CDescendantTree::IsPartner(pSlot) ? partnerOffset : 0);
            pSlot->m_nY = offset;
        }
    }
    return deepest;
}

void LevelHeights(const SlotList& slots, GenerationMap& levels, const AncestorGeometry& g,
    const SetSlotOuterHeight& setOuterHeight)
{
    // Until the rows are summed, a row's extent is the height of one of its boxes.
    if (g.levelBoxHeights)
        for (CGeneItem* pSlot : slots)
            setOuterHeight(*pSlot, int(levels[pSlot->m_nGeneration].m_nExtent));
}

} // namespace

int PlaceDescendantSlots(const SlotList& slots, GenerationMap& levels, const AncestorGeometry& g, int runStart,
    const MakeSlotBox& makeBox, const SetSlotOuterHeight& setOuterHeight)
{
    const bool rows = IsVertical(g.direction);
    // With a box 100 wide, an allowance of 4 and a gap of 30 this is 26 + 10 = 36, negated for
    // LEFT, where the next generation lies to the left.
    const int partnerOffset = ((g.boxWidth + g.frameAllowance) / 4 + g.generationGap / 3)
        * (g.direction == dirLeft ? -1 : 1);
    const int deepest = PlaceInRuns(slots, levels, g, runStart, makeBox, rows, partnerOffset);
    if (!rows)
        return deepest;
    LevelHeights(slots, levels, g, setOuterHeight);
    const int third = g.generationGap / 3;
    if (g.direction == dirUp) {
        for (int i = deepest; i >= 1; --i) {
            CGenerationInfo& level = levels[i];
            // The gap must be taken before the extent becomes a sum. With two rows 50 high and
            // level 3 at 0, each gap is 17, and the extents become 67 for generation 2 and 134 for
            // generation 1.
            level.m_nGap = level.m_nExtent * 34 / 100;
            level.m_nExtent += level.m_nGap + levels[i + 1].m_nExtent;
        }
        for (CGeneItem* pSlot : slots) {
            pSlot->m_nY += levels[pSlot->m_nGeneration + 1].m_nExtent;
            if (CDescendantTree::IsPartner(pSlot))
                pSlot->m_nY -= levels[pSlot->m_nGeneration].m_nGap + third;
        }
    } else {
        for (int i = 1; i <= deepest + 1; ++i) {
            CGenerationInfo& level = levels[i];
            // Same order as for UP, but summed from the top: two rows 50 high have gaps of 12 and
            // extents of 62 and 124.
            level.m_nGap = level.m_nExtent / 4;
            level.m_nExtent += level.m_nGap + levels[i - 1].m_nExtent;
        }
        for (CGeneItem* pSlot : slots) {
            // A slot is pushed by the sum of the rows before it, without its own row. In the
            // example generation 2 moves down 62, and a partner in generation 1 moves 12 plus a
            // third of the generation gap.
            pSlot->m_nY += levels[pSlot->m_nGeneration - 1].m_nExtent;
            if (CDescendantTree::IsPartner(pSlot))
                pSlot->m_nY += levels[pSlot->m_nGeneration].m_nGap + third;
        }
    }
    return deepest;
}

int PlaceBritishSlots(const SlotList& slots, GenerationMap& levels, const AncestorGeometry& g,
    const MakeSlotBox& makeBox, const SetSlotOuterHeight& setOuterHeight)
{
    // An offset of 0 keeps partners level with their person.
    const int deepest = PlaceInRuns(slots, levels, g, g.topGap, makeBox, true, 0);
    LevelHeights(slots, levels, g, setOuterHeight);
    // A plain running sum without an extra gap: rows of 50 and 70 become 50 and 120, so generation
    // 3 moves down 120.
    for (int i = 1; i <= deepest + 1; ++i)
        levels[i].m_nExtent += levels[i - 1].m_nExtent;
    for (CGeneItem* pSlot : slots)
        pSlot->m_nY += levels[pSlot->m_nGeneration - 1].m_nExtent;
    return deepest;
}

void ArrangeDescendantSlots(const SlotList& slots, ChartDirection direction, int deepest)
{
    const bool rows = IsVertical(direction);
    const SlotIndex index = IndexSlots(slots);
    auto shift = rows ? ShiftGenerationRunX : ShiftGenerationRunY;
    // One pass is not enough, because moving one family can pull a family handled earlier off its
    // centre.
    for (int pass = 0; pass < deepest + 5; ++pass) {
        for (CGeneItem* s : slots) {
            if (!s->m_pFirstNext && !s->m_pLastNext)
                continue;
            const CGeneItem* f = s->m_pFirstNext ? s->m_pFirstNext : s->m_pLastNext;
            const CGeneItem* l = s->m_pLastNext ? s->m_pLastNext : f;
            const long long first = rows ? f->m_nX : f->m_nY;
            const long long last = rows ? l->m_nX : l->m_nY;
            const long long own = rows ? s->m_nX : s->m_nY;
            // Compares starting edges, not box centres. With children at 100 and 300 the middle is
            // 200: a partner at 260 makes the children move by 60, one at 150 moves by 50 itself.
            const long long mid = first + (last - first) / 2;
            if (mid < own)
                shift(slots, f, own - mid, &index);
            else
                shift(slots, s, mid - own, &index);
        }
    }
}

void ArrangeBritishSlots(
    const SlotList& slots, int deepest, int childShift, const std::function<int(const CGeneItem&)>& width)
{
    const SlotIndex index = IndexSlots(slots);
    for (int pass = 0; pass < deepest + 5; ++pass) {
        for (CGeneItem* s : slots) {
            // These two fields hold the first and last child here, as CDescendantTree::Attach
            // stored them.
            if (!s->m_pFirstPartner && !s->m_pLastPartner)
                continue;
            const int w = width(*s);
            const CGeneItem* q = s->m_pFromItem ? s->m_pFromItem : s;
            // The middle from the left edge of one box to the right edge of the other: for boxes
            // 80 wide at 100 and 300 it is 100 + (200 + 80) / 2 = 240. Without a from-item the
            // slot pairs with itself and its own centre results.
            const long long couple = std::min(s->m_nX, q->m_nX) + (std::llabs(s->m_nX - q->m_nX) + w) / 2;
            const CGeneItem* f = s->m_pFirstPartner ? s->m_pFirstPartner : s->m_pLastPartner;
            const CGeneItem* l = s->m_pLastPartner ? s->m_pLastPartner : f;
            long long children;
            const CGeneItem* pToShift;
            // Children spread wider than one box are centred from the first's left edge to the
            // last's right edge. Otherwise, as with a single child, the last child's own centre
            // counts and the shift starts there.
            if (f->m_nX + w < l->m_nX) {
                children = f->m_nX + (l->m_nX - f->m_nX + w) / 2;
                pToShift = f;
            } else {
                children = l->m_nX + w / 2;
                pToShift = l;
            }
            // Must precede the comparison, so that the allowance counts in the size of the shift
            // as well as in its direction.
            children -= childShift;
            if (children < couple)
                ShiftGenerationRunXSwapped(slots, pToShift, couple - children, &index);
            else if (children > couple)
                ShiftGenerationRunXSwapped(slots, s, children - couple, &index);
        }
    }
}
