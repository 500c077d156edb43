#include "tests/support/TestFolders.h"
#include <cstdlib>
#include <filesystem>

std::string ProjectFile(const std::string& relative) { return std::string(KEL_SOURCE_DIR) + "/" + relative; }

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
    return required && *required && std::string(required) != "0";
}
