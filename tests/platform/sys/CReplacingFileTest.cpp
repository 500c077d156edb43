// Replacing a file through a temporary file beside it: a writer that fails leaves the old file and no
// temporary file; the cause of a failure that is the system's is kept for the report.
#include "platform/sys/CReplacingFile.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(ReplacingFile, AWriterThatFailsLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder folder;
    std::string target = folder.Write("chart.kl2", "old contents");
    EXPECT_FALSE(CReplacingFile::Write(target.c_str(), [](const CString& temporary) {
        FILE* file = std::fopen(temporary.GetString(), "wb");
        std::fputs("half", file);
        std::fclose(file);
        return FALSE;
    })) << "a writer failing half way";
    EXPECT_FALSE(CReplacingFile::Write(target.c_str(), [](const CString&) -> BOOL {
        throw std::runtime_error("disk full");
    })) << "a writer that throws";
    EXPECT_EQ(TempFolder::Read(target), "old contents");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string> { "chart.kl2" });

    ASSERT_TRUE(CReplacingFile::Write(target.c_str(), [](const CString& temporary) {
        FILE* file = std::fopen(temporary.GetString(), "wb");
        std::fputs("new", file);
        return BOOL(std::fclose(file) == 0);
    }));
    EXPECT_EQ(TempFolder::Read(target), "new");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string> { "chart.kl2" });
}

TEST(ReplacingFile, TheSystemsCauseOfAFailureIsKept)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("taken"));
    struct Case {
        const char* name;
        std::string target;
        int error;
    } cases[] = {
        { "a missing folder", folder.File("missing/chart.kl2"), ENOENT },
        { "a folder of the target's name", folder.File("taken"), EISDIR },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReplacingFile file(c.target.c_str());
        EXPECT_FALSE(file.IsValid());
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.GetError(), c.error);
    }
    CReplacingFile good(folder.File("chart.kl2").c_str());
    ASSERT_TRUE(good.IsValid());
    EXPECT_EQ(good.GetError(), 0);
    std::filesystem::create_directory(folder.File("chart.kl2"));
    EXPECT_FALSE(good.Commit()) << "a folder took the target's name since";
    EXPECT_NE(good.GetError(), 0);
}
