/*
 * Exchanges the integer kept by the base class as a variant or as decimal text.
 */
#include "diagram/properties/CODIntProperty.h"
#include "platform/base/CArchive.h"
#include <climits>
#include <cstdlib>

IMPLEMENT_SERIAL(CODIntProperty, CODProperty, VERSIONABLE_SCHEMA | 1)

void CODIntProperty::GetValue(VARIANT* pValue) const
{
    CheckEmpty(pValue);
    pValue->vt = VT_I4;
    pValue->lVal = m_nValue;
}

void CODIntProperty::SetValue(const VARIANT& value)
{
    // Converting into a separate variant leaves m_nValue unchanged when the conversion fails and
    // raises.
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4)))
        ODThrowPropertyConversionException();
    m_nValue = converted.lVal;
}

void CODIntProperty::GetStringValue(CString& strValue) const { strValue.Format("%d", m_nValue); }

void CODIntProperty::SetStringValue(LPCTSTR lpszValue) { m_nValue = ParseLeadingInt(lpszValue); }

int CODIntProperty::ParseLeadingInt(LPCTSTR lpszValue)
{
    if (!lpszValue)
        return 0;
    // Parsed wider than int so that overflow can be seen: "3000000000" gives INT_MAX, and "12abc"
    // gives 12.
    long long value = std::strtoll(lpszValue, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}
