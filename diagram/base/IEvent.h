#pragma once
// An event routed to listeners; counted.
#include "diagram/base/IRefCount.h"

class IEventListener;

// {83C0B4B9-BFBD-466B-8082-B9B086E00756}
DEFINE_GUID(IID_IEvent, 0x83C0B4B9, 0xBFBD, 0x466B, 0x80, 0x82, 0xB9, 0xB0, 0x86, 0xE0, 0x07, 0x56);

class IEvent : public IRefCount {
public:
    // TRUE when the event handled itself on the listener.
    virtual BOOL Dispatch(IEventListener* pListener) = 0;
};
