#pragma once
// A class's property descriptors by id, each with the accessor that reaches the value for that id in
// an object of the class. One map per class, made on the class's first use; entries in ascending id
// order.
#include "diagram/properties/IProperty.h"
#include "diagram/base/SmartPtr.h"
#include <map>
#include <memory>

// The base of the accessor records that the property containers keep in their maps. An accessor
// is immutable once registered, so entries share it.
class CPropertyAccessorBase {
public:
    virtual ~CPropertyAccessorBase() = default;
};

class PropertyMap {
public:
    PropertyMap() = default;
    PropertyMap(const PropertyMap&) = delete;
    PropertyMap& operator=(const PropertyMap&) = delete;

    int GetCount() const { return int(m_entries.size()); }
    BOOL IsEmpty() const { return m_entries.empty(); }
    // Null at or above the count; a negative index gives the first entry (null in an empty map).
    IProperty* GetAt(int index) const;
    IProperty* Find(int id) const;
    const CPropertyAccessorBase* FindAccessor(int id) const;
    // The first descriptor in ascending id order whose name is exactly the given one; null for null.
    IProperty* FindByName(LPCOLESTR name) const;

    // Stores the descriptor (one more reference) with the accessor under the descriptor's id,
    // replacing an entry with that id. FALSE for a null descriptor.
    BOOL AddProperty(IProperty* pProp, std::shared_ptr<const CPropertyAccessorBase> pAccessor);
    BOOL Insert(IProperty* pProp) { return AddProperty(pProp, nullptr); }
    // Inserts every descriptor of the other map (without its accessors); on a failure the whole
    // map is emptied and FALSE returned.
    BOOL Merge(const PropertyMap& other);
    // Releases every descriptor.
    void RemoveAll() { m_entries.clear(); }

private:
    struct Entry {
        SmartPtr<IProperty> pProp;
        std::shared_ptr<const CPropertyAccessorBase> pAccessor;
    };
    std::map<int, Entry> m_entries;
};
