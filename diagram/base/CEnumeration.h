#pragma once
// Allowed values of a choice property: (value, text) pairs in order, with their own reference count.
#include "diagram/base/CRefCountImpl.h"
#include "diagram/base/IEnumeration.h"
#include <vector>

namespace foundation {

class CEnumeration : public CRefCountImpl<IEnumeration> {
public:
    CEnumeration() = default;
    CEnumeration(const CEnumeration&) = delete;
    CEnumeration& operator=(const CEnumeration&) = delete;
    ~CEnumeration() override;

    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    int GetCount() const override { return int(m_entries.size()); }
    BOOL GetValue(int index, VARIANT* pValue) const override;
    BOOL SetValue(int index, const VARIANT& value) override;
    BOOL GetText(int index, BSTR* pText) const override;
    BOOL SetText(int index, LPCOLESTR text) override;
    void Add(const VARIANT& value, LPCOLESTR text) override;

private:
    struct Entry {
        VARIANT value;
        BSTR text; // null for an entry without text
    };
    BOOL IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Entry> m_entries;
};

// True (VT_BOOL -1, "True") and false (VT_BOOL 0, "False"), in this order: the choices of every
// BOOL property.
class CBoolEnumeration : public CEnumeration {
public:
    CBoolEnumeration();
};

} // namespace foundation
