#pragma once
// A table from pointers to values, kept in one open-addressed array. An edit of a whole chart looks up
// hundreds of thousands of components and an archive of one numbers a million objects: a table that
// allocates a node for each entry spends more time there than in the work itself.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class V> class PointerMap {
public:
    V* Find(const void* p)
    {
        Slot* pSlot = m_slots.empty() ? nullptr : &m_slots[SlotOf(p)];
        return pSlot && pSlot->p ? &pSlot->v : nullptr;
    }
    const V* Find(const void* p) const { return const_cast<PointerMap*>(this)->Find(p); }
    bool Contains(const void* p) const { return Find(p) != nullptr; }
    // The value of p, and whether it is new: a new p takes v, a known one keeps its value.
    std::pair<V*, bool> Insert(const void* p, V v)
    {
        if (V* pFound = Find(p))
            return { pFound, false };
        // At most half full, so a probe meets an empty slot soon.
        if (2 * (m_nCount + 1) > m_slots.size())
            Grow();
        Slot& slot = m_slots[SlotOf(p)];
        slot = Slot { p, std::move(v) };
        ++m_nCount;
        return { &slot.v, true };
    }
    // p takes v, whether it had a value or not.
    void Set(const void* p, V v)
    {
        auto [pValue, bNew] = Insert(p, v);
        if (!bNew)
            *pValue = std::move(v);
    }
    bool Erase(const void* p)
    {
        if (m_slots.empty())
            return false;
        size_t i = SlotOf(p);
        if (!m_slots[i].p)
            return false;
        // Later entries of the same run move up into the hole when their home lies at or before it,
        // so that every probe still finds them.
        const size_t mask = m_slots.size() - 1;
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
        if (m_nCount * 8 < m_slots.size())
            m_slots = {};
        else
            m_slots.assign(m_slots.size(), Slot {});
        m_nCount = 0;
    }
    size_t Size() const { return m_nCount; }

private:
    struct Slot {
        const void* p = nullptr;
        V v {};
    };
    // Fibonacci hashing, the top bits of the product: objects lie 16 bytes apart and more, so the low
    // bits of the pointer alone would crowd.
    size_t Home(const void* p) const
    {
        return size_t((std::uint64_t(std::uintptr_t(p)) * 0x9E3779B97F4A7C15ULL) >> m_nShift);
    }
    // The first slot on p's probe path that holds p or nothing; the table is never full.
    size_t SlotOf(const void* p) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(p);
        while (m_slots[i].p && m_slots[i].p != p)
            i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 64 : 2 * m_slots.size());
        old.swap(m_slots);
        m_nShift = 64;
        for (size_t n = m_slots.size(); n > 1; n /= 2)
            --m_nShift;
        for (Slot& slot : old) {
            if (slot.p)
                m_slots[SlotOf(slot.p)] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_nCount = 0;
    int m_nShift = 64; // 64 less the bits of a slot's index
};
