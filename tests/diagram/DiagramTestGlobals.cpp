// The process-wide objects the diagram layer expects the program to make at start-up.
#include "diagram/model/CODPropertyCache.h"
#include "diagram/model/ODPropertyClasses.h"

namespace {
CODPropertyCache g_propertyCache;
const bool g_classesRegistered = (ODRegisterPropertyClasses(), true);
}
