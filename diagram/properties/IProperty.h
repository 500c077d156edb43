#pragma once
// The descriptor of one property as a property sheet sees it: id, value type, display kind, name,
// description and, for a choice, the allowed values.
#include "diagram/base/IEnumeration.h"
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/IRefCount.h"
#include "platform/base/Variant.h"

// {B1AFA482-093B-4532-93E5-9A64EE00D9EA}
DEFINE_GUID(IID_IProperty, 0xB1AFA482, 0x093B, 0x4532, 0x93, 0xE5, 0x9A, 0x64, 0xEE, 0x00, 0xD9, 0xEA);

// Display kinds (IProperty::GetFlags).
enum {
    OD_PROPFLAG_VALUE = 1, // a plain value, shown and edited as text
    OD_PROPFLAG_COLOR = 2, // a COLORREF
    OD_PROPFLAG_CHOICE = 8, // one of the values of the enumeration
    OD_PROPFLAG_COMPOSITE = 16, // a group of sub-properties; value type VT_EMPTY
};

class IProperty : public IQueryGuid, public IRefCount {
public:
    virtual int GetId() const = 0;
    virtual VARTYPE GetType() const = 0;
    virtual DWORD GetFlags() const = 0;
    // New copies: the caller frees them with SysFreeString.
    virtual BSTR GetName() const = 0;
    virtual BSTR GetDescription() const = 0;
    virtual int GetTag() const = 0;
    // The allowed values with one more reference for the caller, or null.
    virtual IEnumeration* GetEnumeration() const = 0;
    virtual void SetType(VARTYPE vt) = 0;
};
