/*
 * Stores, copies, compares and hashes the single 32-bit value for the derived property classes.
 */
#include "diagram/properties/CODIntValueProperty.h"
#include "platform/base/CArchive.h"
#include <functional>

void CODIntValueProperty::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

// SetIntValue is virtual, so a derived class's override decides what is stored.
void CODIntValueProperty::AssignFrom(const CODProperty* pProp, DWORD)
{
    if (IsSameClass(pProp))
        SetIntValue(static_cast<const CODIntValueProperty*>(pProp)->m_nValue);
}

BOOL CODIntValueProperty::IsEqual(const CODProperty* pProp) const
{
    return CODProperty::IsEqual(pProp) && static_cast<const CODIntValueProperty*>(pProp)->m_nValue == m_nValue;
}

size_t CODIntValueProperty::GetHashKey() const { return CombineHash(CODProperty::GetHashKey(), std::hash<int>()(m_nValue)); }

// Insisting on an empty variant keeps GetValue from overwriting a string or interface that the
// caller must still release.
void CODIntValueProperty::CheckEmpty(const VARIANT* pValue)
{
    if (!pValue || pValue->vt != VT_EMPTY)
        ODThrowPropertyConversionException();
}
