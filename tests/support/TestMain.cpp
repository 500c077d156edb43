// The main of every test program: headless Qt at the screen resolution the program assumes, the shared
// test data and the database library the tests read from, message boxes answered with their default
// button, and a configuration folder of its own so that no test reads or changes the user's settings.
#include "platform/ui/CMessageBoxSink.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KEL_SHARED_DATA", KEL_SHARED_DATA_DIR, 0);
    setenv("KEL_KDFUNCN", KEL_BINARY_DIR "/bin/libKdFuncn.so", 0);
    CMessageBoxSink::SetUnattended(true);

    const char* tmp = std::getenv("TMPDIR");
    std::string configFolder = std::string(tmp && *tmp ? tmp : "/tmp") + "/kel-test-config-XXXXXX";
    bool ownConfig = ::mkdtemp(configFolder.data()) != nullptr;
    if (ownConfig)
        setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();

    if (ownConfig) {
        std::error_code ignored;
        std::filesystem::remove_all(configFolder, ignored);
    }
    return result;
}
