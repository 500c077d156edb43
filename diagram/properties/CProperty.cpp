/*
 * Describes one property through an interface: id, texts and tag are fixed at construction, while
 * type, flags and enumeration can be set later.
 */
#include "diagram/properties/CProperty.h"

namespace foundation {

CProperty::CProperty(int id, LPCTSTR name, LPCTSTR description, int tag)
    : m_nId(id)
    , m_strName(name)
    , m_strDescription(description)
    , m_nTag(tag)
{
}

BOOL CProperty::QueryGuid(REFGUID guid, void** ppvObj)
{
    // No reference is added for the pointer handed out.
    if (guid == IID_IProperty || guid == IID_IQueryGuid) {
        *ppvObj = static_cast<IProperty*>(this);
        return TRUE;
    }
    if (guid == IID_IRefCount) {
        *ppvObj = static_cast<IRefCount*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

BSTR CProperty::GetName() const { return SysAllocStringFromUtf8(m_strName); }

BSTR CProperty::GetDescription() const { return SysAllocStringFromUtf8(m_strDescription); }

IEnumeration* CProperty::GetEnumeration() const
{
    IEnumeration* pEnum = m_pEnum;
    // This reference belongs to the caller, who must release it; PeekEnumeration adds none.
    if (pEnum)
        pEnum->AddRef();
    return pEnum;
}

} // namespace foundation
