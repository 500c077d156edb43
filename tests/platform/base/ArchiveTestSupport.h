#pragma once
// Helpers of the archive tests: spelling out expected archives byte by byte.
#include "fuzz/ArchiveTestClasses.h"
#include "tests/support/ArchiveBytes.h"
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

