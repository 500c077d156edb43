#include "platform/sys/ModuleResource.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ResourceData {
    std::vector<BYTE> bytes;
};

namespace {

// The program's module handle: an address no library handle can have.
char g_programModule;

// Integer names and types become "#n", as the resource compiler writes them.
std::string Key(LPCTSTR value)
{
    return IS_INTRESOURCE(value) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(value)) : std::string(value);
}

// Resources never go away, so the records are kept by pointer and handles stay valid.
std::map<std::pair<std::string, std::string>, std::unique_ptr<ResourceData>>& Table()
{
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<ResourceData>> table;
    return table;
}

bool IsProgram(HMODULE module)
{
    return !module || module == AfxGetResourceHandle();
}

} // namespace

HINSTANCE AfxGetResourceHandle()
{
    return reinterpret_cast<HINSTANCE>(&g_programModule);
}

HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type)
{
    if (!IsProgram(module) || !name || !type)
        return nullptr;
    auto it = Table().find({ Key(type), Key(name) });
    return it == Table().end() ? nullptr : it->second.get();
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    return IsProgram(module) && resource ? DWORD(resource->bytes.size()) : 0;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    // The handle type is the global blocks' one; a loaded resource is never one of those blocks.
    return IsProgram(module) ? const_cast<ResourceData*>(resource) : nullptr;
}

LPVOID LockResource(HGLOBAL resource)
{
    auto* data = static_cast<const ResourceData*>(resource);
    // Resources are read-only; the Win32 signature just lacks the const.
    return data ? const_cast<BYTE*>(data->bytes.data()) : nullptr;
}

void AfxRegisterResource(LPCTSTR type, LPCTSTR name, const void* data, DWORD size)
{
    if (!type || !name || (!data && size))
        return;
    std::unique_ptr<ResourceData>& record = Table()[{ Key(type), Key(name) }];
    if (record)
        return;
    record = std::make_unique<ResourceData>();
    const auto* bytes = static_cast<const BYTE*>(data);
    record->bytes.assign(bytes, bytes + size);
}
