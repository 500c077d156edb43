#pragma once
// Movable global memory blocks, as the printing structures carry them: a handle names a block of a
// fixed size that is locked to reach its bytes. The handle is our own object; only handles that
// GlobalAlloc gave out may be passed in.
#include "platform/base/WinTypes.h"
#include <cstddef>

typedef HANDLE HGLOBAL;
typedef size_t SIZE_T;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// Null when the memory cannot be had (or for more than the sane limit of 256 MiB). The bytes are
// zero-filled whatever the flags say, so that no block ever carries stale memory.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The block's bytes (null for a null handle); each lock is matched by an unlock.
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while other locks remain.
BOOL GlobalUnlock(HGLOBAL hMem);
// 0 for a null handle.
SIZE_T GlobalSize(HGLOBAL hMem);
// Null on success (and for null).
HGLOBAL GlobalFree(HGLOBAL hMem);
// Gives the block a new size, keeping its bytes (new ones are zero) and its handle, so that every
// holder of the handle sees the new block. Null, with the block unchanged, while it is locked or when
// the memory cannot be had.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
