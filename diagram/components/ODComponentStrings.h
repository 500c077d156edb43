#pragma once
// The string-table texts that name the diagram's component kinds (their Type and Name when created).
#include "platform/base/WinTypes.h"

// Adds the texts once; every Create of a component calls it before naming the component. FALSE when
// another layer gave one of these ids a different text.
BOOL ODRegisterComponentStrings();
