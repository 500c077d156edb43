#pragma once
// Where the boxes of a family chart stand: one level (column or row) per generation, generation 0 (the
// deepest descendants) first, and within a generation the sorted slots one after the other, with an
// extra gap between two family groups.
#include "charts/build/AncestorLayout.h"

struct FamilyGeometry : AncestorGeometry {
    int familyBoxGap = 0; // between two family groups of one generation
};

// The levels of generations 0 to the geometry's generation count (A + D). Columns start one
// generation gap further right than LeftGap.
void SetFamilyLevels(GenerationMap& levels, const FamilyGeometry& geometry);

// Makes the boxes in list order and gives each slot its place: a running offset per generation that
// grows by each box's own extent and BoxGap, and by FamilyBoxGap where the (sequence, sub-order) of the
// slots changes. Rows are then pushed down by the heights of the rows above them. Answers the largest
// generation among the slots.
int PlaceFamilySlots(
    const SlotList& sorted, GenerationMap& levels, const FamilyGeometry& geometry, const MakeSlotBox& makeBox);

// The distance of the n-th couple connector of one parents' generation from the parents (n from 0):
// 10, 20, ..., 90, 11, 21, ..., 99 for the first 90, 0 for the next ten, then the same again, so the
// connectors of neighbouring couples do not lie on top of each other.
int CoupleConnectorOffset(int index);
