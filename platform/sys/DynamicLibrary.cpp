/*
 * Opens shared objects under Windows-style names through dlopen. LoadLibrary and LibraryFileName
 * both put the name through LibraryBaseName, so a message names the same file that is opened.
 * LoadLibrary clears g_lastError first, OpenAbsolute fills it when dlopen fails, and
 * LibraryLoadError reads it, so it must be asked before the next load.
 */
#include "platform/sys/DynamicLibrary.h"
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

namespace {

// "Name.dll" with a name of letters, digits, '_', '-' and '.' only: no folder, nothing to escape.
bool LibraryBaseName(const char* fileName, std::string& base)
{
    std::string name = fileName ? fileName : "";
    // A bare ".dll" has four characters and is refused here, so base is never empty when front()
    // is read below.
    if (name.size() <= 4 || strcasecmp(name.c_str() + name.size() - 4, ".dll") != 0)
        return false;
    base = name.substr(0, name.size() - 4);
    for (char ch : base) {
        bool allowed = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'
            || ch == '-' || ch == '.';
        if (!allowed)
            return false;
    }
    return base.front() != '.';
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error_code overload does not throw; an empty folder makes LoadLibrary skip this place.
    return error ? std::filesystem::path() : exe.parent_path();
}

std::string g_lastError;

void* OpenAbsolute(const std::filesystem::path& path)
{
    // dlopen searches only for names without a '/'; an absolute path is opened as it is.
    if (!path.is_absolute())
        return nullptr;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may answer null, which a std::string must not be given, and asking clears its
        // message, so it is asked once.
        const char* why = ::dlerror();
        g_lastError = why ? why : "";
    }
    return handle;
}

} // namespace

CString LibraryFileName(LPCTSTR fileName)
{
    std::string base;
    if (!LibraryBaseName(fileName, base))
        return CString(fileName ? fileName : "");
    return CString(("lib" + base + ".so").c_str());
}

CString LibraryLoadError() { return CString(g_lastError.c_str()); }

HMODULE LoadLibrary(LPCTSTR fileName)
{
    g_lastError.clear();
    std::string base;
    if (!LibraryBaseName(fileName, base))
        return nullptr;
    if (strcasecmp(base.c_str(), "Riched20") == 0)
        return static_cast<HMODULE>(::dlopen(nullptr, RTLD_NOW));
    void* handle = nullptr;
    const char* override = std::getenv("KEL_KDFUNCN");
    // A path that is relative or fails to open leaves handle null, and the program's folder is
    // tried next; a failure there overwrites the first message.
    if (strcasecmp(base.c_str(), "KdFuncn") == 0 && override && *override)
        handle = OpenAbsolute(override);
    if (!handle) {
        std::filesystem::path folder = ProgramFolder();
        if (!folder.empty())
            handle = OpenAbsolute(folder / ("lib" + base + ".so"));
    }
    return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!module || !procName)
        return nullptr;
    return reinterpret_cast<FARPROC>(::dlsym(module, procName));
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    // dlclose answers 0 for success, the reverse of BOOL.
    return ::dlclose(module) == 0 ? TRUE : FALSE;
}
