/*
 * Implements a property that holds one text, building its record, comparison and hash on those of
 * the base. Variants carry the text as a BSTR, converted from and to the UTF-8 member.
 */
#include "diagram/properties/CODStringProperty.h"
#include "platform/base/CArchive.h"
#include <functional>

IMPLEMENT_SERIAL(CODStringProperty, CODProperty, VERSIONABLE_SCHEMA | 1)

void CODStringProperty::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strValue;
    else
        ar >> m_strValue;
}

void CODStringProperty::AssignFrom(const CODProperty* pProp, DWORD)
{
    if (IsSameClass(pProp))
        m_strValue = static_cast<const CODStringProperty*>(pProp)->m_strValue;
}

BOOL CODStringProperty::IsEqual(const CODProperty* pProp) const
{
    return CODProperty::IsEqual(pProp) && static_cast<const CODStringProperty*>(pProp)->m_strValue == m_strValue;
}

size_t CODStringProperty::GetHashKey() const
{
    return CombineHash(CODProperty::GetHashKey(), std::hash<CString>()(m_strValue));
}

void CODStringProperty::GetValue(VARIANT* pValue) const
{
    // A variant in use is refused, since overwriting it would lose any string it owns.
    if (!pValue || pValue->vt != VT_EMPTY)
        ODThrowPropertyConversionException();
    pValue->vt = VT_BSTR;
    pValue->bstrVal = SysAllocStringFromUtf8(m_strValue);
}

void CODStringProperty::SetValue(const VARIANT& value)
{
    VARIANT converted;
    VariantInit(&converted);
    // Other types are converted where possible: a VT_I4 of 12 is stored as the text 12. On failure
    // m_strValue is still untouched.
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)))
        ODThrowPropertyConversionException();
    m_strValue = Utf8FromBstr(converted.bstrVal);
    VariantClear(&converted);
}
