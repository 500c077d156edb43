/*
 * Answers type questions about objects at run time and creates objects by class name.
 * AfxRegisterClass fills a list that FromName searches, while IsKindOf and the down-casts start
 * from the object's virtual GetRuntimeClass and follow the m_pBaseClass links, so they do not
 * depend on registration.
 */
#include "platform/base/CObject.h"
#include <cstring>
#include <vector>

constinit CRuntimeClass CObject::classCObject = { "CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr };

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) { }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

namespace {

// Filled by the registration functions at start-up and only read afterwards.
std::vector<CRuntimeClass*>& RegisteredClasses()
{
    // A function-local static is built on first use, so a class registered during another file's
    // static initialisation finds the list ready.
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

}

void AfxRegisterClass(CRuntimeClass* pClass)
{
    ASSERT(pClass && pClass->m_lpszClassName);
    auto& classes = RegisteredClasses();
    for (CRuntimeClass* known : classes)
        if (known == pClass)
            return;
    classes.push_back(pClass);
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    for (CRuntimeClass* known : RegisteredClasses())
        if (std::strcmp(known->m_lpszClassName, lpszClassName) == 0)
            return known;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    // Null results both from an unknown name and from a class that has no creation function.
    return pClass ? pClass->CreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Descriptor addresses are compared, not names, and a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    ASSERT(!pObject || pObject->IsKindOf(pClass));
    UNUSED_ALWAYS(pClass);
    return pObject;
}
