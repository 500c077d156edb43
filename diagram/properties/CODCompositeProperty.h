#pragma once
// The common shape of the composite property objects (line, fill, font, edit, orientation, line
// orientation): a property object that is also the property container of its sub-properties 1..n.
// Both faces count on the property object's one reference count. A composite is read and written
// only through its container, so every typed value slot of the property object raises.
//
// Typed container access by sub-id: the derived class says which members fit which typed access
// (GetSubKind); a sub-id outside 1..n answers FALSE, a typed access that does not fit raises
// CODPropertyConversionException.
#include "diagram/properties/CODProperty.h"
#include "diagram/properties/CPropertyContainer.h"

template <class T, class Accessor>
class CODCompositeProperty : public CODProperty,
                             public foundation::CPropertyContainer<IODPropertyContainer, Accessor> {
    typedef foundation::CPropertyContainer<IODPropertyContainer, Accessor> Container;

public:
    ULONG AddRef() override { return CODProperty::AddRef(); }
    ULONG Release() override { return CODProperty::Release(); }

    BOOL QueryGuid(REFGUID guid, void** ppvObj) override
    {
        if (guid == IID_IODPropertyContainer || guid == IID_IPropertyContainer) {
            *ppvObj = static_cast<IODPropertyContainer*>(this);
            return TRUE;
        }
        return CODProperty::QueryGuid(guid, ppvObj);
    }

    // Both faces' value operations are reachable on the object.
    using CODProperty::GetDWordValue;
    using CODProperty::GetIntValue;
    using CODProperty::GetLongValue;
    using CODProperty::GetStringValue;
    using CODProperty::GetValue;
    using CODProperty::SetDWordValue;
    using CODProperty::SetIntValue;
    using CODProperty::SetLongValue;
    using CODProperty::SetStringValue;
    using CODProperty::SetValue;
    using Container::GetValue;
    using Container::SetValue;

    BOOL HasId(int nId) const override { return nId >= GetId() && nId <= GetId() + T::kSubCount; }

    PropertyMap& GetPropertyMap() override { return T::GetClassPropertyMap(); }

    BOOL GetDWordValue(int id, DWORD& value) override
    {
        if (!CheckKind(id, SubDWord))
            return FALSE;
        value = static_cast<const T*>(this)->GetSubDWord(id);
        return TRUE;
    }
    BOOL GetLongValue(int id, LONG&) override { return CheckKind(id, SubNoTypedLong); }
    BOOL GetIntValue(int id, int& value) override
    {
        if (!CheckKind(id, SubInt))
            return FALSE;
        value = static_cast<const T*>(this)->GetSubInt(id);
        return TRUE;
    }
    BOOL GetStringValue(int id, CString& value) override
    {
        if (!CheckKind(id, SubString))
            return FALSE;
        value = static_cast<const T*>(this)->GetSubString(id);
        return TRUE;
    }
    BOOL SetDWordValue(int id, DWORD value) override
    {
        if (!CheckKind(id, SubDWord))
            return FALSE;
        static_cast<T*>(this)->SetSubDWord(id, value);
        return TRUE;
    }
    BOOL SetLongValue(int id, LONG) override { return CheckKind(id, SubNoTypedLong); }
    BOOL SetIntValue(int id, int value) override
    {
        if (!CheckKind(id, SubInt))
            return FALSE;
        static_cast<T*>(this)->SetSubInt(id, value);
        return TRUE;
    }
    BOOL SetStringValue(int id, LPCTSTR value) override
    {
        if (!CheckKind(id, SubString))
            return FALSE;
        static_cast<T*>(this)->SetSubString(id, value);
        return TRUE;
    }

protected:
    // What typed access a sub-id takes.
    enum SubKind {
        SubNone, // no such sub-id
        SubInt,
        SubDWord,
        SubString,
        SubUntyped, // reached only through the variant path
        SubNoTypedLong = -1 // never answered by any sub-property: no typed long access exists
    };

    explicit CODCompositeProperty(int nId) : CODProperty(nId) { }
    CODCompositeProperty(const CODCompositeProperty& other) : CODProperty(other), Container() { }
    CODCompositeProperty& operator=(const CODCompositeProperty& other)
    {
        CODProperty::operator=(other);
        return *this;
    }

    // The derived class's hooks; called only for the sub-ids its GetSubKind gives that kind.
    int GetSubInt(int) const { return 0; }
    void SetSubInt(int, int) { }
    DWORD GetSubDWord(int) const { return 0; }
    void SetSubDWord(int, DWORD) { }
    CString GetSubString(int) const { return CString(); }
    void SetSubString(int, LPCTSTR) { }

    // Runs a class's registration once per run: on failure the map is emptied and the next
    // object tries again.
    template <class Register>
    static void RegisterOnce(bool& bRegistered, Register registerAll)
    {
        if (bRegistered)
            return;
        PropertyMap& map = T::GetClassPropertyMap();
        if (registerAll())
            bRegistered = true;
        else
            map.RemoveAll();
    }

private:
    BOOL CheckKind(int id, int kind) const
    {
        int actual = static_cast<const T*>(this)->GetSubKind(id);
        if (actual == SubNone)
            return FALSE;
        if (actual != kind)
            ODThrowPropertyConversionException();
        return TRUE;
    }
};
