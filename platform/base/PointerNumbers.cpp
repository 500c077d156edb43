#include "platform/base/PointerNumbers.h"
#include <cstdint>

// The first slot on p's probe path that holds p or nothing; the table is never full.
size_t PointerNumbers::SlotOf(const void* p) const
{
    // Fibonacci hashing, the top bits of the product: objects lie 16 bytes apart and more, so the low
    // bits of the pointer alone would crowd.
    const size_t mask = m_slots.size() - 1;
    size_t i = size_t((std::uint64_t(std::uintptr_t(p)) * 0x9E3779B97F4A7C15ULL) >> m_nShift);
    while (m_slots[i].p && m_slots[i].p != p)
        i = (i + 1) & mask;
    return i;
}

DWORD PointerNumbers::Find(const void* p) const { return m_slots.empty() ? 0 : m_slots[SlotOf(p)].n; }

void PointerNumbers::Add(const void* p, DWORD n)
{
    // At most half full, so a probe meets an empty slot soon.
    if (2 * (m_nCount + 1) > m_slots.size())
        Grow();
    m_slots[SlotOf(p)] = Slot { p, n };
    ++m_nCount;
}

void PointerNumbers::Grow()
{
    std::vector<Slot> old(m_slots.empty() ? 64 : 2 * m_slots.size());
    old.swap(m_slots);
    m_nShift = 64;
    for (size_t n = m_slots.size(); n > 1; n /= 2)
        --m_nShift;
    for (const Slot& slot : old) {
        if (slot.p)
            m_slots[SlotOf(slot.p)] = slot;
    }
}
