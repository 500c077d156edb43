#pragma once
// A memory file whose data becomes a global memory block (Detach), or that reads and writes a block
// it is given (SetHandle), as the clipboard and drag-and-drop data need.
#include "platform/base/CMemFile.h"
#include "platform/base/GlobalMemory.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)

public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // The file's bytes as a new block of exactly its length; the caller owns it. The file is empty
    // afterwards. Null when the memory cannot be had.
    HGLOBAL Detach();
    // Works on a copy of the block's bytes, which may grow; the block stays the caller's and is not
    // changed.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

private:
    UINT m_nAllocFlags;
};
