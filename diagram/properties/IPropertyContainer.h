#pragma once
// An object that shows numbered properties: their descriptors, and their values as variants, as
// text and as typed values. Descriptor pointers are borrowed (no reference is added); the class's
// property map keeps them alive.
#include "diagram/properties/IProperty.h"
#include "platform/base/CString.h"

class PropertyMap;

// {D671E94B-12DC-4369-926D-6502DD26D230}
DEFINE_GUID(IID_IPropertyContainer, 0xD671E94B, 0x12DC, 0x4369, 0x92, 0x6D, 0x65, 0x02, 0xDD, 0x26, 0xD2, 0x30);
// {F2610FA0-295C-11D2-B329-006008AFE059}
DEFINE_GUID(IID_IODPropertyContainer, 0xF2610FA0, 0x295C, 0x11D2, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IPropertyContainer : public IQueryGuid, public IRefCount {
public:
    virtual int GetPropertyCount() = 0;
    // In ascending id order; null at or above the count; a negative index gives the first entry.
    virtual IProperty* GetPropertyInfoAt(int index) = 0;
    virtual IProperty* GetPropertyInfo(int id) = 0;
    // Exact, case-sensitive comparison; null for a null name.
    virtual IProperty* FindPropertyInfo(LPCOLESTR name) = 0;
    // pValue must be empty (VT_EMPTY); the caller clears it.
    virtual BOOL GetValue(int id, VARIANT* pValue) = 0;
    // The nested container of a composite property, borrowed.
    virtual BOOL GetPropertyContainer(int id, IPropertyContainer** ppContainer) = 0;
    // TRUE only when a text was produced; *pText is then a new BSTR the caller frees.
    virtual BOOL GetValueText(int id, BSTR* pText) = 0;
    virtual BOOL SetValue(int id, const VARIANT& value) = 0;
    // TRUE only when the text was converted and stored.
    virtual BOOL SetValueText(int id, LPCOLESTR text) = 0;
    virtual BOOL GetDWordValue(int id, DWORD& value) = 0;
    virtual BOOL GetLongValue(int id, LONG& value) = 0;
    virtual BOOL GetIntValue(int id, int& value) = 0;
    virtual BOOL GetStringValue(int id, CString& value) = 0;
    virtual BOOL SetDWordValue(int id, DWORD value) = 0;
    virtual BOOL SetLongValue(int id, LONG value) = 0;
    virtual BOOL SetIntValue(int id, int value) = 0;
    virtual BOOL SetStringValue(int id, LPCTSTR value) = 0;
    // The owning class's map.
    virtual PropertyMap& GetPropertyMap() = 0;
};

class IODPropertyContainer : public IPropertyContainer { };
