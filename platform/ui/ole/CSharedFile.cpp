/*
 * Moves bytes between a memory file and global memory blocks, copying them in both directions so
 * that file and block never share storage.
 */
#include "platform/ui/ole/CSharedFile.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes)
    , m_nAllocFlags(nAllocFlags)
{
}

CSharedFile::~CSharedFile() = default;

HGLOBAL CSharedFile::Detach()
{
    SIZE_T length = SIZE_T(GetLength());
    HGLOBAL block = GlobalAlloc(m_nAllocFlags, length);
    if (block) {
        SeekToBegin();
        Read(GlobalLock(block), UINT(length));
        GlobalUnlock(block);
    }
    // The file is closed even when the allocation failed, so its bytes are gone after a null
    // answer too.
    CMemFile::Close();
    return block;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL)
{
    CMemFile::Close();
    SIZE_T size = GlobalSize(hGlobalMemory);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(hGlobalMemory));
    if (bytes && size) {
        Write(bytes, UINT(size));
        // Writing left the position at the end; readers expect to start at the first byte. A null
        // or empty block leaves the file empty.
        SeekToBegin();
    }
    GlobalUnlock(hGlobalMemory);
}
