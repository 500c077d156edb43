// The process-wide objects the program makes at start-up before any chart exists.
#include "diagram/properties/CODPropertyCache.h"

namespace {
CODPropertyCache g_propertyCache;
}
