/*
 * Answers interface queries with pointers into the adapter itself, without AddRef, since its count
 * does nothing.
 */
#include "diagram/view/events/CMouseAdapter.h"

BOOL CMouseAdapter::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IMouseListener) {
        *ppvObj = static_cast<IMouseListener*>(this);
        return TRUE;
    }
    if (guid == IID_IEventListener) {
        *ppvObj = static_cast<IEventListener*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}
