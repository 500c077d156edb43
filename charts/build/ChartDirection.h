#pragma once
// The directions in which a chart's generations run, with the codes the builders store, and the sides
// of a person box that face the next and the previous generation.
#include "platform/base/CString.h"

enum ChartDirection { dirRight = 0, dirLeft = 1, dirDown = 2, dirUp = 3 };

// "RIGHT", "LEFT", "DOWN", "UP" in any case; any other text, and an empty one, is the chart's own
// default (RIGHT for the ancestor charts).
ChartDirection ParseDirection(const CString& text, ChartDirection otherwise = dirRight);

inline bool IsVertical(ChartDirection direction) { return direction == dirDown || direction == dirUp; }

// The person box's ports 0 to 3 are the middles of its left, right, top and bottom edges. The own port
// faces the next generation, the other port the previous one.
int OwnPortIndex(ChartDirection direction);
int OtherPortIndex(ChartDirection direction);
