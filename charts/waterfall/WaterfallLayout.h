#pragma once
// Where the boxes of a waterfall chart stand. Every box has a row (RIGHT, LEFT) or a column (DOWN, UP)
// of its own, taken in the outline order; each generation is indented by about half a box from the one
// before, and partners stand a little further in than their person. The boxes are made by a callback,
// slot by slot in list order, which answers the box's measures.
#include "charts/build/AncestorLayout.h"

// The level of each generation by direction. Columns raise the generation gap to at least 5 (the
// geometry keeps the raised gap). Answers where the running offset starts (UP starts it below the
// top gap by a box and a generation gap).
int SetWaterfallLevels(GenerationMap& levels, AncestorGeometry& geometry);

// Makes the boxes in outline order and places each slot: its generation's level across the run, one
// running offset along it for the whole chart. Rows then stack by the summed row heights (UP aligns the
// boxes of a row on their bottom edges), and partners stand off their person's row or column.
void PlaceWaterfallSlots(const SlotList& sorted, GenerationMap& levels, const AncestorGeometry& geometry,
    int runStart, const MakeSlotBox& makeBox);
