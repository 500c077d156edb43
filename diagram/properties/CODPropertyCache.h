#pragma once
// The one global cache through which equal property objects are shared between components. The
// program makes it at start-up (the constructor makes it the global cache) and destroys it at exit.
// A cache made while another is global stands in for it until it is destroyed (tests use this).
//
// Lookups go through a hash of the class, the id and the values (CODProperty::GetHashKey), and
// only the objects of one hash are compared with IsEqual, so a chart of thousands of components
// shares its properties without a scan of the whole cache. Entries stay until the cache is
// destroyed or drained at the program's end (ODRegisterDiagramClasses arranges that).
#include "diagram/properties/CODProperty.h"
#include "diagram/base/SmartPtr.h"
#include <unordered_map>

class CODPropertyCache {
public:
    CODPropertyCache();
    CODPropertyCache(const CODPropertyCache&) = delete;
    CODPropertyCache& operator=(const CODPropertyCache&) = delete;
    // Releases every entry (each once); objects that only the cache held are deleted.
    ~CODPropertyCache();

    // The global cache, or null before it is made and after it is destroyed.
    static CODPropertyCache* GetGlobal() { return s_pGlobal; }

    // The shared object equal to the given one: a cached one, or else a clone of it, which is
    // cached. The given object itself is never stored, unless it is this cache's own already. Null
    // for null.
    SmartPtr<CODProperty> GetSharedProperty(const CODProperty* pProp);
    // TRUE for an object this cache shares (and so answers for its values) until it lets go of its
    // entries: a holder can keep such an object without a lookup.
    bool IsShared(const CODProperty* pProp) const { return pProp && pProp->m_nCacheStamp == m_nStamp; }

    int GetCount() const { return int(m_entries.size()); }
    // Releases every entry now; components keep the objects they hold. The program's end calls it
    // while the window system still exists, since cached pens, brushes and fonts need it.
    void RemoveAll();
    // Differs between caches and changes whenever the cache lets go of its entries: a holder of
    // objects it shared can tell whether they are still the ones the cache answers.
    unsigned GetStamp() const { return m_nStamp; }

private:
    static unsigned NewStamp();

    std::unordered_multimap<size_t, SmartPtr<CODProperty>> m_entries;
    // The cached objects themselves: a component sharing its properties mostly holds them already,
    // and those are known by their address without hashing their values.
    unsigned m_nStamp = NewStamp();
    CODPropertyCache* m_pPrevious;
    static CODPropertyCache* s_pGlobal;
};
