#include "kdfuncn/CKdXrefIndex.h"

#include <functional>
#include <utility>

size_t CKdXrefIndex::SlotOf(std::string_view xref) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = std::hash<std::string_view>()(xref) & mask;
    while (m_slots[slot].index >= 0 && m_slots[slot].xref != xref)
        slot = (slot + 1) & mask;
    return slot;
}

void CKdXrefIndex::Reserve(size_t count)
{
    size_t slots = 16;
    while (slots < count * 2)
        slots *= 2;
    if (slots > m_slots.size())
        Rehash(slots);
}

void CKdXrefIndex::Rehash(size_t slots)
{
    CKdLargeVector<Slot> old(slots);
    old.swap(m_slots);
    for (const Slot& entry : old)
        if (entry.index >= 0)
            m_slots[SlotOf(entry.xref)] = entry;
}

void CKdXrefIndex::Add(std::string_view xref, int index)
{
    if ((m_count + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    Slot& slot = m_slots[SlotOf(xref)];
    if (slot.index >= 0)
        return;
    slot = { xref, index };
    ++m_count;
}

int CKdXrefIndex::Find(std::string_view xref) const
{
    if (m_slots.empty())
        return -1;
    return m_slots[SlotOf(xref)].index;
}
