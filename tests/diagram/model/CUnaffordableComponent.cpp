/*
 * Stores through the base class alone, adding no bytes; loading throws before any of the
 * component's own data is read.
 */
#include "tests/diagram/model/CUnaffordableComponent.h"
#include "platform/base/CArchive.h"

#include <new>

IMPLEMENT_SERIAL(CUnaffordableComponent, CODComponent, VERSIONABLE_SCHEMA | 1)

void CUnaffordableComponent::Serialize(CArchive& ar)
{
    if (!ar.IsStoring())
        throw std::bad_alloc();
    CODComponent::Serialize(ar);
}

void CUnaffordableComponent::Register() { AfxRegisterClass(RUNTIME_CLASS(CUnaffordableComponent)); }
