// Feeds bytes as a command file: reads a few sections and keys through the profile functions, edits one
// key in a copy on disk, and checks what must hold for any file: reading and writing back unchanged
// gives the same bytes (of UTF-16 files too), an edit is read back, and it changes no other section's
// values; the lines no lookup reads are found.
#include "fuzz/FuzzFolder.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/PrivateProfile.h"
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);

    CProfileFile memory("unused");
    memory.Parse(bytes);
    // Whatever its encoding (a UTF-16 file is held in UTF-8), the file is given back as it was read.
    FuzzCheck(memory.GetBytes() == bytes);
    size_t unread = 0;
    for (const CProfileFile::UnreadLine& line : memory.UnreadLines(10, unread))
        FuzzCheck(line.number >= 1 && line.text.find_first_of("\r\n") == std::string::npos);
    std::string before, after;
    bool had = memory.Lookup("database", "file", before);
    if (memory.SetValue("CHART", "TYPE", "Ancestor") == CProfileFile::EditResult::changed) {
        std::string type;
        // The lookup's index and the edit's search agree on which line is the key's.
        FuzzCheck(memory.Lookup("chart", "type", type) && type == "Ancestor" && memory.HasSection("Chart"));
        FuzzCheck(memory.Lookup("database", "file", after) == had && after == before);
    }

    std::string path = WriteFuzzFile("cmd.ini", bytes);
    char buffer[255];
    const char* keys[][2] = { { "CHART", "TYPE" }, { "database", "file" }, { "Box", "Width" }, { "", "" } };
    for (const auto& key : keys) {
        DWORD length = GetPrivateProfileString(key[0], key[1], "default", buffer, sizeof buffer, path.c_str());
        FuzzCheck(length < sizeof buffer && buffer[length] == '\0');
        GetPrivateProfileInt(key[0], key[1], -1, path.c_str());
    }
    if (WritePrivateProfileString("CHART", "TYPE", " Ancestor ", path.c_str())) {
        GetPrivateProfileString("CHART", "TYPE", "", buffer, sizeof buffer, path.c_str());
        FuzzCheck(std::string(buffer) == "Ancestor");
    }
    WritePrivateProfileString("Box", nullptr, nullptr, path.c_str());
    return 0;
}
