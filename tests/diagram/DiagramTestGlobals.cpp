// The process-wide objects the diagram layer expects the program to make at start-up.
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/model/ODClassRegistry.h"

namespace {
CODPropertyCache g_propertyCache;
const bool g_classesRegistered = (ODRegisterDiagramClasses(), true);
}
