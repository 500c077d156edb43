#pragma once
// Where the boxes of the two descendant charts stand. The layout works on the gathered slots (in the
// order gathered) and the generations' records; the boxes are made by a callback, slot by slot in list
// order, which answers the box's measures.
#include "charts/build/AncestorLayout.h"

// The level of each generation for the chart's direction (geometry.generations is the effective
// count). Answers where each generation's running offset starts: TopGap, which UP first lowers by a
// box height and a generation gap.
int SetDescendantLevels(GenerationMap& levels, const AncestorGeometry& geometry);
// The drop-line chart always runs down.
void SetBritishLevels(GenerationMap& levels, const AncestorGeometry& geometry);

// Makes the boxes in list order and gives each slot its place: one running offset per generation,
// partner boxes set off toward the next generation, rows pushed by the heights of the rows before them
// plus an extra gap (a quarter of the row, 34 % for UP). Answers the deepest generation of the list.
int PlaceDescendantSlots(const SlotList& slots, GenerationMap& levels, const AncestorGeometry& geometry,
    int runStart, const MakeSlotBox& makeBox, const SetSlotOuterHeight& setOuterHeight);
// The drop-line chart: partners in their person's row, rows pushed by the heights of the rows above.
int PlaceBritishSlots(const SlotList& slots, GenerationMap& levels, const AncestorGeometry& geometry,
    const MakeSlotBox& makeBox, const SetSlotOuterHeight& setOuterHeight);

// Pushes each family's children, or the run of the family's person and partners, until the partner
// stands over the middle of its children; deepest + 5 passes. Shifts only move down or right.
void ArrangeDescendantSlots(const SlotList& slots, ChartDirection direction, int deepest);
// The same for the drop-line chart, centring the children under the couple. childShift moves the
// children's centre (the shadow frame's allowance); width answers a slot's box width.
void ArrangeBritishSlots(
    const SlotList& slots, int deepest, int childShift, const std::function<int(const CGeneItem&)>& width);
