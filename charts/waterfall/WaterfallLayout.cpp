/*
 * Places the boxes of a waterfall chart in two calls that share the generation levels.
 * SetWaterfallLevels must run before each placement: it sets the base positions, resets the row
 * heights for UP and DOWN, and answers the run start. PlaceWaterfallSlots then makes the boxes in
 * list order and spaces them along the run. UP and DOWN need a second pass over the slots, because
 * rows can be stacked only once the heights are known.
 */
#include "charts/waterfall/WaterfallLayout.h"
#include "charts/waterfall/CWaterfallTree.h"

#include <algorithm>

namespace {

// DOWN: each row starts below the rows above it, which grow by a quarter of their height; partners
// stand lower than their person by that quarter and a third of the generation gap.
void StackRowsDown(const SlotList& sorted, GenerationMap& levels, int deepest, int generationGap)
{
    // Extents turn from row heights into running totals here: heights of 40 and 60 give gaps of 10
    // and 15 and totals of 50 and 125, so generation 3 moves down by 125.
    for (int i = 1; i <= deepest + 1; ++i) {
        CGenerationInfo& level = levels[i];
        level.m_nGap = level.m_nExtent / 4;
        level.m_nExtent += level.m_nGap + levels[i - 1].m_nExtent;
    }
    for (CGeneItem* pSlot : sorted) {
        pSlot->m_nY += levels[pSlot->m_nGeneration - 1].m_nExtent;
        if (CWaterfallTree::IsPartner(pSlot))
            pSlot->m_nY += levels[pSlot->m_nGeneration].m_nGap + generationGap / 3;
    }
}

// UP: the rows below the deeper ones; a row's boxes share their bottom edge, and partners stand higher
// than their person.
void StackRowsUp(const SlotList& sorted, const std::vector<int>& heights, GenerationMap& levels, int deepest,
    int generationGap)
{
    // Starts at the deepest row so that levels[i + 1] already holds its total when row i adds it.
    for (int i = deepest; i >= 0; --i) {
        CGenerationInfo& level = levels[i];
        level.m_nGap = level.m_nExtent * 34 / 100;
        level.m_nExtent += level.m_nGap + levels[i + 1].m_nExtent;
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        CGeneItem* pSlot = sorted[i];
        const CGenerationInfo& level = levels[pSlot->m_nGeneration];
        // With a total of 134, boxes 40 and 60 high move by 94 and 74, so both end at the same
        // line.
        pSlot->m_nY += level.m_nExtent - heights[i];
        if (CWaterfallTree::IsPartner(pSlot))
            pSlot->m_nY -= level.m_nGap + generationGap / 3;
    }
}

} // namespace

int SetWaterfallLevels(GenerationMap& levels, AncestorGeometry& g)
{
    const int N = g.generations;
    const int W = g.boxWidth;
    switch (g.direction) {
    case dirUp: {
        const int start = g.topGap + g.boxHeight + g.generationGap;
        levels[N + 1].m_nPosition = start;
        // With a start of 70 and a generation gap of 20, three generations get 90, 110 and 130,
        // from the deepest to the first.
        for (int i = N; i >= 1; --i) {
            levels[i].m_nPosition = levels[i + 1].m_nPosition + g.generationGap;
            levels[i].m_nExtent = g.boxHeight;
        }
        return start;
    }
    case dirDown:
        // Lies one gap before the top, so that generation 1 lands exactly on topGap.
        levels[0].m_nPosition = g.topGap - g.generationGap;
        levels[0].m_nExtent = 0;
        for (int i = 1; i <= N + 1; ++i) {
            levels[i].m_nPosition = levels[i - 1].m_nPosition + g.generationGap;
            levels[i].m_nExtent = g.boxHeight;
        }
        return g.topGap;
    case dirLeft:
        g.generationGap = std::max(g.generationGap, 5);
        levels[N + 1].m_nPosition = g.leftGap - g.frameAllowance - g.generationGap - W;
        for (int i = N; i >= 1; --i)
            levels[i].m_nPosition = levels[i + 1].m_nPosition + (W + 2) / 2 + g.generationGap;
        return g.topGap;
    case dirRight:
        g.generationGap = std::max(g.generationGap, 5);
        levels[0].m_nPosition = g.leftGap - g.frameAllowance - g.generationGap - W;
        for (int i = 1; i <= N; ++i)
            levels[i].m_nPosition = levels[i - 1].m_nPosition + W / 2 + g.generationGap;
        return g.topGap;
    }
    return g.topGap;
}

void PlaceWaterfallSlots(const SlotList& sorted, GenerationMap& levels, const AncestorGeometry& g, int runStart,
    const MakeSlotBox& makeBox)
{
    const bool rows = IsVertical(g.direction);
    const int partnerIndent = (g.boxWidth + g.frameAllowance) / 4 + g.generationGap / 3;
    long long offset = runStart;
    int deepest = 0;
    std::vector<int> heights;
    SlotBoxMeasures previous;
    for (size_t i = 0; i < sorted.size(); ++i) {
        CGeneItem* pSlot = sorted[i];
        // Uses the measures of the box before, so it must precede the makeBox call that replaces
        // them; the first box stays at runStart.
        if (i > 0)
            offset += (rows ? previous.width : previous.height) + g.boxGap;
        deepest = std::max(deepest, pSlot->m_nGeneration);
        previous = makeBox(*pSlot);
        heights.push_back(previous.height);
        CGenerationInfo& level = levels[pSlot->m_nGeneration];
        if (rows) {
            // UP reserves extra height: a body of 40 in a box 60 high asks for 40 + 21 = 61.
            const int h = previous.bodyHeight + (g.direction == dirUp ? previous.height * 35 / 100 : 0);
            level.m_nExtent = std::max<long long>(level.m_nExtent, h);
            pSlot->m_nY = level.m_nPosition;
            pSlot->m_nX = offset;
        } else {
            pSlot->m_nX = level.m_nPosition;
            pSlot->m_nY = offset;
            if (CWaterfallTree::IsPartner(pSlot))
                pSlot->m_nX += g.direction == dirRight ? partnerIndent : -partnerIndent;
        }
    }
    if (g.direction == dirDown)
        StackRowsDown(sorted, levels, deepest, g.generationGap);
    else if (g.direction == dirUp)
        StackRowsUp(sorted, heights, levels, deepest, g.generationGap);
}
