/*
 * Lets equal picture entries be held once, by a linear search through a list that drops its unused
 * entries after each addition or on request. A static pointer names the current cache and each
 * cache remembers the one it replaced, so nested caches must be destroyed in reverse order of
 * construction.
 */
#include "diagram/components/pictures/CODImageCache.h"
#include <memory>

CODImageCache* CODImageCache::s_pGlobal = nullptr;

CODImageCache::CODImageCache()
    : CList(10)
    , m_pPrevious(s_pGlobal)
{
    s_pGlobal = this;
}

CODImageCache::~CODImageCache()
{
    if (s_pGlobal == this)
        s_pGlobal = m_pPrevious;
}

void CODImageCache::CreateGlobal()
{
    // Destroyed at exit, releasing its entries; entries still held by components live on.
    static std::unique_ptr<CODImageCache> s_cache;
    if (!s_cache)
        s_cache = std::make_unique<CODImageCache>();
}

bool CODImageCache::Matches(const CODImageEntry& cached, const CODImageEntry& entry)
{
    // Id 0 and an empty name mean no source, so they never count as equal.
    bool sameSource = (cached.GetId() != 0 && cached.GetId() == entry.GetId())
        || (!cached.GetName().IsEmpty() && cached.GetName() == entry.GetName());
    return sameSource && cached.HasSamePicture(entry);
}

SmartPtr<CODImageEntry> CODImageCache::FindOrAdd(const SmartPtr<CODImageEntry>& pEntry)
{
    if (!pEntry)
        return pEntry;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const SmartPtr<CODImageEntry>& pCached = GetNext(pos);
        if (Matches(*pCached, *pEntry))
            return pCached;
    }
    AddTail(pEntry);
    // The new entry survives: the list, pHeld and the caller's pEntry make 3 references.
    Purge();
    return pEntry;
}

void CODImageCache::Purge()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves pos on before the removal, so the walk never stands on a removed node.
        POSITION here = pos;
        SmartPtr<CODImageEntry> pHeld = GetNext(pos);
        // The list's reference and pHeld's: nothing else uses the entry.
        if (pHeld->GetRefCount() <= 2)
            RemoveAt(here);
    }
}
