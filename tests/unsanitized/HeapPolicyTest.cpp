// The heap a big chart grows into is offered to the kernel for huge pages, and nothing outside it.
// Built without the sanitizers: the policy is set on the system's allocator, which they replace.
#include "platform/sys/HeapPolicy.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Mapping {
    std::uintptr_t start = 0, end = 0;
    bool bHuge = false; // madvised for huge pages
};

std::vector<Mapping> Mappings()
{
    std::vector<Mapping> maps;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            maps.push_back({ start, end, false });
        } else if (line.rfind("VmFlags:", 0) == 0 && !maps.empty()) {
            maps.back().bHuge = (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return maps;
}

} // namespace

TEST(HeapPolicyTest, TheHeapGrownSinceThePolicyIsOfferedForHugePages)
{
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "this kernel has no huge pages to offer the heap for";
    KeepFreedMemoryForReuse();
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 4000; ++i) {
        blocks.emplace_back(new char[16384]);
        OfferNewHeapForHugePages();
    }
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    ASSERT_GE(after - before, std::uintptr_t { 32 } << 20) << "the system's allocator grows the program's heap";
    std::uintptr_t offered = 0;
    for (const Mapping& map : Mappings()) {
        if (!map.bHuge || map.end <= before || map.start >= after)
            continue;
        EXPECT_GE(map.start, before);
        EXPECT_LE(map.end, after);
        offered += map.end - map.start;
    }
    // All but the huge pages cut at either end, and the last step not yet looked at.
    EXPECT_GE(offered, (after - before) / 2);
}
