#pragma once
// The strings and pictures of the style pickers and the property pages, registered on first use.
#include "platform/base/WinTypes.h"

#include <cstddef>

class CBitmap;

void ODRegisterPickerResources();
// The program's picture of the id: 22014, the 20 x 12 mark of TrueType faces (its top-left pixel is
// its background), or 22001, the box with its nine label positions. FALSE for another id.
BOOL ODLoadPickerBitmap(UINT nId, CBitmap& bitmap);
// A picture drawn from rows of letters of equal length, one a pixel: 'K' black, 'G' grey, 'R' blue,
// 'm' magenta, 'Y' yellow, 'N' green, anything else white.
BOOL ODMakeArtBitmap(const char* const* rows, size_t nRows, CBitmap& bitmap);
