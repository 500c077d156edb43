#pragma once
// Where the tests find the files they read: the project's own files (examples, test data) and the
// shared test data beside the project (real public GEDCOM files, pictures and metafiles, read in place
// and never copied into the project). KEL_SHARED_DATA names the shared folder; the test main sets it
// to ../shared/data beside the source tree unless it is set already.
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A file or folder below the project's source tree.
std::string ProjectFile(const std::string& relative);
// A file or folder below the build tree (the program's folder is "bin").
std::string BuiltFile(const std::string& relative);
// A file or folder below the shared test data.
std::string SharedDataFile(const std::string& relative);
// Empty when the folder of the shared test data is there; else a message that names it.
std::string MissingSharedData(const std::string& folder);
// Whether this run must not go without the shared test data (KEL_REQUIRE_SHARED_DATA, set by CI).
bool SharedDataRequired();
// The input files below a folder of the shared test data, in name order: not hidden files, notes
// (*.md, *.txt) or the expected outputs in "reference" folders.
std::vector<std::string> SharedDataInputs(const std::string& folder);

// Skips the test, naming the missing folder of the shared test data; fails it instead in a run that
// requires the data.
#define SKIP_WITHOUT_SHARED_DATA(folder)                                                                     \
    do {                                                                                                     \
        if (const std::string kelMissing = MissingSharedData(folder); !kelMissing.empty()) {                 \
            if (SharedDataRequired())                                                                        \
                FAIL() << kelMissing;                                                                        \
            GTEST_SKIP() << kelMissing;                                                                      \
        }                                                                                                    \
    } while (false)
