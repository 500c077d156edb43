#pragma once
// The common shape of the composite property objects (line, fill, font, edit, orientation, line
// orientation): a property object that is also the property container of its sub-properties 1..n.
// Both faces count on the property object's one reference count. A composite is read and written
// only through its container, so every typed value slot of the property object raises.
//
// Typed container access by sub-id: the derived class says which members fit which typed access
// (GetSubKind); a sub-id outside 1..n answers FALSE, a typed access that does not fit raises
// CODPropertyConversionException.
//
// A derived class can describe its sub-properties in one table (a static SubProperties() answering
// a span of SubProperty rows): the registration, the typed access and the copying, comparing and
// hashing of the members then come from the table. Typed writes store a value as it is, without the
// setters' range tests, unless the row names a setter for them; the class's OnSubValueSet runs after
// each one (to drop a cached pen or brush).
#include "diagram/properties/CODProperty.h"
#include "diagram/properties/CPropertyContainer.h"
#include <span>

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

    // The member that holds a sub-property, and the typed access it takes (SubUntyped for an int
    // reached only through the variant path).
    struct SubMember {
        SubMember(int T::*p, int kind = SubInt) : nKind(kind), pInt(p) { }
        SubMember(DWORD T::*p) : nKind(SubDWord), pDWord(p) { }
        SubMember(CString T::*p) : nKind(SubString), pString(p) { }
        int nKind;
        int T::*pInt = nullptr;
        DWORD T::*pDWord = nullptr;
        CString T::*pString = nullptr;
    };
    // One row of a class's table: the sub-id, the string-table ids of its name and description, how
    // the property sheets and variants reach it, its member, the AssignFrom mask bits that copy it,
    // and the setter that typed int writes go through, when they must not store the value as it is.
    struct SubProperty {
        int nSubId;
        UINT nNameId, nDescriptionId;
        Accessor accessor;
        VARTYPE vt;
        DWORD dwFlags;
        SubMember member;
        DWORD dwMask;
        void (T::*pTypedSetter)(int) = nullptr;
    };

    explicit CODCompositeProperty(int nId)
        : CODProperty(nId)
    {
        SetSubCount(T::kSubCount);
        RegisterSubProperties();
    }
    CODCompositeProperty(const CODCompositeProperty& other) : CODProperty(other), Container()
    {
        RegisterSubProperties();
    }
    CODCompositeProperty& operator=(const CODCompositeProperty& other)
    {
        CODProperty::operator=(other);
        return *this;
    }

    // The derived class's hooks; called only for the sub-ids its GetSubKind gives that kind. A class
    // with a table gets them from it.
    int GetSubKind(int nSubId) const
    {
        const SubProperty* pRow = FindSub(nSubId);
        return pRow ? pRow->member.nKind : SubNone;
    }
    int GetSubInt(int nSubId) const { return Self().*FindSub(nSubId)->member.pInt; }
    void SetSubInt(int nSubId, int nValue)
    {
        const SubProperty& row = *FindSub(nSubId);
        if (row.pTypedSetter)
            (Self().*row.pTypedSetter)(nValue);
        else
            Self().*row.member.pInt = nValue;
        Self().OnSubValueSet();
    }
    DWORD GetSubDWord(int nSubId) const { return Self().*FindSub(nSubId)->member.pDWord; }
    void SetSubDWord(int nSubId, DWORD dwValue)
    {
        Self().*FindSub(nSubId)->member.pDWord = dwValue;
        Self().OnSubValueSet();
    }
    CString GetSubString(int nSubId) const { return Self().*FindSub(nSubId)->member.pString; }
    // A null text stores an empty one.
    void SetSubString(int nSubId, LPCTSTR lpszValue)
    {
        Self().*FindSub(nSubId)->member.pString = lpszValue ? lpszValue : "";
        Self().OnSubValueSet();
    }
    void OnSubValueSet() { }

    // The members of the rows whose mask bits are in dwMask, copied from another object.
    void AssignSubValues(const T& other, DWORD dwMask)
    {
        for (const SubProperty& row : T::SubProperties()) {
            if (row.dwMask & dwMask)
                CopyMember(row.member, other);
        }
    }
    bool SubValuesEqual(const T& other) const
    {
        for (const SubProperty& row : T::SubProperties()) {
            const SubMember& m = row.member;
            if (m.pInt ? Self().*m.pInt != other.*m.pInt
                       : m.pDWord ? Self().*m.pDWord != other.*m.pDWord : Self().*m.pString != other.*m.pString)
                return false;
        }
        return true;
    }
    size_t HashSubValues(size_t hash) const
    {
        for (const SubProperty& row : T::SubProperties()) {
            const SubMember& m = row.member;
            hash = CombineHash(hash,
                m.pInt ? std::hash<int>()(Self().*m.pInt)
                       : m.pDWord ? std::hash<int>()(int(Self().*m.pDWord)) : std::hash<CString>()(Self().*m.pString));
        }
        return hash;
    }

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
    // Asked only once T is complete.
    static constexpr bool HasTable() { return requires { T::SubProperties(); }; }

    T& Self() { return static_cast<T&>(*this); }
    const T& Self() const { return static_cast<const T&>(*this); }

    static const SubProperty* FindSub(int nSubId)
    {
        if constexpr (HasTable()) {
            for (const SubProperty& row : T::SubProperties())
                if (row.nSubId == nSubId)
                    return &row;
        }
        return nullptr;
    }

    void CopyMember(const SubMember& m, const T& other)
    {
        if (m.pInt)
            Self().*m.pInt = other.*m.pInt;
        else if (m.pDWord)
            Self().*m.pDWord = other.*m.pDWord;
        else
            Self().*m.pString = other.*m.pString;
    }

    // Registers the table's rows once per run (a class without a table registers its own).
    void RegisterSubProperties()
    {
        if constexpr (HasTable()) {
            static bool s_bRegistered = false;
            RegisterOnce(s_bRegistered, [this] {
                for (const SubProperty& row : T::SubProperties()) {
                    if (!this->RegisterProperty(row.nSubId, row.nNameId, row.nDescriptionId,
                            std::make_shared<Accessor>(row.accessor), row.vt, row.dwFlags))
                        return false;
                }
                return true;
            });
        }
    }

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
