#pragma once
// A table from pointers (or numbers) to values, kept in one open-addressed array. An edit of a whole chart
// looks up hundreds of thousands of components and an archive of one numbers a million objects: a table
// that allocates a node for each entry spends more time there than in the work itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Values are plain data (numbers, flags, rectangles). The slots come zeroed from calloc, so that a large
// table's pages are zeroed once, by the system, rather than again by a constructor. Keys are pointers, or
// numbers of which 0 is never one (a null key marks an empty slot).
template <class V, class K = const void*> class PointerMap {
    static_assert(std::is_trivially_copyable_v<V>);
    static_assert(std::is_pointer_v<K> || std::is_integral_v<K>);

public:
    PointerMap() = default;
    PointerMap(const PointerMap& other) { *this = other; }
    PointerMap& operator=(const PointerMap& other)
    {
        if (this != &other) {
            m_slots.reset(other.m_nSlots ? Allocate(other.m_nSlots) : nullptr);
            if (other.m_nSlots)
                std::memcpy(static_cast<void*>(m_slots.get()), other.m_slots.get(), other.m_nSlots * sizeof(Slot));
            m_nSlots = other.m_nSlots;
            m_nCount = other.m_nCount;
            m_nShift = other.m_nShift;
        }
        return *this;
    }
    PointerMap(PointerMap&& other) noexcept { *this = std::move(other); }
    PointerMap& operator=(PointerMap&& other) noexcept
    {
        m_slots = std::move(other.m_slots);
        m_nSlots = std::exchange(other.m_nSlots, 0);
        m_nCount = std::exchange(other.m_nCount, 0);
        m_nShift = std::exchange(other.m_nShift, 64);
        return *this;
    }

    V* Find(K p)
    {
        Slot* pSlot = m_nSlots ? &m_slots[SlotOf(p)] : nullptr;
        return pSlot && pSlot->p ? &pSlot->v : nullptr;
    }
    const V* Find(K p) const { return const_cast<PointerMap*>(this)->Find(p); }
    bool Contains(K p) const { return Find(p) != nullptr; }
    // The value of p, and whether it is new: a new p takes v, a known one keeps its value.
    std::pair<V*, bool> Insert(K p, V v)
    {
        if (V* pFound = Find(p))
            return { pFound, false };
        // At most half full, so a probe meets an empty slot soon.
        if (2 * (m_nCount + 1) > m_nSlots)
            Grow();
        Slot& slot = m_slots[SlotOf(p)];
        slot = Slot { p, std::move(v) };
        ++m_nCount;
        return { &slot.v, true };
    }
    // p takes v, whether it had a value or not.
    void Set(K p, V v)
    {
        auto [pValue, bNew] = Insert(p, v);
        if (!bNew)
            *pValue = std::move(v);
    }
    bool Erase(K p)
    {
        if (!m_nSlots)
            return false;
        size_t i = SlotOf(p);
        if (!m_slots[i].p)
            return false;
        // Later entries of the same run move up into the hole when their home lies at or before it,
        // so that every probe still finds them.
        const size_t mask = m_nSlots - 1;
        for (size_t j = (i + 1) & mask; m_slots[j].p; j = (j + 1) & mask) {
            const size_t home = Home(m_slots[j].p);
            const bool bStays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!bStays) {
                m_slots[i] = std::move(m_slots[j]);
                i = j;
            }
        }
        m_slots[i] = Slot {};
        --m_nCount;
        return true;
    }
    void Clear()
    {
        // A table that grew for one large change and holds little now gives its memory back.
        if (m_nCount * 8 <= m_nSlots) {
            m_slots.reset();
            m_nSlots = 0;
        } else {
            std::memset(static_cast<void*>(m_slots.get()), 0, m_nSlots * sizeof(Slot));
        }
        m_nCount = 0;
    }
    size_t Size() const { return m_nCount; }
    // Room for n entries at once: a table filled from a known count grows once, not at every doubling.
    void Reserve(size_t n)
    {
        size_t nSlots = m_nSlots ? m_nSlots : 64;
        while (2 * n > nSlots)
            nSlots *= 2;
        if (nSlots > m_nSlots)
            Rehash(nSlots);
    }

private:
    struct Slot {
        K p;
        V v;
    };
    struct Free {
        void operator()(Slot* p) const { std::free(p); }
    };
    static Slot* Allocate(size_t nSlots)
    {
        auto* p = static_cast<Slot*>(std::calloc(nSlots, sizeof(Slot)));
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    static std::uint64_t Bits(K p)
    {
        if constexpr (std::is_pointer_v<K>)
            return std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
        else
            return std::uint64_t(p);
    }
    // Fibonacci hashing, the top bits of the product: objects lie 16 bytes apart and more, so the low
    // bits of the pointer alone would crowd.
    size_t Home(K p) const
    {
        return size_t((Bits(p) * 0x9E3779B97F4A7C15ULL) >> m_nShift);
    }
    // The first slot on p's probe path that holds p or nothing; the table is never full.
    size_t SlotOf(K p) const
    {
        const size_t mask = m_nSlots - 1;
        size_t i = Home(p);
        while (m_slots[i].p && m_slots[i].p != p)
            i = (i + 1) & mask;
        return i;
    }
    void Grow() { Rehash(m_nSlots ? 2 * m_nSlots : 64); }
    void Rehash(size_t nSlots)
    {
        const size_t nOld = m_nSlots;
        std::unique_ptr<Slot[], Free> old(Allocate(nSlots));
        old.swap(m_slots);
        m_nSlots = nSlots;
        m_nShift = 64;
        for (size_t n = m_nSlots; n > 1; n /= 2)
            --m_nShift;
        for (size_t i = 0; i < nOld; ++i) {
            if (old[i].p)
                m_slots[SlotOf(old[i].p)] = old[i];
        }
    }

    std::unique_ptr<Slot[], Free> m_slots;
    size_t m_nSlots = 0;
    size_t m_nCount = 0;
    int m_nShift = 64; // 64 less the bits of a slot's index
};
