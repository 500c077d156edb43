/*
 * Answers interface queries for a controller with nothing but its event router.
 */
#include "diagram/view/mvc/CMvcController.h"

BOOL CMvcController::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IEventRouter) {
        *ppvObj = static_cast<IEventRouter*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}
