// The program's resources: found by integer or string name and type, in the program's module only.
#include "platform/sys/ModuleResource.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Bytes(HMODULE module, LPCTSTR name, LPCTSTR type)
{
    HRSRC found = FindResource(module, name, type);
    if (!found)
        return "<none>";
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(data, SizeofResource(module, found));
}

TEST(ModuleResource, FoundByNameAndTypeInTheProgramOnly)
{
    // The number 9001 stands under two types, so a search that ignored the type would return the
    // wrong bytes below.
    AfxRegisterResource("Metafile", MAKEINTRESOURCE(9001), "emf", 3);
    AfxRegisterResource(RT_BITMAP, MAKEINTRESOURCE(9001), "bmp", 3);
    AfxRegisterResource("Symbol", "BOX", "box", 3);
    AfxRegisterResource(RT_BITMAP, MAKEINTRESOURCE(9001), "other", 5); // the first bytes stay

    HINSTANCE program = AfxGetResourceHandle();
    EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(9001), "Metafile"), "emf");
    EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(9001), RT_BITMAP), "bmp");
    EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCE(9001), RT_BITMAP), "bmp") << "a null module is the program";
    EXPECT_EQ(Bytes(program, "BOX", "Symbol"), "box");
    EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(9001), RT_ICON), "<none>");
    EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(9002), "Metafile"), "<none>");
    EXPECT_EQ(Bytes(program, "#9001", "Metafile"), "emf") << "integer names are written #n";

    // The address of a local gives a module handle that is neither null nor the program's.
    int other = 0;
    HMODULE library = reinterpret_cast<HMODULE>(&other);
    EXPECT_EQ(FindResource(library, MAKEINTRESOURCE(9001), RT_BITMAP), nullptr);
    // The resource itself is found, but asking for its size through another module gives 0.
    EXPECT_EQ(SizeofResource(library, FindResource(program, MAKEINTRESOURCE(9001), RT_BITMAP)), 0u);
}

} // namespace
