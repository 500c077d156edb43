/*
 * Hands out one shared object for equal property values, found by hash and confirmed by IsEqual. A
 * stamp on the object lets later calls skip that search.
 */
#include "diagram/properties/CODPropertyCache.h"

CODPropertyCache* CODPropertyCache::s_pGlobal = nullptr;

CODPropertyCache::CODPropertyCache() : m_pPrevious(s_pGlobal) { s_pGlobal = this; }

CODPropertyCache::~CODPropertyCache()
{
    m_entries.clear();
    if (s_pGlobal == this)
        s_pGlobal = m_pPrevious;
}

void CODPropertyCache::RemoveAll()
{
    m_entries.clear();
    // Objects that components still hold keep the old stamp, so IsShared no longer accepts them.
    m_nStamp = NewStamp();
}

unsigned CODPropertyCache::NewStamp()
{
    static unsigned s_nLast = 0;
    // The first stamp is 1, as 0 marks an object no cache shares.
    return ++s_nLast;
}

SmartPtr<CODProperty> CODPropertyCache::GetSharedProperty(const CODProperty* pProp)
{
    if (!pProp)
        return nullptr;
    // Shared objects never change, so one of this cache's own is the answer for its values.
    if (IsShared(pProp))
        return const_cast<CODProperty*>(pProp);
    size_t key = pProp->GetHashKey();
    auto [first, last] = m_entries.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second->IsEqual(pProp))
            return it->second;
    }
    SmartPtr<CODProperty> pShared = pProp->Clone();
    pShared->m_nCacheStamp = m_nStamp;
    m_entries.emplace(key, pShared);
    return pShared;
}
