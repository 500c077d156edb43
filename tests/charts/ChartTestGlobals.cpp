// The process-wide objects the chart layer expects the program to make at start-up.
#include "charts/components/ChartClassRegistry.h"
#include "diagram/properties/CODPropertyCache.h"

namespace {
CODPropertyCache g_propertyCache;
const bool g_classesRegistered = (RegisterChartClasses(), true);
}
