#pragma once
// Dialog units: a dialog lays out its controls in units of its font, a quarter of the average width
// of the letters horizontally and an eighth of the line height vertically, so that a dialog grows
// with its font.
#include "platform/base/CSize.h"
#include "platform/gdi/GdiTypes.h"

// The base units (average letter width, line height) of a font in screen pixels; null: the system's
// dialog font, "MS Shell Dlg" at 8 points.
CSize DialogBaseUnits(HFONT font);
// A rectangle in dialog units as pixels for the base units.
RECT DialogUnitsToPixels(const RECT& rect, CSize base);
// The LOGFONT of a face at a point size on the 96-dpi screen.
LOGFONT DialogLogFont(LPCTSTR face, int pointSize);
