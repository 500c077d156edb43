/*
 * Carries a component and a code to listeners as a counted object that keeps the component
 * referenced until the event itself is deleted.
 */
#include "diagram/model/CODConnectionEvent.h"
#include "diagram/model/CODComponent.h"

CODConnectionEvent::CODConnectionEvent(CODComponent* pComp, int nCode) : m_pComp(pComp), m_nCode(nCode)
{
    if (m_pComp)
        m_pComp->AddRef();
}

CODConnectionEvent::~CODConnectionEvent()
{
    if (m_pComp)
        m_pComp->Release();
}

ULONG CODConnectionEvent::Release()
{
    // Copied to a local because the member is gone once the object has deleted itself.
    LONG count = --m_nRefs;
    if (count == 0)
        delete this;
    return ULONG(count);
}

BOOL CODConnectionEvent::QueryGuid(REFGUID guid, void** ppvObj)
{
    // Each base has its own address within the object, so the cast must match the identifier asked
    // for.
    if (guid == IID_IQueryGuid) {
        *ppvObj = static_cast<IQueryGuid*>(this);
        return TRUE;
    }
    if (guid == IID_IRefCount || guid == IID_IEvent || guid == IID_IODConnectionEvent) {
        *ppvObj = static_cast<IODConnectionEvent*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}
