#pragma once
// An ordered list of listeners, each holding one reference while it is listed, and the routing that
// offers an event to all of them.
#include "diagram/view/events/IEventRouter.h"
#include <vector>

class IEventRouterImpl : public IEventRouter {
public:
    IEventRouterImpl() = default;
    IEventRouterImpl(const IEventRouterImpl&) = delete;
    IEventRouterImpl& operator=(const IEventRouterImpl&) = delete;
    // Releases the listeners, the last first.
    ~IEventRouterImpl() override;

    // Offers the event to every listener in order, also after one has handled it; TRUE when at least
    // one did. A listener removed by an earlier one during the routing is not offered the event.
    BOOL RouteEvent(IEvent* pEvent) override;
    // FALSE for null; the same listener may be added twice.
    BOOL AddListener(IEventListener* pListener) override;
    // Removes and releases the first occurrence; FALSE when it is not listed.
    BOOL RemoveListener(IEventListener* pListener) override;
    int GetListenerCount() const { return int(m_listeners.size()); }

private:
    std::vector<IEventListener*> m_listeners;
};
