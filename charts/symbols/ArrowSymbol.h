#pragma once
// The arrow the chart puts between two parents: a symbol named "Arrow" holding one filled polygon whose
// tip lies at the symbol's origin and points along +x.
#include "platform/base/WinTypes.h"

class CSymbol;

// The polygon's points are the tip (0, 0), the barbs (-length, -h) and (-length, h) with h half the
// spread (rounded half away from zero), and the notch (-3 * length / 4, 0). Its line has the colour,
// a width of widthPoints points and the solid style; its fill the fill colour. The caller owns the symbol.
CSymbol* CreateArrowSymbol(int spread, int length, COLORREF lineColor, int widthPoints, COLORREF fillColor);
