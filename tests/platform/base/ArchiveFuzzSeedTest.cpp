// The fuzz target's seeds are archives of the test classes. This test keeps them equal to what the
// classes write; run it with KEL_WRITE_FUZZ_SEEDS=1 to write them again after a change.
#include "tests/platform/base/ArchiveTestSupport.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "tests/support/TestFolders.h"
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::vector<std::pair<std::string, Bytes>> Seeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    {
        CTestLeaf leaf(1, "leaf");
        seeds.push_back({ "leaf", StoreBytes([&](CArchive& ar) { ar << &leaf << &leaf; }) });
    }
    {
        CTestLeaf shared(5, "Åsa");
        CTestPair pair;
        pair.m_pFirst = pair.m_pSecond = &shared;
        seeds.push_back({ "pair", StoreBytes([&](CArchive& ar) { ar << &pair; }) });
        pair.m_pFirst = pair.m_pSecond = nullptr;
    }
    {
        CTestLeaf a(1, CString('x', 300));
        CTestDerivedLeaf b(2, "derived");
        CTestPair pair;
        pair.m_pFirst = &a;
        pair.m_pSecond = &b;
        CTestList inner, outer;
        inner.m_items = { &a, nullptr, &b };
        outer.m_items = { &pair, &inner, &a, &inner };
        seeds.push_back({ "list", StoreBytes([&](CArchive& ar) { ar << &outer; }) });
    }
    {
        CTestLeaf held(3, "held"), other(4, "other");
        CTestHolder holder;
        holder.m_pHeld = &held;
        CTestList list;
        list.m_items = { &holder, &other };
        seeds.push_back({ "holder", StoreBytes([&](CArchive& ar) { ar << &list; }) });
    }
    // The catcher only reads: a list of one leaf, then a second leaf.
    seeds.push_back({ "catcher",
        ByteBuilder()
            .NewClass("CTestCatcher", 0)
            .NewClass("CTestList", 0)
            .W(1)
            .NewClass("CTestLeaf", 1)
            .D(1).B(0)
            .W(0x8005)
            .D(2).B(1).S("z") });
    // Refused ones, so that the fuzzer starts from them too.
    for (auto& [name, bytes] : ListsNamingWhatNoneMay())
        seeds.push_back({ "regress-" + name, bytes });
    return seeds;
}

}

TEST(ArchiveFuzzSeeds, MatchWhatTheTestClassesWrite)
{
    RegisterArchiveTestClasses();
    // The source tree as the build names it: __FILE__ is relative when the compiler cache builds.
    std::filesystem::path root = ProjectFile("");
    std::filesystem::path folder = root / "fuzz" / "corpus" / "ArchiveReader";
    bool write = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (auto& [name, bytes] : Seeds()) {
        SCOPED_TRACE(name);
        std::filesystem::path path = folder / (name + ".bin");
        if (write) {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes);
    }
    DeleteTestObjects();
}
