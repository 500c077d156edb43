/*
 * Serves the global-memory calls from ordinary heap objects: a handle is the address of a block
 * that pairs a byte vector with a lock count. Because the handle names the block and not its
 * bytes, a resize may move the bytes while the handle stays good. Locking gives out the address of
 * the bytes and raises the count, which unlocking lowers and resizing consults.
 */
#include "platform/base/GlobalMemory.h"
#include <new>
#include <vector>

namespace {

constexpr SIZE_T kMaxBlock = SIZE_T(256) << 20;

struct GlobalBlock {
    std::vector<BYTE> bytes;
    int nLocks = 0;
};

GlobalBlock* BlockOf(HGLOBAL hMem) { return static_cast<GlobalBlock*>(hMem); }

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T dwBytes)
{
    if (dwBytes > kMaxBlock)
        return nullptr;
    GlobalBlock* pBlock = new (std::nothrow) GlobalBlock;
    if (!pBlock)
        return nullptr;
    try {
        pBlock->bytes.assign(dwBytes, 0);
    } catch (const std::bad_alloc&) {
        delete pBlock;
        return nullptr;
    }
    return pBlock;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    GlobalBlock* pBlock = BlockOf(hMem);
    if (!pBlock)
        return nullptr;
    ++pBlock->nLocks;
    // A block of 0 bytes still locks to a valid (unusable) address, so callers can tell it from failure.
    static BYTE empty;
    return pBlock->bytes.empty() ? &empty : pBlock->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    GlobalBlock* pBlock = BlockOf(hMem);
    // An unmatched unlock is refused, so the count does not fall below zero.
    if (!pBlock || pBlock->nLocks == 0)
        return FALSE;
    return --pBlock->nLocks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    GlobalBlock* pBlock = BlockOf(hMem);
    return pBlock ? pBlock->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    delete BlockOf(hMem);
    return nullptr;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT)
{
    GlobalBlock* pBlock = BlockOf(hMem);
    // A resize may move the bytes, which would leave an address from GlobalLock dangling, so a
    // locked block is refused.
    if (!pBlock || pBlock->nLocks > 0 || dwBytes > kMaxBlock)
        return nullptr;
    try {
        pBlock->bytes.resize(dwBytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return hMem;
}
