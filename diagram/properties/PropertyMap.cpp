/*
 * Keeps a class's property descriptors and their accessors by id, for lookup by position, id or
 * name. Pointers handed out are borrowed from the entries.
 */
#include "diagram/properties/PropertyMap.h"

IProperty* PropertyMap::GetAt(int index) const
{
    if (m_entries.empty() || index >= GetCount())
        return nullptr;
    auto it = m_entries.begin();
    if (index > 0)
        std::advance(it, index);
    return it->second.pProp;
}

IProperty* PropertyMap::Find(int id) const
{
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : static_cast<IProperty*>(it->second.pProp);
}

const CPropertyAccessorBase* PropertyMap::FindAccessor(int id) const
{
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.pAccessor.get();
}

IProperty* PropertyMap::FindByName(LPCOLESTR name) const
{
    if (!name)
        return nullptr;
    for (const auto& [id, entry] : m_entries) {
        BSTR entryName = entry.pProp->GetName();
        static const OLECHAR empty[1] = { 0 };
        const OLECHAR* a = entryName ? entryName : empty;
        const OLECHAR* b = name;
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        // Equal only if both strings ended together: "Line" against "LineWidth" stops at the
        // terminator and 'W'.
        bool equal = *a == *b;
        // GetName returned a new copy, so it is freed before either way out.
        SysFreeString(entryName);
        if (equal)
            return entry.pProp;
    }
    return nullptr;
}

BOOL PropertyMap::AddProperty(IProperty* pProp, std::shared_ptr<const CPropertyAccessorBase> pAccessor)
{
    if (!pProp)
        return FALSE;
    // An id already present has its descriptor and accessor replaced.
    Entry& entry = m_entries[pProp->GetId()];
    entry.pProp = pProp;
    entry.pAccessor = std::move(pAccessor);
    return TRUE;
}

BOOL PropertyMap::Merge(const PropertyMap& other)
{
    for (const auto& [id, entry] : other.m_entries) {
        if (!Insert(entry.pProp)) {
            // One refused entry empties the whole map, including what it held before the merge.
            RemoveAll();
            return FALSE;
        }
    }
    return TRUE;
}
