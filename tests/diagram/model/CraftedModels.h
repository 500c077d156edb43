#pragma once
// Models small on disk and large in memory, for the test of what reading them costs and for the benchmark
// of their open: a shape nested under many components (each component's region holds what lies beneath
// it), a curve whose control points lie far from its ends (flattened into pieces), metafiles whose
// headers claim more objects than they make (room made at every play), a metafile that draws many shapes
// with one pattern brush, a 1-bit picture, texts each with a font of its own, models nested in models and
// a text of many characters.
#include "platform/base/WinTypes.h"

#include <functional>

class CODComponent;
class CODModel;
class CODTextComponent;

namespace CraftedModels {

// Puts a component around the one given: answers the new outer component.
using Level = std::function<CODComponent*(CODComponent* pInner)>;

CODComponent* PlainLevel(CODComponent* pInner);
CODComponent* TextLevel(CODComponent* pInner);
CODComponent* SymbolLevel(CODComponent* pInner);
CODComponent* ModelLevel(CODComponent* pInner);
// `levels` levels around pInner; the outermost is answered.
CODComponent* Nested(CODComponent* pInner, int levels, const Level& level);

// A closed shape of `points` points on a circle.
CODComponent* Shape(int points);

// A curve of `segments` segments, 24 bytes each in the file, whose control points lie `reach` units from
// its ends, under `levels` levels. Its points are given once it is in place: the model is made without
// flattening the curve at every level.
void AddCurve(CODModel& model, int segments, LONG reach, int levels, const Level& level);

// `count` metafile components in rows, each a small filled rectangle whose header claims `handles`
// objects (0: as recorded).
void AddMetafiles(CODModel& model, int count, WORD handles);

// One metafile component that fills `records` small rectangles with one brush: a `size` x `size` 1-bit
// pattern, or (size 0) a solid colour.
void AddPatternMetafile(CODModel& model, int size, int records);

// One image component showing a `width` x `height` picture of `bitCount` bits per pixel (1 or 24), at its
// own size.
void AddPicture(CODModel& model, int width, int height, WORD bitCount);

// `count` texts in rows; with bOwnFonts each has a font of its own (its own size: 2 points, 3 points ...),
// else all share one.
void AddTexts(CODModel& model, int count, bool bOwnFonts);
// The text component given (a curved text, from the chart layer) holding `characters` characters of
// words and blanks, appended to the model.
void AddText(CODModel& model, CODTextComponent* pText, int characters);

} // namespace CraftedModels
