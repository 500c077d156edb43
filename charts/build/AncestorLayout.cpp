/*
 * Computes where the slots of both ancestor charts stand, in numbers only; the boxes are made
 * through a callback and moved later by the builder. A level function first gives each generation
 * its column or row, then the matching Place function makes the boxes, runs an offset along the
 * other axis and, for rows, adds the heights of neighbouring rows. For the ancestor chart,
 * ArrangeAncestorSlots then lines children up with their parents. The steps share the sorted list
 * and the generation map, whose extents change meaning once they are summed.
 */
#include "charts/build/AncestorLayout.h"
#include "charts/progress/CLongOperation.h"

#include <algorithm>

void SetAncestorLevels(GenerationMap& levels, const AncestorGeometry& g)
{
    const int G = g.generations;
    // Entry 0, or G + 1 for LEFT, is a helper one column before the margin. With leftGap 50, box
    // 175, gap 40 and allowance 10 the column is 225: RIGHT starts at -175 and puts generation 1
    // at 50 and generation 2 at 275.
    const int column = g.frameAllowance + g.generationGap + g.boxWidth;
    switch (g.direction) {
    case dirRight:
        levels[0].m_nPosition = g.leftGap - column;
        for (int k = 1; k <= G; ++k)
            levels[k].m_nPosition = levels[k - 1].m_nPosition + column;
        break;
    case dirLeft:
        levels[G + 1].m_nPosition = g.leftGap - column;
        for (int k = G; k >= 1; --k)
            levels[k].m_nPosition = levels[k + 1].m_nPosition + column;
        break;
    case dirDown:
        levels[0].m_nPosition = g.topGap - g.generationGap;
        levels[0].m_nExtent = 0;
        // Only the gaps are added up here, since the row heights are not known before the boxes
        // are made. The extent starts at the [Box] height, the least a row gets, and
        // PlaceAncestorSlots raises it to the tallest body.
        for (int k = 1; k <= G + 1; ++k) {
            levels[k].m_nPosition = levels[k - 1].m_nPosition + g.generationGap;
            levels[k].m_nExtent = g.boxHeight;
        }
        break;
    case dirUp:
        levels[G + 1].m_nPosition = g.topGap - g.generationGap - g.boxHeight;
        for (int k = G; k >= 1; --k) {
            levels[k].m_nPosition = levels[k + 1].m_nPosition + g.generationGap;
            levels[k].m_nExtent = g.boxHeight;
        }
        break;
    }
}

void SetCompressedLevels(GenerationMap& levels, const AncestorGeometry& g)
{
    const int G = g.generations;
    // Each generation is indented by about a quarter box, not a full column: box 175, allowance 10
    // and gap 40 give 43 - 5 + 40 = 78. Columns overlap, which works because the single running
    // offset gives each slot its own place along the other axis.
    const int indent = g.boxWidth / 4 - g.frameAllowance / 2 + g.generationGap;
    switch (g.direction) {
    case dirRight:
        levels[0].m_nPosition = g.leftGap - g.frameAllowance - g.generationGap - g.boxWidth;
        for (int k = 1; k <= G; ++k)
            levels[k].m_nPosition = levels[k - 1].m_nPosition + indent;
        break;
    case dirLeft:
        levels[G + 1].m_nPosition = g.leftGap - g.frameAllowance - g.generationGap - g.boxWidth;
        for (int k = G; k >= 1; --k)
            levels[k].m_nPosition = levels[k + 1].m_nPosition + indent;
        break;
    case dirDown:
        levels[0].m_nPosition = g.topGap - g.generationGap;
        levels[0].m_nExtent = 0;
        for (int k = 1; k <= G + 1; ++k) {
            levels[k].m_nPosition = levels[k - 1].m_nPosition + g.generationGap;
            levels[k].m_nExtent = g.boxHeight / 4;
        }
        break;
    case dirUp:
        levels[G + 1].m_nPosition = g.topGap - g.generationGap - g.boxHeight;
        for (int k = G; k >= 1; --k) {
            levels[k].m_nPosition = levels[k + 1].m_nPosition + g.generationGap;
            levels[k].m_nExtent = g.boxHeight / 4;
        }
        break;
    }
}

