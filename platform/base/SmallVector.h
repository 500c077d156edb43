#pragma once
// A growable array of plain data that keeps up to N elements in itself, in the space its heap pointer
// takes otherwise. A chart holds hundreds of thousands of ports of one vertex and of polygons of four
// points: a block of their own for each would double the memory a chart takes, and on opening a chart
// the time goes to memory new to the process as much as to the reading itself.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <class T, unsigned N> class SmallVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>);
    static_assert(N > 0 && N * sizeof(T) >= sizeof(T*));

public:
    SmallVector() = default;
    SmallVector(const SmallVector& other) { assign(other.begin(), other.end()); }
    SmallVector(SmallVector&& other) noexcept { Take(other); }
    SmallVector& operator=(const SmallVector& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept
    {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~SmallVector() { Free(); }

    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    std::size_t capacity() const { return m_nCapacity; }
    T* data() { return IsInline() ? m_inline : m_pHeap; }
    const T* data() const { return IsInline() ? m_inline : m_pHeap; }
    T* begin() { return data(); }
    T* end() { return data() + m_nSize; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_nSize; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }

    // Storage already there is kept, as std::vector keeps it.
    void clear() { m_nSize = 0; }
    void reserve(std::size_t n)
    {
        if (n > m_nCapacity)
            Reallocate(n);
    }
    // New elements are value-initialised (zero for plain data).
    void resize(std::size_t n)
    {
        reserve(n);
        if (n > m_nSize)
            std::fill(data() + m_nSize, data() + n, T {});
        m_nSize = Count(n);
    }
    void assign(std::size_t n, const T& value)
    {
        const T copy = value; // value may be an element
        clear();
        resize(n);
        std::fill(begin(), end(), copy);
    }
    // The range must not lie in this array (a copy of itself is handled by operator=).
    void assign(const T* first, const T* last)
    {
        const std::size_t n = std::size_t(last - first);
        clear();
        reserve(n);
        if (n)
            std::memcpy(static_cast<void*>(data()), first, n * sizeof(T));
        m_nSize = Count(n);
    }
    void push_back(const T& value) { insert(end(), value); }
    T* insert(T* pos, const T& value)
    {
        const std::size_t at = std::size_t(pos - begin());
        const T copy = value; // value may be an element, which growing would move
        if (m_nSize == m_nCapacity)
            Reallocate(2 * std::size_t(m_nCapacity));
        T* p = data();
        std::memmove(static_cast<void*>(p + at + 1), p + at, (m_nSize - at) * sizeof(T));
        p[at] = copy;
        ++m_nSize;
        return p + at;
    }
    T* erase(T* pos)
    {
        const std::size_t at = std::size_t(pos - begin());
        T* p = data();
        std::memmove(static_cast<void*>(p + at), p + at + 1, (m_nSize - at - 1) * sizeof(T));
        --m_nSize;
        return p + at;
    }
    void swap(SmallVector& other) noexcept
    {
        SmallVector tmp(std::move(other));
        other = std::move(*this);
        *this = std::move(tmp);
    }

private:
    bool IsInline() const { return m_nCapacity == N; }
    static std::uint32_t Count(std::size_t n)
    {
        if (n > UINT32_MAX / sizeof(T))
            throw std::length_error("SmallVector");
        return static_cast<std::uint32_t>(n);
    }
    void Reallocate(std::size_t n)
    {
        const std::uint32_t capacity = Count(n);
        T* p = static_cast<T*>(::operator new(std::size_t(capacity) * sizeof(T)));
        if (m_nSize)
            std::memcpy(static_cast<void*>(p), data(), m_nSize * sizeof(T));
        Free();
        m_pHeap = p;
        m_nCapacity = capacity;
    }
    void Free()
    {
        if (!IsInline())
            ::operator delete(m_pHeap);
        m_nCapacity = N;
    }
    // Leaves other empty and inline.
    void Take(SmallVector& other)
    {
        m_nSize = other.m_nSize;
        m_nCapacity = other.m_nCapacity;
        if (other.IsInline())
            std::memcpy(static_cast<void*>(m_inline), other.m_inline, m_nSize * sizeof(T));
        else
            m_pHeap = other.m_pHeap;
        other.m_nSize = 0;
        other.m_nCapacity = N;
    }

    union {
        T m_inline[N];
        T* m_pHeap;
    };
    std::uint32_t m_nSize = 0;
    std::uint32_t m_nCapacity = N;
};
