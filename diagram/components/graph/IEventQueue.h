#pragma once
// A queue of pending events ordered by priority, delivered one at a time through a router.
#include "diagram/base/IEvent.h"
#include "diagram/base/IRefCount.h"

class IEventRouter;

// {D89E6C95-069E-4312-9933-60259A571F41}
DEFINE_GUID(IID_IEventQueue, 0xD89E6C95, 0x069E, 0x4312, 0x99, 0x33, 0x60, 0x25, 0x9A, 0x57, 0x1F, 0x41);

class IEventQueue : public IRefCount {
public:
    // Queues the event (one more reference) before the first entry of a greater priority; FALSE for
    // null.
    virtual BOOL PostEvent(IEvent* pEvent, unsigned nPriority) = 0;
    // Takes the first entry off and hands its event to the router; FALSE when the queue is empty.
    virtual BOOL ProcessNextEvent(IEventRouter* pRouter) = 0;
    // Releases every queued event.
    virtual void ClearEvents() = 0;
};
