/*
 * Hands the held CCmdUI to a listener that answers ICommandListener, and deletes itself on the
 * last Release, so it must be made with new.
 */
#include "diagram/view/events/CCommandQueryEvent.h"
#include "diagram/view/events/CWinEventBase.h"

ULONG CCommandQueryEvent::Release()
{
    // The count goes into a local because m_nRefs is gone once the object is deleted.
    LONG nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return ULONG(nRefs);
}

BOOL CCommandQueryEvent::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IEvent) {
        *ppvObj = static_cast<IEvent*>(this);
        return TRUE;
    }
    // IQueryGuid is answered through ICommandQueryEvent, the same pointer for both ids.
    if (guid == IID_ICommandQueryEvent || guid == IID_IQueryGuid) {
        *ppvObj = static_cast<ICommandQueryEvent*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

BOOL CCommandQueryEvent::Dispatch(IEventListener* pListener)
{
    void* pFace = nullptr;
    if (!pListener || !pListener->QueryGuid(IID_ICommandListener, &pFace))
        return FALSE;
    auto* pCommands = static_cast<ICommandListener*>(pFace);
    CListenerCallGuard hold(pCommands);
    return pCommands->OnCmdUpdate(m_pCmdUI);
}
