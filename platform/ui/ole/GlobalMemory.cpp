/*
 * Keeps memory blocks behind handles, with a set of the live ones beside them. GlobalAlloc enters
 * a handle in the set, GlobalFree takes it out, and the other calls look it up before they follow
 * it. The set has no lock of its own, so calls must not overlap across threads.
 */
#include "platform/ui/ole/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

struct HGLOBAL__ {
    BYTE* bytes = nullptr;
    SIZE_T size = 0;
    UINT locks = 0;
};

namespace {

// No block the clipboard or a drag carries comes near this; larger requests fail as out of memory.
constexpr SIZE_T kMaxBlock = SIZE_T(1) << 31;

std::unordered_set<HGLOBAL>& LiveBlocks()
{
    static std::unordered_set<HGLOBAL> live;
    return live;
}

bool IsBlock(HGLOBAL memory) { return memory && LiveBlocks().count(memory); }

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (bytes > kMaxBlock)
        return nullptr;
    // A block of no bytes still has a place, so that locking it gives a pointer.
    auto* data = static_cast<BYTE*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1));
    if (!data)
        return nullptr;
    auto* block = new HGLOBAL__ { data, bytes, 0 };
    LiveBlocks().insert(block);
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    if (!IsBlock(memory) || bytes > kMaxBlock)
        return nullptr;
    // The bytes may move here, so a pointer from an earlier GlobalLock must be fetched anew.
    auto* data = static_cast<BYTE*>(std::realloc(memory->bytes, bytes ? bytes : 1));
    if (!data)
        return nullptr;
    // This needs the old size, so it comes before the new one is stored: growing from 10 to 16
    // clears bytes 10 to 15.
    if ((flags & GMEM_ZEROINIT) && bytes > memory->size)
        std::memset(data + memory->size, 0, bytes - memory->size);
    memory->bytes = data;
    memory->size = bytes;
    return memory;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    if (!IsBlock(memory))
        return nullptr;
    ++memory->locks;
    return memory->bytes;
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    if (!IsBlock(memory) || memory->locks == 0)
        return FALSE;
    // After two locks the first unlock answers TRUE and the second FALSE.
    return --memory->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL memory) { return IsBlock(memory) ? memory->size : 0; }

HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (!IsBlock(memory))
        return memory;
    // The lock count is not consulted: a block still locked is freed too.
    LiveBlocks().erase(memory);
    std::free(memory->bytes);
    delete memory;
    return nullptr;
}
