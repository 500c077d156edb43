#pragma once
// Adds components to a list, each once, in the order they come. A whole chart's selection holds tens of
// thousands: the set answers whether one is listed, where searching the list would cost the square of
// their number.
#include "diagram/base/CODComponentSet.h"

#include <unordered_set>

class CODListedOnce {
public:
    // What the list holds already counts as listed.
    explicit CODListedOnce(CODComponentSet& list)
        : m_list(list)
        , m_listed(list.GetData(), list.GetData() + list.GetCount())
    {
    }
    CODListedOnce(const CODListedOnce&) = delete;
    CODListedOnce& operator=(const CODListedOnce&) = delete;

    void Add(CODComponent* pComp)
    {
        if (pComp && m_listed.insert(pComp).second)
            m_list.Add(pComp);
    }

private:
    CODComponentSet& m_list;
    std::unordered_set<CODComponent*> m_listed;
};
