// The main of every test program: headless Qt, and the folders and library the tests read from.
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KEL_TEST_DATA", KEL_SOURCE_DIR "/tests/data", 0);
    setenv("KEL_SHARED_DATA", KEL_SOURCE_DIR "/../shared/data", 0);
    setenv("KEL_EXAMPLES", KEL_SOURCE_DIR "/examples", 0);
    setenv("KEL_KDFUNCN", KEL_BINARY_DIR "/bin/libKdFuncn.so", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
