#pragma once
// Routes events to a list of listeners.
#include "diagram/base/IEvent.h"
#include "diagram/base/IRefCount.h"

class IEventListener;

// {0122C05E-122A-46A0-939C-E67047CF00CA}
DEFINE_GUID(IID_IEventRouter, 0x0122C05E, 0x122A, 0x46A0, 0x93, 0x9C, 0xE6, 0x70, 0x47, 0xCF, 0x00, 0xCA);

class IEventRouter : public IRefCount {
public:
    // TRUE when a listener handled the event.
    virtual BOOL RouteEvent(IEvent* pEvent) = 0;
    virtual BOOL AddListener(IEventListener* pListener) = 0;
    virtual BOOL RemoveListener(IEventListener* pListener) = 0;
};
