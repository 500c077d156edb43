// Feeds bytes as a command file: reads a few sections and keys through the profile functions, edits one
// key in a copy on disk, and checks what must hold for any file: reading and writing back unchanged
// gives the same bytes, an edit is read back, and it changes no other section's values.
#include "platform/sys/CProfileFile.h"
#include "platform/sys/PrivateProfile.h"
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Made once per process and removed at exit; kept on the heap so that it outlives the exit handlers.
const std::string& Folder()
{
    static const std::string* folder = [] {
        // Shared memory where there is some: the writes then cost no disk.
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/kel-fuzz-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return new std::string(pattern);
    }();
    static const bool cleanup = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*folder, ignored);
    }) == 0;
    (void)cleanup;
    return *folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);

    CProfileFile memory("unused");
    memory.Parse(bytes);
    Check(memory.GetBytes() == bytes);
    std::string before, after;
    bool had = memory.Lookup("database", "file", before);
    if (memory.SetValue("CHART", "TYPE", "Ancestor") == CProfileFile::EditResult::changed) {
        std::string type;
        Check(memory.Lookup("chart", "type", type) && type == "Ancestor");
        Check(memory.Lookup("database", "file", after) == had && after == before);
    }

    std::string path = Folder() + "/cmd.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    char buffer[255];
    const char* keys[][2] = { { "CHART", "TYPE" }, { "database", "file" }, { "Box", "Width" }, { "", "" } };
    for (const auto& key : keys) {
        DWORD length = GetPrivateProfileString(key[0], key[1], "default", buffer, sizeof buffer, path.c_str());
        Check(length < sizeof buffer && buffer[length] == '\0');
        GetPrivateProfileInt(key[0], key[1], -1, path.c_str());
    }
    if (WritePrivateProfileString("CHART", "TYPE", " Ancestor ", path.c_str())) {
        GetPrivateProfileString("CHART", "TYPE", "", buffer, sizeof buffer, path.c_str());
        Check(std::string(buffer) == "Ancestor");
    }
    WritePrivateProfileString("Box", nullptr, nullptr, path.c_str());
    return 0;
}
