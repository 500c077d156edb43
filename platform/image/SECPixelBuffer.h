#pragma once
// The pixel storage of a picture: a block of bytes that starts zeroed. A large block is mapped
// straight from the system, whose pages arrive zeroed, so no fill pass runs over memory that a
// drawing then overwrites, and it is asked for huge pages: the first touch of hundreds of megabytes
// in small pages costs far more than the drawing. A small block comes from the heap.
#include "platform/base/WinTypes.h"
#include <cstddef>

class SECPixelBuffer {
public:
    SECPixelBuffer() = default;
    // Copies throw std::bad_alloc when memory runs out.
    SECPixelBuffer(const SECPixelBuffer& other);
    SECPixelBuffer& operator=(const SECPixelBuffer& other);
    SECPixelBuffer(SECPixelBuffer&& other) noexcept;
    SECPixelBuffer& operator=(SECPixelBuffer&& other) noexcept;
    ~SECPixelBuffer();

    // Replaces the block by size zeroed bytes; throws std::bad_alloc when memory runs out (the buffer
    // is empty then).
    void Allocate(size_t size);
    void Free();
    void Swap(SECPixelBuffer& other) noexcept;

    BYTE* Data() { return m_pData; }
    const BYTE* Data() const { return m_pData; }
    size_t Size() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }

    // Blocks of at least this many bytes are mapped.
    static constexpr size_t kMapThreshold = size_t(4) << 20;

private:
    BYTE* m_pData = nullptr;
    size_t m_nSize = 0;
    bool m_bMapped = false;
};
