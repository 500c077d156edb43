#pragma once
// Numbers given to pointers, found by the pointer. An archive of a whole chart numbers about a million
// objects, and a table that allocates a node per entry spends more time there than in the writing:
// this one keeps its entries in one open-addressed array.
#include "platform/base/WinTypes.h"
#include <cstddef>
#include <vector>

class PointerNumbers {
public:
    // The number of p; 0 when it has none.
    DWORD Find(const void* p) const;
    // Gives p the number n (not 0); p has none yet.
    void Add(const void* p, DWORD n);

private:
    struct Slot {
        const void* p = nullptr;
        DWORD n = 0;
    };
    size_t SlotOf(const void* p) const;
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_nCount = 0;
    int m_nShift = 64; // 64 less the bits of a slot's index
};
