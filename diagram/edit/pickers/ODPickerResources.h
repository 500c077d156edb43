#pragma once
// The strings and pictures of the style pickers and the property pages, registered on first use.
#include "platform/base/WinTypes.h"

class CBitmap;

void ODRegisterPickerResources();
// The program's picture of the id: 22014, the 20 x 12 mark of TrueType faces (its top-left pixel is
// its background), or 22001, the box with its nine label positions. FALSE for another id.
BOOL ODLoadPickerBitmap(UINT nId, CBitmap& bitmap);
