// Feeds bytes as the settings file: a store reads it, answers values as the program asks for them, writes
// a recent file back as it read it (as the program does at its end) and saves a change, and checks what
// must hold for any file: the change is read back by the next store, and a value it read and did not
// change reads as it did before. (A key QSettings itself cannot find in a damaged file, such as one under
// an empty section name, may be found once the file is written again.)
#include "fuzz/FuzzFolder.h"
#include "platform/sys/CSettingsStore.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::filesystem::create_directories(FuzzFolder() + "/Tavelin2");
    WriteFuzzFile("Tavelin2/kel.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    const int nGrid = int(size % 2);
    const char* none = "\x01none";
    const UINT nNone = 0x7fffffff;
    CString path, text;
    std::vector<BYTE> layout;
    BOOL bLayout = FALSE;
    UINT nLeft = 0;
    {
        CSettingsStore store("Tavelin2", "kel", FuzzFolder().c_str());
        path = store.GetString("DocPath", "MyDefaultDocPath", none);
        text = store.GetString("Recent File List", "File1", none);
        bLayout = store.GetBinary("KLDBarState-Summary", "Layout", layout);
        nLeft = store.GetInt("Settings", "wp.left", int(nNone));
        store.GetInt("Settings", "UnitsOfMeasure", 8);
        if (text != none)
            store.WriteString("Recent File List", "File1", text);
        store.WriteInt("Switch", "GridVisible", nGrid);
        FuzzCheck(store.Save() == (size <= CSettingsStore::maxFileSize));
    }
    if (size > CSettingsStore::maxFileSize)
        return 0;
    CSettingsStore again("Tavelin2", "kel", FuzzFolder().c_str());
    FuzzCheck(again.GetInt("Switch", "GridVisible", 7) == UINT(nGrid));
    FuzzCheck(path == none || again.GetString("DocPath", "MyDefaultDocPath") == path);
    FuzzCheck(text == none || again.GetString("Recent File List", "File1") == text);
    std::vector<BYTE> layoutAgain;
    FuzzCheck(!bLayout || (again.GetBinary("KLDBarState-Summary", "Layout", layoutAgain) && layoutAgain == layout));
    FuzzCheck(nLeft == nNone || again.GetInt("Settings", "wp.left", 0) == nLeft);
    return 0;
}
