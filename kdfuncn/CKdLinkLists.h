#pragma once
#include "kdfuncn/CKdLargeAllocator.h"

// Many short lists of numbers in one pool: the children of each family, the parent and spouse
// families of each individual. A list is known by the number of its first entry (-1: empty) and keeps
// its entries in the order they were added; a list per record costs one int, not a vector.
class CKdLinkLists {
public:
    static constexpr int kEmpty = -1;

    void Reserve(size_t entries) { m_entries.reserve(entries); }
    // Appends value to the list that starts at head unless same(value, entry) holds for an entry in it.
    template <class Same> void AddUnique(int& head, int value, Same same)
    {
        int* link = &head;
        while (*link != kEmpty) {
            if (same(value, m_entries[*link].value))
                return;
            link = &m_entries[*link].next;
        }
        *link = static_cast<int>(m_entries.size());
        m_entries.push_back({ value, kEmpty });
    }
    void AddUnique(int& head, int value)
    {
        AddUnique(head, value, [](int a, int b) { return a == b; });
    }

    // Walks a list: for (int at = head; at != kEmpty; at = lists.Next(at)) lists.Value(at).
    int Value(int at) const { return m_entries[at].value; }
    int Next(int at) const { return m_entries[at].next; }

private:
    struct Entry {
        int value;
        int next;
    };
    CKdLargeVector<Entry> m_entries;
};
