#pragma once
// The archive test that every layer runs over its registered classes.
#include "platform/base/CObject.h"
#include <set>
#include <string>
#include <vector>

// Frees an object made by name (a counted object through its count).
using FreeObject = void (*)(CObject*);

// Every class is made by name, and a default object of it reads back from its record to an object that
// writes the very same bytes. A class whose default object cannot be stored (storing raises
// CArchiveException) must be named in unstorable; its archive tests cover it.
void ExpectEveryClassRoundTrips(
    const std::vector<CRuntimeClass*>& classes, FreeObject free, const std::set<std::string>& unstorable = {});
