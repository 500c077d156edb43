#pragma once
// The diagram layer's texts of the string table that the property code uses: the true words of the
// bool property (22137 to 22140), the conversion error (22144) and the names and descriptions of the
// properties (22156 to 22283; a name, then its description at the next id).
#include "platform/base/WinTypes.h"

// Adds the texts to the string table, once; the start-up registration calls it, and the lookups
// below do too, so that property classes made before it still find their texts. FALSE when another
// layer gave one of these ids a different text.
BOOL ODRegisterPropertyStrings();
// The string-table text of the id, or null.
LPCTSTR ODLoadPropertyString(UINT id);
