/*
 * Moves runs of slots along one axis by adding a delta to each slot from a start up to the first
 * change of generation. The public shifts differ in how they find that start, by number or by slot
 * pointer with steps back over partner markers, and all of them end in ShiftFrom. The list must
 * therefore keep each generation's slots together. An index from IndexSlots holds positions, so it
 * goes stale once the list is reordered.
 */
#include "charts/build/SlotRuns.h"
#include <cmath>
#include <cstddef>

namespace {

// first must be a valid position, since its generation is read before the loop checks the bound.
// With generations 1, 2, 2, 3 and first = 1, positions 1 and 2 move and position 3 ends the run.
void ShiftFrom(const SlotList& list, size_t first, long long delta, bool onY)
{
    const int generation = list[first]->m_nGeneration;
    for (size_t i = first; i < list.size() && list[i]->m_nGeneration == generation; ++i)
        (onY ? list[i]->m_nY : list[i]->m_nX) += delta;
}

void ShiftByNumber(const SlotList& list, int number, long long delta, bool onY)
{
    if (delta == 0)
        return;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->m_nNumber == number)
            return ShiftFrom(list, i, delta, onY);
}

// When this fails index is no usable position: it is untouched after a lookup and equals
// list.size() after a search.
bool Find(const SlotList& list, const CGeneItem* start, size_t& index, const SlotIndex* pIndex)
{
    if (pIndex) {
        auto found = pIndex->find(start);
        if (found == pIndex->end())
            return false;
        index = found->second;
        return true;
    }
    for (index = 0; index < list.size(); ++index)
        if (list[index] == start)
            return true;
    return false;
}

// The person-id rule: a made-up partner (or an empty slot) moves with the person before it. At the
// head of the list there is nothing to step back to.
void StepBackOverMadeUp(const SlotList& list, size_t& index)
{
    if (list[index]->m_nPersonId <= 0 && index > 0)
        --index;
}

void ShiftGenerationRun(
    const SlotList& list, const CGeneItem* start, long long delta, bool onY, const SlotIndex* pIndex)
{
    size_t index;
    if (delta == 0 || !Find(list, start, index, pIndex))
        return;
    // This step comes first so that the person-id rule looks at the slot reached: a "FIRST" at 5
    // with a made-up slot at 4 starts the run at 3.
    if (list[index]->m_sSortKey == "FIRST" && index > 0)
        --index;
    StepBackOverMadeUp(list, index);
    ShiftFrom(list, index, delta, onY);
}

} // namespace

double PositionInGeneration(int number)
{
    // number must be at least 1. For 5, k is 2 and the result is 5.5 / 4 - 1 = 0.375.
    double k = std::floor(std::log(double(number)) / std::log(2.0));
    double r = (number + 0.5) / std::pow(2.0, k) - 1.0;
    // If the quotient of logarithms rounds to just under a whole number, k is one too small: 8
    // with k = 2 gives 1.125, and half its fraction, 0.0625, is what k = 3 gives.
    return r > 1.0 ? (r - std::trunc(r)) * 0.5 : r;
}

void ShiftRunByNumberY(const SlotList& list, int number, long long delta) { ShiftByNumber(list, number, delta, true); }

void ShiftRunByNumberX(const SlotList& list, int number, long long delta) { ShiftByNumber(list, number, delta, false); }

SlotIndex IndexSlots(const SlotList& list)
{
    SlotIndex index;
    index.reserve(list.size());
    // emplace keeps the first position of a slot listed twice, the one a search would find.
    for (size_t i = 0; i < list.size(); ++i)
        index.emplace(list[i], i);
    return index;
}

void ShiftGenerationRunY(const SlotList& list, const CGeneItem* start, long long delta, const SlotIndex* pIndex)
{
    ShiftGenerationRun(list, start, delta, true, pIndex);
}

void ShiftGenerationRunX(const SlotList& list, const CGeneItem* start, long long delta, const SlotIndex* pIndex)
{
    ShiftGenerationRun(list, start, delta, false, pIndex);
}

void ShiftGenerationRunXSwapped(const SlotList& list, const CGeneItem* start, long long delta, const SlotIndex* pIndex)
{
    size_t index;
    if (delta == 0 || !Find(list, start, index, pIndex))
        return;
    if (list[index]->m_sGroupKey == "SPOUSESWAPPED" && index > 0)
        --index;
    // Both keys are read from the slot reached by the step above, so one start can step back twice
    // here and once more for a made-up slot.
    if (list[index]->m_sSortKey == "FIRST" && list[index]->m_sGroupKey != "SWAPPED" && index > 0)
        --index;
    StepBackOverMadeUp(list, index);
    ShiftFrom(list, index, delta, false);
}
