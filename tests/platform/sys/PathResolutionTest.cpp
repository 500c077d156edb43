// The file a path names, links followed as the system follows them, and the path as it is shown.
#include "platform/sys/PathResolution.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

// FollowLinks returns 0 and fills in the path, or returns an errno value such as ELOOP; the path
// is compared only on success.
TEST(PathResolution, LinksAreFollowedAsTheSystemFollowsThem)
{
    TempFolder folder;
    // The temporary folder may itself lie behind a link, which would make the resolved paths
    // differ from the expected ones.
    const std::string real = fs::canonical(folder.Path()).string();
    fs::create_directories(real + "/a/b");
    folder.Write("a/b/file", "x");
    fs::create_symlink("a/b", real + "/relative"); // relative to the link's folder
    fs::create_symlink(real + "/a/b/file", real + "/absolute");
    fs::create_symlink("absolute", real + "/chain");
    // Read from folder a, the target goes into b, back to a and up to the test folder, so "a/up/a"
    // is "a" again.
    fs::create_symlink("b/../..", real + "/a/up"); // "..": the parent of what the link names
    fs::create_symlink("round", real + "/round");
    struct Row {
        const char* name;
        std::string path;
        int error;
        std::string resolved;
    };
    // "relative/../b/file" shows why ".." cannot be struck out as text: "relative" leads to a/b,
    // whose parent is a, while striking it out would give "b/file" in the test folder.
    const Row rows[] = {
        { "a link to a folder on the way", real + "/relative/file", 0, real + "/a/b/file" },
        { "a link by its full path", real + "/absolute", 0, real + "/a/b/file" },
        { "a link to a link", real + "/chain", 0, real + "/a/b/file" },
        { "\"..\" after a link climbs from where it leads", real + "/relative/../b/file", 0, real + "/a/b/file" },
        { "a link climbing out", real + "/a/up/a", 0, real + "/a" },
        { "a missing part and what follows, as they stand", real + "/relative/gone/../x", 0, real + "/a/b/gone/../x" },
        { "a link that leads round in a circle", real + "/round/x", ELOOP, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CString resolved;
        EXPECT_EQ(FollowLinks(row.path.c_str(), resolved), row.error);
        if (row.error == 0) {
            EXPECT_EQ(resolved.Str(), row.resolved);
        }
    }
}

TEST(PathResolution, AShownPathClimbsNoHigherThanTheRoot)
{
    // The parts need not exist. In the next line ".", the empty part and the last slash drop out,
    // and ".." takes "b" with it.
    EXPECT_EQ(NormalPath("/../../nonexistent-folder/chart").Str(), "/nonexistent-folder/chart");
    EXPECT_EQ(NormalPath("/a/./b//../c/").Str(), "/a/c");
    EXPECT_EQ(NormalPath("/..").Str(), "/");
}
