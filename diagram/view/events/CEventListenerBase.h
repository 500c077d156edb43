#pragma once
// A listener of one family (LISTENER, an IEventListener): handling an event lets the event call the
// matching handler of this listener.
#include "diagram/view/events/IEventListener.h"

template <class LISTENER>
class CEventListenerBase : public LISTENER {
public:
    BOOL HandleEvent(IEvent* pEvent) override { return pEvent ? pEvent->Dispatch(this) : FALSE; }
};
