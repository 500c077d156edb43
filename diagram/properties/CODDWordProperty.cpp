/*
 * Exchanges a 32-bit value held as an int with variants and decimal text; the bits are kept, so
 * 0x80000000 and above read as negative.
 */
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODDWordProperty, CODProperty, VERSIONABLE_SCHEMA | 1)

void CODDWordProperty::GetValue(VARIANT* pValue) const
{
    CheckEmpty(pValue);
    pValue->vt = VT_I4;
    pValue->lVal = m_nValue;
}

void CODDWordProperty::SetValue(const VARIANT& value)
{
    // Taken before the general conversion, because VariantChangeType to VT_I4 reports an overflow
    // above 0x7FFFFFFF. Here 0xFFFFFFFF is stored as -1, and GetDWordValue gives it back
    // unchanged.
    if (value.vt == VT_UI4 || value.vt == VT_UINT) {
        m_nValue = int(value.ulVal);
        return;
    }
    VARIANT converted;
    VariantInit(&converted);
    // Raises before the assignment below, so the old value survives a failed conversion.
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4)))
        ODThrowPropertyConversionException();
    m_nValue = converted.lVal;
}

void CODDWordProperty::GetStringValue(CString& strValue) const { strValue.Format("%d", m_nValue); }

void CODDWordProperty::SetStringValue(LPCTSTR lpszValue) { m_nValue = CODIntProperty::ParseLeadingInt(lpszValue); }
