#include "charts/family/FamilyLayout.h"

#include <algorithm>
#include <tuple>

void SetFamilyLevels(GenerationMap& levels, const FamilyGeometry& g)
{
    AncestorGeometry columns = g;
    columns.leftGap = g.leftGap + g.generationGap;
    columns.frameAllowance = 0;
    SetAncestorLevels(levels, columns);
    // Generation 0 holds real people here (the ancestor charts start at 1): it is the level after
    // level 1 where the levels run backwards.
    if (g.direction == dirLeft)
        levels[0].m_nPosition = levels[1].m_nPosition + g.generationGap + g.boxWidth;
    if (g.direction == dirUp) {
        levels[0].m_nPosition = levels[1].m_nPosition + g.generationGap;
        levels[0].m_nExtent = g.boxHeight;
    }
}

int PlaceFamilySlots(
    const SlotList& sorted, GenerationMap& levels, const FamilyGeometry& g, const MakeSlotBox& makeBox)
{
    const bool rows = IsVertical(g.direction);
    int largest = 0;
    long long offset = g.topGap;
    int generation = 0;
    std::tuple<int, int> group;
    for (size_t i = 0; i < sorted.size(); ++i) {
        CGeneItem* pSlot = sorted[i];
        CGenerationInfo& level = levels[pSlot->m_nGeneration];
        const SlotBoxMeasures box = makeBox(*pSlot);
        const std::tuple<int, int> key(pSlot->m_nSequence, pSlot->m_nSubOrder);
        const int own = rows ? box.width : box.height;
        if (i == 0 || pSlot->m_nGeneration != generation) {
            offset = g.topGap;
            group = key;
            level.m_pFirstItem = pSlot;
            generation = pSlot->m_nGeneration;
        } else {
            offset += own + g.boxGap;
            if (key != group) {
                offset += g.familyBoxGap;
                group = key;
            }
        }
        largest = std::max(largest, pSlot->m_nGeneration);
        // The offset is where the box ends, so boxes of any sizes follow each other BoxGap apart.
        (rows ? pSlot->m_nY : pSlot->m_nX) = level.m_nPosition;
        (rows ? pSlot->m_nX : pSlot->m_nY) = offset - own;
        if (rows)
            level.m_nExtent = std::max<long long>(level.m_nExtent, box.bodyHeight);
    }
    if (rows)
        SumRowExtents(sorted, levels, g.direction, largest);
    return largest;
}

int CoupleConnectorOffset(int index)
{
    // Entries 0-89 of the table, then ten entries of 0 of which the first two are used.
    const int entry = index % 92;
    return entry < 90 ? 10 * (entry % 9 + 1) + entry / 9 : 0;
}
