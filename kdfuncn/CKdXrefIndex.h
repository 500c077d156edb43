#pragma once
#include "kdfuncn/CKdLargeAllocator.h"

#include <cstdint>
#include <string_view>

// The record references (without their '@' signs) of one kind of record, in file order, and the way
// from a reference to the first record that has it, for resolving the pointers between records. The
// way is made once, at the first lookup, for the records added by then.
//
// Most files name their records with the same letters and a number (I1, I2... or I0001, I0002...):
// then a reference finds its record through a table by number, and the pointers, which mostly come in
// the order of the records they name, read that table in order too. Other files get a hash table
// whose slots hold the first eight bytes of their reference, so that a lookup of a short reference
// reads no file text, which lies anywhere in memory.
class CKdXrefIndex {
public:
    // Room for about this many records.
    void Reserve(size_t count);
    // Appends the next record's reference (may be empty); the text must outlive the index.
    void Add(std::string_view xref);
    // The number of the first record with this reference, or -1. Add no record after the first call.
    int Find(std::string_view xref);
    std::string_view Xref(int record) const { return m_xrefs[record]; }

private:
    struct Slot {
        uint64_t key = 0; // the first eight bytes of the reference, zeros after a shorter one
        uint32_t record = 0; // the record's number + 1; 0: free
        uint32_t hash = 0;
    };
    static constexpr uint32_t kNoNumber = UINT32_MAX;

    // The letters and the number of a reference like I45; false when it is not letters then 1 to 9 digits.
    static bool Split(std::string_view xref, std::string_view& letters, std::string_view& digits);
    // The number of a reference written the way all the records write theirs, else kNoNumber.
    uint32_t NumberOf(std::string_view xref) const;
    bool BuildNumbered();
    static uint64_t Key(std::string_view xref);
    // The slot that holds the reference, or the free slot where it belongs.
    size_t SlotOf(std::string_view xref, uint64_t key, uint32_t hash) const;
    void BuildHashed();

    CKdLargeVector<std::string_view> m_xrefs;
    bool m_built = false;
    // Numbered references: the same letters for all; digits without leading zeros, or all as wide.
    bool m_numbered = true;
    std::string_view m_letters;
    size_t m_minWidth = SIZE_MAX, m_maxWidth = 0;
    bool m_leadingZeros = false;
    uint32_t m_largest = 0;
    CKdLargeVector<uint32_t> m_numbers; // by record, while they are added
    CKdLargeVector<int> m_byNumber; // record by number, -1 for none
    CKdLargeVector<Slot> m_slots; // about a third free
};
