/*
 * Keeps the listeners' references in step with the list and routes events so that handlers may
 * change the list meanwhile.
 */
#include "diagram/view/events/IEventRouterImpl.h"
#include "diagram/view/events/IEventListener.h"
#include <algorithm>

IEventRouterImpl::~IEventRouterImpl()
{
    while (!m_listeners.empty()) {
        IEventListener* pListener = m_listeners.back();
        // Taken off the list before Release, so that code run by the release no longer finds the
        // listener listed.
        m_listeners.pop_back();
        pListener->Release();
    }
}

BOOL IEventRouterImpl::RouteEvent(IEvent* pEvent)
{
    // Listeners may add or remove listeners while they handle the event: route over a held copy.
    std::vector<IEventListener*> listeners = m_listeners;
    for (IEventListener* pListener : listeners)
        pListener->AddRef();
    BOOL bHandled = FALSE;
    for (IEventListener* pListener : listeners) {
        // Looked up in the live list, not the copy: this skips a listener removed meanwhile, while
        // one added during the routing waits for the next event.
        bool bListed = std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end();
        if (bListed && pListener->HandleEvent(pEvent))
            bHandled = TRUE;
    }
    for (IEventListener* pListener : listeners)
        pListener->Release();
    return bHandled;
}

BOOL IEventRouterImpl::AddListener(IEventListener* pListener)
{
    if (!pListener)
        return FALSE;
    // Counted once per entry, so a listener added twice needs two removals.
    pListener->AddRef();
    m_listeners.push_back(pListener);
    return TRUE;
}

BOOL IEventRouterImpl::RemoveListener(IEventListener* pListener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
    if (it == m_listeners.end())
        return FALSE;
    m_listeners.erase(it);
    pListener->Release();
    return TRUE;
}
