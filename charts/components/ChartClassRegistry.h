#pragma once
// Registers the chart layer's serializable classes with the archive, after the diagram layer's
// (ODRegisterDiagramClasses), so that chart files and the clipboard create the objects of both layers
// by name. Called once at start-up, before any document is opened; calling it again is harmless.
// Classes of the layer that are added later join the list in ChartClassRegistry.cpp, and only there.
#include <vector>

struct CRuntimeClass;

void RegisterChartClasses();
// The chart layer's own classes in registration order (tests walk it to cover every class).
const std::vector<CRuntimeClass*>& ChartClasses();
