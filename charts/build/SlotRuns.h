#pragma once
// Moving runs of a chart's slots, in the list order the builders sorted them into. A run starts at a
// slot and ends with the last slot of that slot's generation; shifts only ever move down or right.
#include "genealogy/CGeneItem.h"
#include <unordered_map>
#include <vector>

using SlotList = std::vector<CGeneItem*>;
// Where each slot stands in a list: long lists find a run's start through it instead of a search.
using SlotIndex = std::unordered_map<const CGeneItem*, size_t>;
SlotIndex IndexSlots(const SlotList& list);

// The centre of ahnentafel slot n among the 2^k slots of its generation, as a fraction of the
// generation: 1 gives 0.5, 2 gives 0.25, 3 gives 0.75, 7 gives 0.875.
double PositionInGeneration(int number);

// From the first slot with the number to the end of its generation run. Nothing for 0 or no such slot.
void ShiftRunByNumberY(const SlotList& list, int number, long long delta);
void ShiftRunByNumberX(const SlotList& list, int number, long long delta);

// From the start slot (by identity) to the end of its generation run. A start marked "FIRST" (a first
// partner) takes the slot before it along, and a made-up or empty slot reached so takes one more; the
// steps back stop at the head of the list.
// The index, when given, is the list's own (IndexSlots).
void ShiftGenerationRunY(
    const SlotList& list, const CGeneItem* start, long long delta, const SlotIndex* pIndex = nullptr);
void ShiftGenerationRunX(
    const SlotList& list, const CGeneItem* start, long long delta, const SlotIndex* pIndex = nullptr);
// As ShiftGenerationRunX, with the markers of partners swapped in front of their person.
void ShiftGenerationRunXSwapped(
    const SlotList& list, const CGeneItem* start, long long delta, const SlotIndex* pIndex = nullptr);
