/*
 * Collects the references of one kind of record and tells which record first has a given one. Add
 * checks of each reference whether it still fits the pattern of shared letters and a number. The
 * first Find then builds a table by number or, when the pattern fails or the numbers are too
 * sparse, a hash table searched from slot to slot. Both tables keep the earlier record when a
 * reference occurs twice.
 */
#include "kdfuncn/CKdXrefIndex.h"

#include "kdfuncn/GedcomText.h"

#include <algorithm>

void CKdXrefIndex::Reserve(size_t count)
{
    m_xrefs.reserve(count);
    m_numbers.reserve(count);
}

bool CKdXrefIndex::Split(std::string_view xref, std::string_view& letters, std::string_view& digits)
{
    size_t i = 0;
    while (i < xref.size() && !(xref[i] >= '0' && xref[i] <= '9'))
        ++i;
    letters = xref.substr(0, i);
    digits = xref.substr(i);
    // Nine digits reach at most 999999999, so the numbers built from them fit in 32 bits.
    if (digits.empty() || digits.size() > 9)
        return false;
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CKdXrefIndex::Add(std::string_view xref)
{
    m_xrefs.push_back(xref);
    if (!m_numbered)
        return;
    // An empty reference still takes a place, since BuildNumbered reads the position in m_numbers
    // as the record's number.
    if (xref.empty()) {
        m_numbers.push_back(kNoNumber);
        return;
    }
    std::string_view letters, digits;
    // The width stays 0 until a first numbered reference has set the letters, so only later ones
    // are compared with them.
    if (!Split(xref, letters, digits) || (m_maxWidth > 0 && letters != m_letters)) {
        m_numbered = false;
        return;
    }
    m_letters = letters;
    m_minWidth = std::min(m_minWidth, digits.size());
    m_maxWidth = std::max(m_maxWidth, digits.size());
    m_leadingZeros = m_leadingZeros || (digits.size() > 1 && digits[0] == '0');
    uint32_t number = 0;
    for (const char c : digits)
        number = number * 10 + static_cast<uint32_t>(c - '0');
    m_largest = std::max(m_largest, number);
    m_numbers.push_back(number);
}

uint32_t CKdXrefIndex::NumberOf(std::string_view xref) const
{
    // Each number has one way of being written, so a reference that finds a record by its number is
    // that record's reference.
    std::string_view letters, digits;
    if (!Split(xref, letters, digits) || letters != m_letters)
        return kNoNumber;
    // Where all are padded to four digits, I0045 passes and I45 does not; without padding, I45
    // passes and I045 does not.
    if (m_leadingZeros ? digits.size() != m_maxWidth : digits.size() > 1 && digits[0] == '0')
        return kNoNumber;
    uint32_t number = 0;
    for (const char c : digits)
        number = number * 10 + static_cast<uint32_t>(c - '0');
    return number;
}

// With 100 records the largest number allowed is 1424; one record numbered 5000 sends the whole
// index to the hash table.
bool CKdXrefIndex::BuildNumbered()
{
    // Padded numbers must all be as wide; numbers far above the count would make a sparse table.
    if (!m_numbered || (m_leadingZeros && m_minWidth != m_maxWidth) || m_largest > 4 * m_xrefs.size() + 1024)
        return false;
    m_byNumber.assign(size_t(m_largest) + 1, -1);
    for (size_t record = 0; record < m_numbers.size(); ++record)
        if (m_numbers[record] != kNoNumber && m_byNumber[m_numbers[record]] < 0)
            m_byNumber[m_numbers[record]] = static_cast<int>(record);
    return true;
}

uint64_t CKdXrefIndex::Key(std::string_view xref)
{
    // The text holds no zero bytes, so a reference of at most eight bytes is its key alone.
    uint64_t key = 0;
    for (size_t i = 0; i < xref.size() && i < sizeof key; ++i)
        key |= uint64_t(static_cast<unsigned char>(xref[i])) << (8 * i);
    return key;
}

size_t CKdXrefIndex::SlotOf(std::string_view xref, uint64_t key, uint32_t hash) const
{
    const size_t size = m_slots.size();
    // Scales the hash to the table size without a division: with 22 slots, hash 0x80000000 starts
    // at slot 11.
    size_t slot = static_cast<size_t>((uint64_t(hash) * size) >> 32);
    // Ends because BuildHashed makes more slots than records, so a free one is always met.
    while (true) {
        const Slot& s = m_slots[slot];
        if (s.record == 0)
            return slot;
        if (s.hash == hash && s.key == key && (xref.size() <= sizeof key || m_xrefs[s.record - 1] == xref))
            return slot;
        slot = slot + 1 == size ? 0 : slot + 1;
    }
}

void CKdXrefIndex::BuildHashed()
{
    // BuildNumbered can refuse while this flag is still true, and Find chooses its table by it.
    m_numbered = false;
    m_slots.assign(m_xrefs.size() + m_xrefs.size() / 2 + 16, Slot());
    for (size_t record = 0; record < m_xrefs.size(); ++record) {
        const std::string_view xref = m_xrefs[record];
        if (xref.empty())
            continue;
        const uint64_t key = Key(xref);
        const uint32_t hash = HashText(xref);
        Slot& slot = m_slots[SlotOf(xref, key, hash)];
        if (slot.record == 0)
            slot = { key, static_cast<uint32_t>(record + 1), hash };
    }
}

int CKdXrefIndex::Find(std::string_view xref)
{
    if (!m_built) {
        m_built = true;
        if (!BuildNumbered())
            BuildHashed();
        m_numbers = {};
    }
    if (xref.empty())
        return -1;
    if (m_numbered) {
        const uint32_t number = NumberOf(xref);
        return number < m_byNumber.size() ? m_byNumber[number] : -1;
    }
    // A free slot holds 0, so an unknown reference comes out as -1.
    return static_cast<int>(m_slots[SlotOf(xref, Key(xref), HashText(xref))].record) - 1;
}
