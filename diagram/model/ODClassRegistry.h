#pragma once
// Registers the diagram layer's serializable classes with the archive, in the order of the layer's
// class table, so that stored objects are created by name when a chart or the clipboard is read.
// It also makes the global image cache, and has the application's end drain the global image and
// property caches while Qt's application object still exists (their pictures, pens and fonts must
// not outlive it). Called once at start-up, before any document is opened; calling it again is
// harmless.
// Classes of the layer that are added later join the list in ODClassRegistry.cpp, and only there.
#include <vector>

struct CRuntimeClass;

void ODRegisterDiagramClasses();
// The registered classes in registration order (tests walk it to cover every class).
const std::vector<CRuntimeClass*>& ODDiagramClasses();
// Empties the global image and property caches (those that exist); objects in use stay with their users.
void ODDrainGlobalCaches();
