#pragma once
// Where the boxes of the two ancestor charts stand. The layout works on the sorted slots and the
// generations' records; the boxes themselves are made by a callback, slot by slot in list order, which
// answers the box's measures (the builder makes and fills a person box there).
#include "charts/build/ChartDirection.h"
#include "charts/build/SlotRuns.h"
#include "genealogy/CGenerationInfo.h"

#include <functional>
#include <map>

class CLongOperation;

using GenerationMap = std::map<int, CGenerationInfo>;

struct AncestorGeometry {
    ChartDirection direction = dirRight;
    int generations = 0; // the effective count (CAncestorPedigree::EffectiveGenerations)
    int boxWidth = 0; // [Box] Width
    int boxHeight = 0; // [Box] Height
    int leftGap = 0;
    int topGap = 0;
    int boxGap = 0;
    int generationGap = 0;
    int frameAllowance = 0;
    bool levelBoxHeights = false; // LevelBoxHeightByGeneration (rows only)
};

struct SlotBoxMeasures {
    int width = 0; // of the whole box, frame included
    int height = 0;
    int bodyHeight = 0; // of the bounds of the box's body region
};
// Makes the box of a slot (the slot's m_pBox) and answers its measures.
using MakeSlotBox = std::function<SlotBoxMeasures(CGeneItem& slot)>;
// Gives a box its row's height (rows only, with levelBoxHeights).
using SetSlotOuterHeight = std::function<void(CGeneItem& slot, int height)>;

// The level of each generation: its column's left edge, or its row's top edge and height.
void SetAncestorLevels(GenerationMap& levels, const AncestorGeometry& geometry);
void SetCompressedLevels(GenerationMap& levels, const AncestorGeometry& geometry);

// Makes the boxes in list order and gives each slot its place: one running offset per generation
// (the ancestor chart) or for the whole chart (the compressed chart). Rows are then pushed down by the
// heights of the rows above them. Answers the largest generation among the slots.
int PlaceAncestorSlots(const SlotList& sorted, GenerationMap& levels, const AncestorGeometry& geometry,
    const MakeSlotBox& makeBox, const SetSlotOuterHeight& setOuterHeight);
int PlaceCompressedSlots(
    const SlotList& sorted, GenerationMap& levels, const AncestorGeometry& geometry, const MakeSlotBox& makeBox);

// Rows: each row is pushed down (DOWN) or placed (UP) by the summed heights of the rows before it,
// the rows' extents taken up to the largest generation.
void SumRowExtents(const SlotList& sorted, GenerationMap& levels, ChartDirection direction, int largest);

// Centres children on their parents and parents on their children, in three passes over the
// generations (widest - 1 up to the last, back down to 1, up again); shifts only move down or right.
void ArrangeAncestorSlots(const SlotList& sorted, GenerationMap& levels, ChartDirection direction, int widest,
    int largest, CLongOperation* pProgress);

// The blank form (start person 0) of the generations is a full tree: generation k holds 2^(k-1) boxes,
// fathers and mothers in turn. The farthest its boxes reach along the running offset, from the
// measures of the start person's, a father's and a mother's box: the last generation's run (the
// arranging passes only move boxes farther apart) or the compressed chart's single run, from the
// margin. 0 when the boxes do not step away from the margin (gaps that take back the boxes' lengths).
long long BlankFormReach(const AncestorGeometry& geometry, int generations, bool compressed,
    const SlotBoxMeasures& start, const SlotBoxMeasures& father, const SlotBoxMeasures& mother);

// The generation with the most slots (the later one on equal counts).
int WidestGeneration(const GenerationMap& levels);
