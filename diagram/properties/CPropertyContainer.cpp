/*
 * Turns property values into texts and back, choosing the route by the descriptor's display kind.
 * Reading handles plain values, colours and choices, while writing takes plain values alone. The
 * value given for reading belongs to the caller, who clears it afterwards; a choice lookup may
 * change its type on the way.
 */
#include "diagram/properties/CPropertyContainer.h"
#include "diagram/properties/ODPropertyStrings.h"
#include <cstdio>
#include <cstring>

BOOL ODVariantToInt32(const VARIANT& value, LONG& result)
{
    switch (value.vt) {
    case VT_I1:
        result = value.cVal;
        return TRUE;
    case VT_UI1:
        result = value.bVal;
        return TRUE;
    case VT_I2:
        result = value.iVal;
        return TRUE;
    case VT_UI2:
        result = value.uiVal;
        return TRUE;
    // These share the union's four bytes, so a VT_UI4 of 0xFFFFFFFF comes out as -1.
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        result = value.lVal;
        return TRUE;
    case VT_BOOL:
        result = value.boolVal;
        return TRUE;
    default:
        return FALSE;
    }
}

namespace {

// Two variants of the same type hold the same value.
bool SameValue(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return false;
    LONG x = 0;
    LONG y = 0;
    // Types already match here, so a VT_BOOL true (-1) cannot equal a VT_I4 of -1.
    if (ODVariantToInt32(a, x) && ODVariantToInt32(b, y))
        return x == y;
    switch (a.vt) {
    case VT_R4:
        return a.fltVal == b.fltVal;
    case VT_R8:
        return a.dblVal == b.dblVal;
    case VT_BSTR:
        return Utf8FromBstr(a.bstrVal) == Utf8FromBstr(b.bstrVal);
    case VT_EMPTY:
    case VT_NULL:
        return true;
    default:
        return false;
    }
}

BOOL ChoiceText(IEnumeration* pEnum, VARIANT& value, BSTR* pText)
{
    // A choice registered without allowed values has no text to give.
    if (!pEnum)
        return FALSE;
    for (int i = 0; i < pEnum->GetCount(); ++i) {
        VARIANT entry;
        VariantInit(&entry);
        pEnum->GetValue(i, &entry);
        // SameValue rejects differing types, so the value is converted in place first: a VT_I4 of
        // 1 becomes VARIANT_TRUE and matches a True entry. Later entries compare with the
        // converted value.
        bool converted = entry.vt == value.vt || SUCCEEDED(VariantChangeType(&value, &value, 0, entry.vt));
        bool equal = converted && SameValue(entry, value);
        VariantClear(&entry);
        // A failed conversion ends the search; later entries are not tried.
        if (!converted)
            return FALSE;
        if (equal) {
            BSTR text = nullptr;
            if (!pEnum->GetText(i, &text) || !text)
                return FALSE;
            *pText = text;
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

BOOL ODPropertyValueToText(IProperty* pDescriptor, VARIANT& value, BSTR* pText)
{
    switch (pDescriptor->GetFlags()) {
    case OD_PROPFLAG_VALUE: {
        VARIANT text;
        VariantInit(&text);
        if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
            return FALSE;
        *pText = text.bstrVal;
        // The new string now belongs to the caller, so the local variant must not be cleared.
        return TRUE;
    }
    case OD_PROPFLAG_COLOR: {
        LONG color = 0;
        if (!ODVariantToInt32(value, color))
            return FALSE;
        char text[16];
        // Ten characters and the terminator fit in 16; 255 gives 0x000000FF.
        std::snprintf(text, sizeof text, "0x%08X", unsigned(color));
        *pText = SysAllocStringFromUtf8(text);
        return TRUE;
    }
    case OD_PROPFLAG_CHOICE: {
        SmartPtr<IEnumeration> pEnum;
        // GetEnumeration has already added a reference; Attach takes it over without adding
        // another.
        pEnum.Attach(pDescriptor->GetEnumeration());
        return ChoiceText(pEnum, value, pText);
    }
    default:
        return FALSE;
    }
}

BOOL ODPropertyTextToValue(IProperty* pDescriptor, LPCOLESTR text, VARIANT& value)
{
    if (pDescriptor->GetFlags() != OD_PROPFLAG_VALUE || !text)
        return FALSE;
    VARIANT given;
    VariantInit(&given);
    given.vt = VT_BSTR;
    // A copy, because VariantClear below frees the string.
    given.bstrVal = SysAllocString(text);
    BOOL bConverted = SUCCEEDED(VariantChangeType(&value, &given, 0, pDescriptor->GetType()));
    VariantClear(&given);
    return bConverted;
}

LPCTSTR ODLoadPropertyText(UINT nStringId) { return ODLoadPropertyString(nStringId); }
