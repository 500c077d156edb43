// A fuzz target's failed check stops the run at once, past the exit handlers that remove the run's
// folder for the files it writes: the folder goes first, so an aborted run leaves nothing behind.
#include "fuzz/FuzzFolder.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(FuzzFolder, IsRemovedWhenACheckAbortsTheRun)
{
    TempFolder folder;
    const std::string told = folder.File("folder");
    EXPECT_DEATH(
        {
            std::ofstream(told) << WriteFuzzFile("settings.ini", "[Settings]\n");
            FuzzCheck(false);
        },
        "");
    const std::string written = TempFolder::Read(told);
    ASSERT_FALSE(written.empty()) << "the run wrote a file before its check failed";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(written).parent_path())) << written;
}
