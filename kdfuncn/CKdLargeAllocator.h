#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Memory for the big arrays of an open database (the file text, the events, the names). A large block
// is mapped on its own and asks for huge pages: filling tens of megabytes page by page costs more
// than reading the file does, and a whole block goes back to the system when the database closes.
// Small blocks come from the ordinary heap.
class CKdLargeMemory {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes) noexcept;

private:
    static constexpr size_t kMappedFrom = size_t(1) << 20;
};

template <class T>
class CKdLargeAllocator {
public:
    using value_type = T;

    CKdLargeAllocator() = default;
    template <class U>
    CKdLargeAllocator(const CKdLargeAllocator<U>&) noexcept { }

    T* allocate(size_t n) { return static_cast<T*>(CKdLargeMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* block, size_t n) noexcept { CKdLargeMemory::Free(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const CKdLargeAllocator<U>&) const noexcept { return true; }
};

template <class T>
using CKdLargeVector = std::vector<T, CKdLargeAllocator<T>>;
using CKdLargeString = std::basic_string<char, std::char_traits<char>, CKdLargeAllocator<char>>;
