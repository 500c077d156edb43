#pragma once
// Helpers of the archive tests: spelling out expected archives byte by byte.
#include "fuzz/ArchiveTestClasses.h"
#include "tests/support/ArchiveBytes.h"
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Archives whose list (class 1, object 2, two items) names an object that no holder may name: a
// record still being read (itself, or one around it), or an object that its reader holds alone. Each
// is refused with badIndex. Names fit for file names.
inline std::vector<std::pair<std::string, Bytes>> ListsNamingWhatNoneMay()
{
    auto list = [](const ByteBuilder& items) {
        Bytes bytes = ByteBuilder().NewClass("CTestList", 0).W(2);
        bytes.insert(bytes.end(), items.bytes.begin(), items.bytes.end());
        return bytes;
    };
    return {
        { "list-naming-itself", list(ByteBuilder().W(2).W(0)) },
        { "list-naming-the-list-around-it", list(ByteBuilder().W(0x8001).W(1).W(2).W(0)) },
        { "held-object-named-again",
            list(ByteBuilder().NewClass("CTestHolder", 0).NewClass("CTestLeaf", 1).D(1).B(0).W(6)) },
        { "object-named-before-held-alone",
            list(ByteBuilder().NewClass("CTestLeaf", 1).D(1).B(0).NewClass("CTestHolder", 0).W(4)) },
    };
}
