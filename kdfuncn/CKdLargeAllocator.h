#pragma once
#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Memory for the big arrays of an open database (the file text, the individuals, the events). A large block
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

template <class T> class CKdLargeAllocator {
public:
    using value_type = T;

    CKdLargeAllocator() = default;
    template <class U> CKdLargeAllocator(const CKdLargeAllocator<U>&) noexcept { }

    T* allocate(size_t n) { return static_cast<T*>(CKdLargeMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* block, size_t n) noexcept { CKdLargeMemory::Free(block, n * sizeof(T)); }

    // An element made without a value is default-initialised: the bytes a vector grows by to read a
    // file into are not cleared first.
    template <class U> void construct(U* element) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(element)) U;
    }
    template <class U, class... Args> void construct(U* element, Args&&... args)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const CKdLargeAllocator<U>&) const noexcept { return true; }
};

template <class T> using CKdLargeVector = std::vector<T, CKdLargeAllocator<T>>;
// The bytes of a file, or its text.
using CKdLargeText = CKdLargeVector<char>;

inline std::string_view View(const CKdLargeText& text) { return std::string_view(text.data(), text.size()); }
