#pragma once
// Line widths and font sizes between points (1/72 inch) and logical units of a device context,
// along the vertical axis, through the context's pixels per inch and its mapping. Without a
// context the screen is used: 96 pixels per inch, one logical unit per pixel. Sizes are never
// negative.
#include "platform/base/WinTypes.h"

class CDC;

// Truncates: at 96 dpi 1 point gives 1 and 10 points give 13.
int ODPointsToLogical(int nPoints, CDC* pDC = nullptr);
// Rounds to the nearest point, so that a size converted to logical units and back is kept
// (13 units at 96 dpi are 10 points, not 9).
int ODLogicalToPoints(int nLogical, CDC* pDC = nullptr);
