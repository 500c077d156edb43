/*
 * Holds one zeroed block, from mmap or calloc by its size; m_bMapped remembers which, so that Free
 * gives it back the same way, and Swap moves pointer, size and flag together.
 */
#include "platform/image/SECPixelBuffer.h"
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

SECPixelBuffer::SECPixelBuffer(const SECPixelBuffer& other)
{
    if (other.IsEmpty())
        return;
    Allocate(other.m_nSize);
    std::memcpy(m_pData, other.m_pData, m_nSize);
}

SECPixelBuffer& SECPixelBuffer::operator=(const SECPixelBuffer& other)
{
    if (&other != this) {
        // Copied before anything is given up: if this throws, the old block is still in place.
        SECPixelBuffer copy(other);
        Swap(copy);
    }
    return *this;
}

// The members start out empty, so the swap leaves other empty.
SECPixelBuffer::SECPixelBuffer(SECPixelBuffer&& other) noexcept { Swap(other); }

SECPixelBuffer& SECPixelBuffer::operator=(SECPixelBuffer&& other) noexcept
{
    if (&other != this) {
        Free();
        Swap(other);
    }
    return *this;
}

SECPixelBuffer::~SECPixelBuffer() { Free(); }

void SECPixelBuffer::Allocate(size_t size)
{
    Free();
    if (size == 0)
        return;
    if (size >= kMapThreshold) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        // Only a request: without huge pages the block works the same.
        madvise(p, size, MADV_HUGEPAGE);
        m_pData = static_cast<BYTE*>(p);
        m_bMapped = true;
    } else {
        m_pData = static_cast<BYTE*>(std::calloc(size, 1));
        if (!m_pData)
            throw std::bad_alloc();
        m_bMapped = false;
    }
    // Set only once the block exists: after a throw above, the size stays 0 from Free.
    m_nSize = size;
}

void SECPixelBuffer::Free()
{
    // munmap needs the size, so the members are reset afterwards; an empty buffer reaches
    // free(nullptr), which does nothing.
    if (m_bMapped)
        munmap(m_pData, m_nSize);
    else
        std::free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_bMapped = false;
}

void SECPixelBuffer::Swap(SECPixelBuffer& other) noexcept
{
    std::swap(m_pData, other.m_pData);
    std::swap(m_nSize, other.m_nSize);
    std::swap(m_bMapped, other.m_bMapped);
}
