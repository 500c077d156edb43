#pragma once
// An ordered list of allowed values, each with the text shown for it.
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/IRefCount.h"
#include "platform/base/Variant.h"

// {D5177CF6-9486-44CE-8A12-E1CA77A057B3}
DEFINE_GUID(IID_IEnumeration, 0xD5177CF6, 0x9486, 0x44CE, 0x8A, 0x12, 0xE1, 0xCA, 0x77, 0xA0, 0x57, 0xB3);

class IEnumeration : public IQueryGuid, public IRefCount {
public:
    virtual int GetCount() const = 0;
    // An index outside 0..count-1 leaves the output untouched and answers FALSE.
    virtual BOOL GetValue(int index, VARIANT* pValue) const = 0;
    virtual BOOL SetValue(int index, const VARIANT& value) = 0;
    // A new copy (free it with SysFreeString); null for an entry without text.
    virtual BOOL GetText(int index, BSTR* pText) const = 0;
    virtual BOOL SetText(int index, LPCOLESTR text) = 0;
    // Appends copies of both.
    virtual void Add(const VARIANT& value, LPCOLESTR text) = 0;
};
