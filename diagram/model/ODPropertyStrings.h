#pragma once
// The diagram layer's texts of the string table that the property code uses: the true words of the
// bool property (22137 to 22140), the conversion error (22144) and the names and descriptions of the
// properties (22156 to 22283; the name at an even id, its description at the next).
#include "platform/base/WinTypes.h"
#include <cstddef>

struct ODStringEntry {
    UINT id;
    const char* text;
};

// The whole table, sorted by id.
const ODStringEntry* ODGetPropertyStrings(size_t& count);
// The text of the id, or null when the table has none.
LPCTSTR ODLoadPropertyString(UINT id);