void SumRowExtents(const SlotList& sorted, GenerationMap& levels, ChartDirection direction, int largest)
{
    if (direction == dirDown) {
        // Turns heights into running totals, so this must run once per layout. With topGap 50, gap
        // 40 and rows 80 and 100 high the totals are 0, 80, 180; generation 2 goes to 90 + 80 =
        // 170 and generation 3 to 130 + 180 = 310, each 40 below the row above.
        for (int k = 1; k <= largest + 1; ++k)
            levels[k].m_nExtent += levels[k - 1].m_nExtent;
        for (CGeneItem* pSlot : sorted)
            pSlot->m_nY += levels[pSlot->m_nGeneration - 1].m_nExtent;
    } else {
        for (int k = largest; k >= 1; --k)
            levels[k].m_nExtent += levels[k + 1].m_nExtent;
        for (CGeneItem* pSlot : sorted)
            pSlot->m_nY += levels[pSlot->m_nGeneration + 1].m_nExtent;
    }
}

namespace {

void PlaceOnLevel(CGeneItem& slot, const CGenerationInfo& level, long long offset, bool rows)
{
    (rows ? slot.m_nY : slot.m_nX) = level.m_nPosition;
    (rows ? slot.m_nX : slot.m_nY) = offset;
}

} // namespace

int PlaceAncestorSlots(const SlotList& sorted, GenerationMap& levels, const AncestorGeometry& g,
    const MakeSlotBox& makeBox, const SetSlotOuterHeight& setOuterHeight)
{
    const bool rows = IsVertical(g.direction);
    int largest = 0;
    long long offset = g.topGap;
    int previousGeneration = 0;
    SlotBoxMeasures previous;
    for (CGeneItem* pSlot : sorted) {
        CGenerationInfo& level = levels[pSlot->m_nGeneration];
        // Relies on the list being grouped by generation: a change of generation restarts the
        // offset at the margin and records the row's or column's first slot.
        if (pSlot->m_nGeneration != previousGeneration) {
            offset = g.topGap;
            level.m_pFirstItem = pSlot;
            previousGeneration = pSlot->m_nGeneration;
        } else {
            // Steps past the box made last, so it must come before makeBox replaces the measures.
            // From topGap 50, boxes 80 high with boxGap 20 stand at 50, 150 and 250.
            offset += (rows ? previous.width : previous.height) + g.boxGap;
        }
        largest = std::max(largest, pSlot->m_nGeneration);
        previous = makeBox(*pSlot);
        PlaceOnLevel(*pSlot, level, offset, rows);
        if (rows)
            level.m_nExtent = std::max<long long>(level.m_nExtent, previous.bodyHeight);
    }
    if (!rows)
        return largest;
    // Until the rows are summed, a row's extent is the height of one of its boxes.
    if (g.levelBoxHeights)
        for (CGeneItem* pSlot : sorted)
            setOuterHeight(*pSlot, int(levels[pSlot->m_nGeneration].m_nExtent));
    SumRowExtents(sorted, levels, g.direction, largest);
    return largest;
}

int PlaceCompressedSlots(
    const SlotList& sorted, GenerationMap& levels, const AncestorGeometry& g, const MakeSlotBox& makeBox)
{
    const bool rows = IsVertical(g.direction);
    int largest = 0;
    long long offset = g.topGap;
    SlotBoxMeasures previous;
    std::vector<int> bodyHeights;
    for (size_t i = 0; i < sorted.size(); ++i) {
        CGeneItem* pSlot = sorted[i];
        // The offset is never restarted, whatever the generation, so the list order alone decides
        // the places along this axis.
        if (i > 0)
            offset += (rows ? previous.width : previous.height) + g.boxGap;
        largest = std::max(largest, pSlot->m_nGeneration);
        previous = makeBox(*pSlot);
        CGenerationInfo& level = levels[pSlot->m_nGeneration];
        PlaceOnLevel(*pSlot, level, offset, rows);
        bodyHeights.push_back(previous.bodyHeight);
        if (rows) {
            // A row claims only a quarter of its tallest body, so a body of 80 pushes the next row
            // by 20.
            int n = previous.bodyHeight / 4 + (g.direction == dirDown ? g.frameAllowance / 4 : 0);
            level.m_nExtent = std::max<long long>(level.m_nExtent, n);
        }
    }
    if (g.direction == dirDown)
        SumRowExtents(sorted, levels, g.direction, largest);
    if (g.direction == dirUp) {
        for (int k = largest; k >= 1; --k)
            levels[k].m_nExtent += levels[k + 1].m_nExtent;
        // Adding the row's own total and taking off the body height lines up the bottoms of a
        // generation: bodies of 80 and 120 get tops 40 apart. The heights are matched to the slots
        // by index, so the list must not be reordered in between.
        for (size_t i = 0; i < sorted.size(); ++i) {
            CGeneItem* pSlot = sorted[i];
            pSlot->m_nY
                += levels[pSlot->m_nGeneration + 1].m_nExtent + levels[pSlot->m_nGeneration].m_nExtent - bodyHeights[i];
        }
    }
    return largest;
}

