/*
 * Converts the stored integer to and from VT_BOOL variants and the words of the string table,
 * reading any nonzero integer as true.
 */
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/ODPropertyStrings.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODBoolProperty, CODProperty, VERSIONABLE_SCHEMA | 1)

namespace {
enum : UINT { kTrueWord = 22137, kFalseWord = 22138, kYesWord = 22139, kOneWord = 22140 };
}

void CODBoolProperty::GetValue(VARIANT* pValue) const
{
    CheckEmpty(pValue);
    pValue->vt = VT_BOOL;
    // VARIANT_TRUE is -1, so the integer is mapped and not copied: a stored 5 goes out as -1.
    pValue->boolVal = m_nValue ? VARIANT_TRUE : VARIANT_FALSE;
}

void CODBoolProperty::SetValue(const VARIANT& value)
{
    VARIANT converted;
    VariantInit(&converted);
    // The conversion goes into a local and raises before m_nValue is touched, so a failed set
    // keeps the old value.
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BOOL)))
        ODThrowPropertyConversionException();
    m_nValue = converted.boolVal != VARIANT_FALSE ? 1 : 0;
}

void CODBoolProperty::GetStringValue(CString& strValue) const
{
    strValue = ODLoadPropertyString(m_nValue ? kTrueWord : kFalseWord);
}

void CODBoolProperty::SetStringValue(LPCTSTR lpszValue)
{
    CString text(lpszValue);
    // Unlike SetValue, this raises no conversion error: text that matches none of the three words,
    // such as "2", stores 0. The false word is not compared at all.
    m_nValue = text.CompareNoCase(ODLoadPropertyString(kTrueWord)) == 0
            || text.CompareNoCase(ODLoadPropertyString(kYesWord)) == 0 || text == ODLoadPropertyString(kOneWord)
        ? 1
        : 0;
}
