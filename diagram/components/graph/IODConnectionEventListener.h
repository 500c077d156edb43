#pragma once
// The face through which a symbol hears of the ports at the far ends of its connections: one moved,
// or one is going away with its symbol. HandleEvent takes a connection event (IODConnectionEvent) and
// calls the operation for its code on every connection of the listener that the event's port ends.
#include "diagram/view/events/IEventListener.h"

class CODConnection;

// {969527E1-D426-11D2-8CAA-0010A4F36466}
DEFINE_GUID(IID_IODConnectionEventListener, 0x969527E1, 0xD426, 0x11D2, 0x8C, 0xAA, 0x00, 0x10, 0xA4, 0xF3, 0x64,
    0x66);

class IODConnectionEventListener : public IEventListener {
public:
    // The port at the far end of the connection moved; TRUE when the listener acted on it.
    virtual BOOL OnPortMoved(CODConnection* pConnection) = 0;
    // The port at the far end of the connection is being removed with its symbol.
    virtual BOOL OnPortRemoved(CODConnection* pConnection) = 0;
};
