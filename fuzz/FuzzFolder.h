#pragma once
// A private folder for the files a fuzz target must write (command files, databases): made once per
// process, in shared memory where there is some so that the writes cost no disk, and removed at exit.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

inline void RemoveFuzzFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

inline const std::string& FuzzFolder()
{
    // Kept on the heap so that it outlives the exit handlers.
    static const std::string* folder = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/kel-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return new std::string(pattern);
    }();
    static const bool cleanup = std::atexit([] { RemoveFuzzFolder(*folder); }) == 0;
    (void)cleanup;
    return *folder;
}

// Writes the bytes to a file of that name in the folder; answers its path.
inline std::string WriteFuzzFile(const char* name, std::string_view bytes)
{
    std::string path = FuzzFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

// Stops the run where a property every input must keep does not hold. An abort runs no exit handler:
// the folder goes first.
inline void FuzzCheck(bool condition)
{
    if (condition)
        return;
    RemoveFuzzFolder(FuzzFolder());
    std::abort();
}
