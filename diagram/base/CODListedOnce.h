#pragma once
// Adds components to a list, each once, in the order they come. A whole chart's selection holds tens of
// thousands: the set answers whether one is listed, where searching the list would cost the square of
// their number.
#include "diagram/base/CODComponentSet.h"
#include "platform/base/PointerMap.h"

class CODListedOnce {
public:
    // What the list holds already counts as listed.
    explicit CODListedOnce(CODComponentSet& list)
        : m_list(list)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            m_listed.Insert(list.GetAt(i), true);
    }
    CODListedOnce(const CODListedOnce&) = delete;
    CODListedOnce& operator=(const CODListedOnce&) = delete;

    void Add(CODComponent* pComp)
    {
        if (pComp && m_listed.Insert(pComp, true).second)
            m_list.Add(pComp);
    }

private:
    CODComponentSet& m_list;
    PointerMap<bool> m_listed;
};