long long BlankFormReach(const AncestorGeometry& g, int generations, bool compressed,
    const SlotBoxMeasures& start, const SlotBoxMeasures& father, const SlotBoxMeasures& mother)
{
    if (generations < 2)
        return 0;
    const bool rows = IsVertical(g.direction);
    auto length = [rows](const SlotBoxMeasures& box) { return (long long)(rows ? box.width : box.height); };
    // Fathers and mothers of the run: the last generation's, or every generation's above the start.
    const long long pairs = compressed ? (1LL << (generations - 1)) - 1 : 1LL << (generations - 2);
    // Four generations end in 8 boxes, 4 pairs; compressed, the run holds 7 pairs and the start
    // person, 15 boxes. With boxes 80 high, boxGap 20 and topGap 50 the first reaches 50 + 640 +
    // 140 = 830. The sums are long long because the counts double with each generation.
    const long long boxes = 2 * pairs + (compressed ? 1 : 0);
    const long long run = pairs * (length(father) + length(mother)) + (compressed ? length(start) : 0)
        + (boxes - 1) * g.boxGap;
    if (run <= 0)
        return 0;
    return (rows ? g.leftGap : g.topGap) + run;
}

int WidestGeneration(const GenerationMap& levels)
{
    int widest = 0;
    int most = -1;
    // The level functions may have added entries that hold no slots; the test for a positive count
    // keeps those from winning. Without any slots the answer is 0.
    for (const auto& [generation, info] : levels)
        if (info.m_nCount >= most && info.m_nCount > 0) {
            most = info.m_nCount;
            widest = generation;
        }
    return widest;
}

namespace {

// Centres the slots of one generation on their parents, or their parents on them.
void ArrangeGeneration(const SlotList& sorted, GenerationMap& levels, int generation, bool rows, bool skipEqual)
{
    size_t index = 0;
    // Finds the generation's first slot by adding up the counts before it, so the counts must
    // match the list and the list must be sorted by generation.
    for (const auto& [g, info] : levels)
        if (g < generation)
            index += size_t(std::max(info.m_nCount, 0));
    for (; index < sorted.size() && sorted[index]->m_nGeneration == generation; ++index) {
        CGeneItem* q = sorted[index];
        if (!q->m_pFirstNext && !q->m_pLastNext)
            continue;
        // With one parent known, both ends are that parent and the child is lined up with it
        // directly.
        CGeneItem* r = q->m_pFirstNext ? q->m_pFirstNext : q->m_pLastNext;
        CGeneItem* l = q->m_pLastNext ? q->m_pLastNext : r;
        const long long rPos = rows ? r->m_nX : r->m_nY;
        const long long lPos = rows ? l->m_nX : l->m_nY;
        const long long qPos = rows ? q->m_nX : q->m_nY;
        const long long mid = rPos + (lPos - rPos) / 2;
        if (skipEqual && mid == qPos)
            continue;
        auto shift = rows ? ShiftRunByNumberX : ShiftRunByNumberY;
        // The distance is never negative; whichever side lies too far back is moved forward.
        // Parents at 100 and 300 have their middle at 200: a child at 150 is shifted by 50, while
        // for a child at 260 the parents are shifted by 60, starting from the father's number.
        if (mid < qPos)
            shift(sorted, r->m_nNumber, qPos - mid);
        else
            shift(sorted, q->m_nNumber, mid - qPos);
    }
}

} // namespace

void ArrangeAncestorSlots(const SlotList& sorted, GenerationMap& levels, ChartDirection direction, int widest,
    int largest, CLongOperation* pProgress)
{
    const bool rows = IsVertical(direction);
    int passNumber = 0;
    auto pass = [&](int from, int to, int step, bool skipEqual) {
        // Each pass counts from 0 again: its text says which one it is.
        if (pProgress) {
            CString text;
            text.Format("Arranging the boxes, pass %d of 3", ++passNumber);
            pProgress->SetText(text);
            pProgress->SetRange(int(sorted.size()));
        }
        for (int generation = from; step > 0 ? generation <= to : generation >= to; generation += step) {
            if (pProgress)
                pProgress->Step();
            ArrangeGeneration(sorted, levels, generation, rows, skipEqual);
        }
    };
    // Generation widest - 1 is the one whose parents form the widest generation. If widest is 1
    // the pass starts at 0, which matches no slot and does nothing.
    pass(widest - 1, largest, 1, true);
    pass(largest, 1, -1, false);
    pass(1, largest, 1, false);
}
