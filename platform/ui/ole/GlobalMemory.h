#pragma once
// Global memory blocks, the data of the clipboard and of drag and drop: a handle to a block of bytes
// that is locked to be read or written. Handles are checked: a freed or made-up handle is refused
// (null, 0 or FALSE), never followed.
#include "platform/base/WinTypes.h"

struct HGLOBAL__;
typedef HGLOBAL__* HGLOBAL;
typedef size_t SIZE_T;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Keeps the bytes up to the smaller size; new bytes are zero with GMEM_ZEROINIT. Null on failure (the
// block is then unchanged).
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// Null when freed, the handle itself when it was no block.
HGLOBAL GlobalFree(HGLOBAL memory);
