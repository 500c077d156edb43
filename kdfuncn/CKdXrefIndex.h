#pragma once
#include "kdfuncn/CKdLargeAllocator.h"

#include <string_view>

// Record references (without their '@' signs) to record indexes, for resolving the pointers between
// individuals and families. The first record of a reference wins. A hash table with open addressing:
// a lookup costs a hash and about one comparison, where a sorted list took twenty.
class CKdXrefIndex {
public:
    // Room for about this many references, so that the table does not grow step by step.
    void Reserve(size_t count);
    // Ignored when the reference is known already. The text must outlive the index.
    void Add(std::string_view xref, int index);
    // The index of the record, or -1.
    int Find(std::string_view xref) const;

private:
    struct Slot {
        std::string_view xref;
        int index = -1;           // -1: free
    };
    size_t SlotOf(std::string_view xref) const;
    void Rehash(size_t slots);

    CKdLargeVector<Slot> m_slots;   // a power of two in size, never more than half full
    size_t m_count = 0;
};
