/*
 * Checks where temporary files go and how long they last. GetTempPath takes the folder from TMPDIR
 * and falls back to /tmp/, and CTempFile creates a file in that folder which goes when the object
 * does. Both tests work on TMPDIR, a setting of the whole process, through a ScopedEnv.
 */
#include "platform/sys/CTempFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

TEST(GetTempPath, UsesTmpdirWhenItIsAFolder)
{
    TempFolder folder;
    ScopedEnv guard("TMPDIR", nullptr);
    struct Row {
        const char* name;
        // No value means the variable is unset, a separate case from the empty string.
        std::optional<std::string> tmpdir;
        std::string expected;
    };
    const Row rows[] = {
        { "a folder, with a trailing slash added", folder.Path(), folder.Path() + "/" },
        { "a trailing slash is not doubled", folder.Path() + "/", folder.Path() + "/" },
        { "missing folder", "/no/such/folder", "/tmp/" },
        { "relative path", "relative", "/tmp/" },
        { "empty", "", "/tmp/" },
        { "unset", std::nullopt, "/tmp/" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tmpdir)
            setenv("TMPDIR", row.tmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        char buffer[MAX_PATH];
        DWORD length = GetTempPath(MAX_PATH, buffer);
        EXPECT_EQ(std::string(buffer), row.expected);
        EXPECT_EQ(length, row.expected.size());
    }
    // Too small a buffer: the size needed, terminator included, and nothing copied.
    unsetenv("TMPDIR");
    char small[3] = "xy";
    // On success the length leaves the terminator out, so "/tmp/" gives 5 in a large buffer and 6
    // here. A result no smaller than the buffer tells the caller that it did not fit.
    EXPECT_EQ(GetTempPath(3, small), 6u);
    EXPECT_STREQ(small, "xy");
}

TEST(CTempFile, UniqueFilesRemovedAfterUse)
{
    TempFolder folder;
    ScopedEnv guard("TMPDIR", folder.Path().c_str());
    // Declared outside the block, so that the paths outlive the two objects.
    std::string first, second;
    {
        CTempFile a(".bmp");
        CTempFile b(".bmp");
        ASSERT_TRUE(a.IsValid());
        ASSERT_TRUE(b.IsValid());
        first = a.GetPath().GetString();
        second = b.GetPath().GetString();
        EXPECT_NE(first, second);
        // Searching backwards from 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(first.rfind(folder.Path() + "/kel-", 0), 0u);
        EXPECT_EQ(first.substr(first.size() - 4), ".bmp");
        struct stat st;
        ASSERT_EQ(::stat(first.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
}

} // namespace
