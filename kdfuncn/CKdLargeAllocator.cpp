#include "kdfuncn/CKdLargeAllocator.h"

#include <new>
#include <sys/mman.h>

void* CKdLargeMemory::Allocate(size_t bytes)
{
    if (bytes < kMappedFrom)
        return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Only advice: without huge pages the block works the same, page by page.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void CKdLargeMemory::Free(void* block, size_t bytes) noexcept
{
    if (bytes < kMappedFrom)
        ::operator delete(block);
    else
        munmap(block, bytes);
}
