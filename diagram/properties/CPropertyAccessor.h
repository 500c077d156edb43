#pragma once
// The accessors that a property container's map keeps per id: how the value of that id is read and
// written in an object.
//
// CPropertyNoopAccessor reaches nothing (the owner overrides the value operations).
// CPropertyAccessor<T> and CODPropertyAccessor<T> reach the value through a getter and a setter
// member of T. The value kind of the members decides the variant type in which the value is
// exchanged:
//   int members            VT_I4 in both families
//   DWORD members (colours) VT_I4 with CPropertyAccessor, VT_UI4 with CODPropertyAccessor
//   CString members         VT_BSTR (CODPropertyAccessor only)
// SetValue stores a variant of that type, or of the type the descriptor was registered with (an
// edit flag registered as VT_BOOL takes VT_BOOL, a VT_INT sub-property takes VT_INT); a VT_BOOL
// is stored as 1 or 0. Any other variant is refused with FALSE and nothing is stored.
#include "diagram/properties/PropertyMap.h"
#include "platform/base/CString.h"
#include "platform/base/Variant.h"

class CPropertyNoopAccessor : public CPropertyAccessorBase { };

// Reads a 32-bit integer out of any integer or boolean variant, bit for bit; FALSE for others.
BOOL ODVariantToInt32(const VARIANT& value, LONG& result);

template <class T, bool bUnsignedColors>
class CPropertyAccessorT : public CPropertyAccessorBase {
public:
    typedef T ObjectType;
    typedef int (T::*IntGetter)() const;
    typedef void (T::*IntSetter)(int);
    typedef DWORD (T::*DWordGetter)() const;
    typedef void (T::*DWordSetter)(DWORD);
    typedef CString (T::*StringGetter)() const;
    typedef void (T::*StringSetter)(LPCTSTR);

    CPropertyAccessorT(IntGetter get, IntSetter set) : m_kind(Int), m_getInt(get), m_setInt(set) { }
    CPropertyAccessorT(DWordGetter get, DWordSetter set) : m_kind(DWord), m_getDWord(get), m_setDWord(set) { }
    CPropertyAccessorT(StringGetter get, StringSetter set) requires bUnsignedColors
        : m_kind(String)
        , m_getString(get)
        , m_setString(set)
    {
    }

    VARTYPE GetVarType() const
    {
        switch (m_kind) {
        case Int:
            return VT_I4;
        case DWord:
            return bUnsignedColors ? VT_UI4 : VT_I4;
        case String:
            return VT_BSTR;
        }
        return VT_EMPTY;
    }

    BOOL GetValue(const T& object, VARIANT* pValue) const
    {
        VariantClear(pValue);
        pValue->vt = GetVarType();
        switch (m_kind) {
        case Int:
            pValue->lVal = (object.*m_getInt)();
            break;
        case DWord:
            pValue->ulVal = (object.*m_getDWord)();
            break;
        case String:
            pValue->bstrVal = SysAllocStringFromUtf8((object.*m_getString)());
            break;
        }
        return TRUE;
    }

    BOOL SetValue(T& object, const VARIANT& value, VARTYPE vtRegistered) const
    {
        if (value.vt != GetVarType() && value.vt != vtRegistered)
            return FALSE;
        if (m_kind == String) {
            VARIANT text;
            VariantInit(&text);
            if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
                return FALSE;
            (object.*m_setString)(Utf8FromBstr(text.bstrVal));
            VariantClear(&text);
            return TRUE;
        }
        LONG number = 0;
        if (value.vt == VT_BOOL)
            number = value.boolVal != VARIANT_FALSE ? 1 : 0;
        else if (!ODVariantToInt32(value, number))
            return FALSE;
        if (m_kind == Int)
            (object.*m_setInt)(number);
        else
            (object.*m_setDWord)(DWORD(number));
        return TRUE;
    }

private:
    enum Kind { Int, DWord, String };
    Kind m_kind;
    IntGetter m_getInt = nullptr;
    IntSetter m_setInt = nullptr;
    DWordGetter m_getDWord = nullptr;
    DWordSetter m_setDWord = nullptr;
    StringGetter m_getString = nullptr;
    StringSetter m_setString = nullptr;
};

template <class T>
using CPropertyAccessor = CPropertyAccessorT<T, false>;
template <class T>
using CODPropertyAccessor = CPropertyAccessorT<T, true>;
