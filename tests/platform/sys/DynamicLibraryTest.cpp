#include "platform/sys/DynamicLibrary.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// A real shared library to load in the tests: the one that holds the maths functions.
std::string MathLibraryPath()
{
    Dl_info info {};
    double (*function)(double) = &std::cos;
    if (!dladdr(reinterpret_cast<void*>(function), &info) || !info.dli_fname)
        return {};
    return std::filesystem::canonical(info.dli_fname).string();
}

TEST(LoadLibrary, OpensKdFuncnFromTheEnvironmentPath)
{
    std::string math = MathLibraryPath();
    ASSERT_FALSE(math.empty());
    ScopedEnv env("KEL_KDFUNCN", math.c_str());
    HMODULE module = LoadLibrary("KdFuncn.dll");
    ASSERT_NE(module, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(module, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntryPoint"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoadLibrary, OpensFromTheProgramFolder)
{
    std::string math = MathLibraryPath();
    ASSERT_FALSE(math.empty());
    std::string name = "KelLoadTest" + std::to_string(::getpid());
    std::filesystem::path copy = std::filesystem::read_symlink("/proc/self/exe").parent_path() / ("lib" + name + ".so");
    std::filesystem::copy_file(math, copy, std::filesystem::copy_options::overwrite_existing);
    HMODULE module = LoadLibrary((name + ".DLL").c_str());
    EXPECT_NE(module, nullptr);
    if (module)
        FreeLibrary(module);
    std::filesystem::remove(copy);
}

TEST(LoadLibrary, TheRichEditLibraryIsBuiltIn)
{
    // The window components load it before they make a "RichEdit20A" window; there is no file of it.
    HMODULE module = LoadLibrary("RICHED20.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntryPoint"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoadLibrary, RefusesEveryOtherPlace)
{
    std::string math = MathLibraryPath();
    ASSERT_FALSE(math.empty());
    TempFolder folder;
    std::filesystem::copy_file(math, folder.File("libKdFuncn.so"));
    std::filesystem::copy_file(math, folder.File("libPlanted.so"));
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    {
        // A library in the current folder is never used, by name or by a relative path.
        ScopedEnv env("KEL_KDFUNCN", nullptr);
        EXPECT_EQ(LoadLibrary("KdFuncn.dll"), nullptr);
        EXPECT_EQ(LoadLibrary("Planted.dll"), nullptr);
        ScopedEnv relative("KEL_KDFUNCN", "libKdFuncn.so");
        EXPECT_EQ(LoadLibrary("KdFuncn.dll"), nullptr);
    }
    {
        // The environment path serves the database library only.
        ScopedEnv env("KEL_KDFUNCN", math.c_str());
        EXPECT_EQ(LoadLibrary("Planted.dll"), nullptr);
    }
    // Names that are not a plain "Name.dll" are refused outright.
    std::string absolute = folder.Path() + "/libKdFuncn.dll";
    const char* refused[] = { "libm.so.6", "m", "./KdFuncn.dll", "../KdFuncn.dll", "sub/KdFuncn.dll",
        "C:\\KdFuncn.dll", absolute.c_str(), ".dll", "", nullptr };
    for (const char* name : refused) {
        SCOPED_TRACE(name ? name : "(null)");
        EXPECT_EQ(LoadLibrary(name), nullptr);
    }
    std::filesystem::current_path(previous);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetProcAddress(nullptr, "cos"), nullptr);
}

} // namespace
