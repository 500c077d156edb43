/*
 * Gives property objects their identity, lifetime and defaults: interface lookup, a count that
 * deletes the object, the stored id, and the compare and hash steps that derived classes extend.
 * The typed value calls raise the conversion exception here, so a class supports just those it
 * overrides.
 */
#include "diagram/properties/CODProperty.h"
#include "platform/base/CArchive.h"
#include <functional>

IMPLEMENT_SERIAL(CODProperty, CObject, VERSIONABLE_SCHEMA | 1)

BOOL CODProperty::QueryGuid(REFGUID guid, void** ppvObj)
{
    // The pointer is handed out without adding a reference.
    if (guid == IID_IQueryGuid) {
        *ppvObj = static_cast<IQueryGuid*>(this);
        return TRUE;
    }
    if (guid == IID_IRefCount) {
        *ppvObj = static_cast<IRefCount*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

ULONG CODProperty::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    LONG count = --m_nRefCount;
    if (count == 0)
        delete this;
    return ULONG(count);
}

void CODProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(1) << m_nId;
    } else {
        DWORD schema = 0;
        ar >> schema >> m_nId;
    }
}

// A derived class must override this, or its clone would be a bare CODProperty without its values.
CODProperty* CODProperty::Clone() const { return new CODProperty(*this); }

void CODProperty::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    (void)dwMask;
    if (IsSameClass(pProp))
        m_nId = pProp->m_nId;
}

BOOL CODProperty::TakesAllValues(DWORD) const { return FALSE; }

BOOL CODProperty::IsEqual(const CODProperty* pProp) const { return IsSameClass(pProp) && pProp->m_nId == m_nId; }

size_t CODProperty::GetHashKey() const
{
    // The class enters by its address, so a key is good only within one run and must not be
    // stored.
    return CombineHash(std::hash<const void*>()(GetRuntimeClass()), std::hash<int>()(m_nId));
}

void CODProperty::GetValue(VARIANT*) const { ODThrowPropertyConversionException(); }
void CODProperty::GetDWordValue(DWORD&) const { ODThrowPropertyConversionException(); }
void CODProperty::GetLongValue(LONG&) const { ODThrowPropertyConversionException(); }
void CODProperty::GetIntValue(int&) const { ODThrowPropertyConversionException(); }
void CODProperty::GetStringValue(CString&) const { ODThrowPropertyConversionException(); }
void CODProperty::SetValue(const VARIANT&) { ODThrowPropertyConversionException(); }
void CODProperty::SetDWordValue(DWORD) { ODThrowPropertyConversionException(); }
void CODProperty::SetLongValue(LONG) { ODThrowPropertyConversionException(); }
void CODProperty::SetIntValue(int) { ODThrowPropertyConversionException(); }
void CODProperty::SetStringValue(LPCTSTR) { ODThrowPropertyConversionException(); }
