// Replacing a file through a temporary file beside it: a writer that fails leaves the old file and no
// temporary file; the cause of a failure that is the system's is kept for the report.
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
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
    ASSERT_EQ(::mkfifo(folder.File("pipe.bmp").c_str(), 0600), 0);
    const bool bDevice = LinkToAHarmlessDevice(folder.Path(), folder.File("device.kl2"));
    folder.Write("protected.jpg", "earlier");
    std::filesystem::permissions(folder.File("protected.jpg"), std::filesystem::perms::owner_read);
    struct Case {
        const char* name;
        std::string target;
        int error;
    } cases[] = {
        { "a missing folder", folder.File("missing/chart.kl2"), ENOENT },
        { "a folder of the target's name", folder.File("taken"), EISDIR },
        // Only a regular file that is not write-protected is replaced.
        { "a pipe", folder.File("pipe.bmp"), kNotARegularFile },
        { "a link to a device", folder.File("device.kl2"), kNotARegularFile },
        { "a write-protected file", folder.File("protected.jpg"), EACCES },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.target == folder.File("device.kl2") && !bDevice)
            continue;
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
    if (!bDevice)
        GTEST_SKIP() << kNoDevices;
}

// The temporary file is hidden beside the target under the program's own pattern, within the system's
// limit of a name however long the target's name is.
TEST(ReplacingFile, TheTemporaryFileIsHiddenBesideTheTargetUnderItsOwnPattern)
{
    TempFolder folder;
    for (const std::string& name : { std::string("chart.kl2"), std::string(250, 'n') + ".BMP" }) {
        SCOPED_TRACE(name.size());
        CReplacingFile file(folder.File(name).c_str());
        ASSERT_TRUE(file.IsValid()) << file.GetError();
        const std::string temporary = std::filesystem::path(file.GetTemporaryPath().Str()).filename().string();
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(temporary.rfind("." + name.substr(0, 243) + ".kel-", 0), 0u) << temporary;
        EXPECT_EQ(temporary.size(), std::min<size_t>(name.size(), 243) + 12);
        EXPECT_TRUE(file.Commit());
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(name)));
    }
    EXPECT_EQ(FilesIn(folder.Path()).size(), 2u);
}
