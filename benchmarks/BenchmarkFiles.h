#pragma once
// The files the benchmarks generate live in a folder of this process's own, removed at exit: a fixed
// name in the shared temporary folder could be another user's file or link.
#include "tests/support/TempFolder.h"

#include <string>

inline std::string BenchmarkFile(const std::string& name)
{
    static const TempFolder folder;
    return folder.File(name);
}
