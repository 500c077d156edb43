/*
 * Turns relative names into paths below two roots fixed at compile time and one read from the
 * environment at each call. The check for missing data and the listing of inputs both go through
 * SharedDataFile, so they look in the same place.
 */
#include "tests/support/TestFolders.h"
#include <cstdlib>
#include <algorithm>
#include <filesystem>

std::string ProjectFile(const std::string& relative) { return std::string(KEL_SOURCE_DIR) + "/" + relative; }

std::string BuiltFile(const std::string& relative) { return std::string(KEL_BINARY_DIR) + "/" + relative; }

std::string SharedDataFile(const std::string& relative)
{
    const char* folder = std::getenv("KEL_SHARED_DATA"); // set by the test main
    return std::string(folder ? folder : "") + "/" + relative;
}

std::string MissingSharedData(const std::string& folder)
{
    const std::string path = SharedDataFile(folder);
    if (std::filesystem::is_directory(path))
        return std::string();
    return "the shared test data folder " + path + " is missing";
}

bool SharedDataRequired()
{
    const char* required = std::getenv("KEL_REQUIRE_SHARED_DATA");
    // Unset, empty and "0" mean not required; any other value, even "no", means required.
    return required && *required && std::string(required) != "0";
}

std::vector<std::string> SharedDataInputs(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> inputs;
    std::error_code error;
    // The error code stands in for exceptions: a folder that is missing gives an empty list.
    for (auto it = fs::recursive_directory_iterator(SharedDataFile(folder), error); !error && it != fs::end(it);
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Only folders met below the starting one are tested, so a call that names a
            // "reference" folder itself does list its files.
            if (name[0] == '.' || name == "reference")
                it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && name[0] != '.' && extension != ".md" && extension != ".txt")
            inputs.push_back(it->path().string());
    }
    // Directory iteration has no specified order; sorting the paths makes it repeatable.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}
