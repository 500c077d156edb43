/*
 * Joins two ports and carries events between the symbols that own them. A posted event waits in a
 * vector sorted by rising priority number until ProcessNextEvent takes the front entry and gives
 * it to a router, which can be this connection itself. RouteEvent compares the event's component
 * with both ports and hands the event to the owner of the opposite one. Ports and queued events
 * are held by counted references, so emptying the queue or detaching can set off further
 * deletions.
 */
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/model/CODConnectionEvent.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODConnection, CObject, 0)

namespace {

int g_nMaxQueuedEvents = 4;

// The owner's own FollowConnection (70); 0 without one, or for one of another kind (a damaged file).
int OwnerFollows(const CODPortComponent* pPort)
{
    CODSymbolComponent* pOwner = pPort ? pPort->GetOwner() : nullptr;
    int nValue = 0;
    try {
        // One lookup: the answer is FALSE, and the value untouched, without the property.
        if (!pOwner || !pOwner->GetIntValue(OD_PROP_FOLLOW_CONNECTION, nValue))
            return 0;
    } catch (CODPropertyConversionException&) {
        // The property is there but its value does not convert to an int, which counts as not
        // following.
        return 0;
    }
    return nValue;
}

} // namespace

CODConnection::CODConnection(CODPortComponent* pFirst, CODPortComponent* pSecond)
    : m_pFirst(pFirst)
    , m_pSecond(pSecond)
{
}

CODConnection::~CODConnection() { ClearEvents(); }

ULONG CODConnection::AddRef() { return ULONG(++m_nRefs); }

ULONG CODConnection::Release()
{
    // The new count is kept in a local because m_nRefs is gone once the object has deleted itself.
    LONG count = --m_nRefs;
    if (count == 0)
        delete this;
    return ULONG(count);
}

BOOL CODConnection::QueryGuid(REFGUID guid, void** ppvObj)
{
    // With several base classes each interface has its own address inside the object. The cast
    // selects it before it becomes a void pointer, which the caller can only cast back to that
    // same interface.
    if (guid == IID_IEventRouter) {
        *ppvObj = static_cast<IEventRouter*>(this);
        return TRUE;
    }
    if (guid == IID_IEventQueue) {
        *ppvObj = static_cast<IEventQueue*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

void CODConnection::Detach()
{
    // Once the ports are gone, PortsCoincide and RouteEvent answer FALSE and FarEndFollows answers
    // 0, so a detached connection can still be called by those who hold it.
    ClearEvents();
    m_pFirst = nullptr;
    m_pSecond = nullptr;
}

BOOL CODConnection::PortsCoincide() const
{
    return m_pFirst && m_pSecond && m_pFirst->GetLocation() == m_pSecond->GetLocation();
}

int CODConnection::FarEndFollows(CODPortComponent* pPort) const
{
    // The test for null keeps a null argument from matching an end that is itself null.
    if (pPort && pPort == m_pSecond)
        return FirstOwnerFollows();
    if (pPort && pPort == m_pFirst)
        return SecondOwnerFollows();
    return 0;
}

int CODConnection::FirstOwnerFollows() const { return OwnerFollows(m_pFirst); }

int CODConnection::SecondOwnerFollows() const { return OwnerFollows(m_pSecond); }

// ---- Routing

BOOL CODConnection::RouteEvent(IEvent* pEvent)
{
    // A null event, or one without the query interface, comes out of the cast as null and is
    // refused below.
    auto* pQuery = dynamic_cast<IQueryGuid*>(pEvent);
    void* pv = nullptr;
    if (!pQuery || !pQuery->QueryGuid(IID_IODConnectionEvent, &pv) || !pv)
        return FALSE;
    CODComponent* pFrom = static_cast<IODConnectionEvent*>(pv)->GetComponent();
    CODPortComponent* pTo = nullptr;
    if (pFrom && m_pFirst && pFrom == static_cast<CODComponent*>(m_pSecond))
        pTo = m_pFirst;
    else if (pFrom && m_pSecond && pFrom == static_cast<CODComponent*>(m_pFirst))
        pTo = m_pSecond;
    CODSymbolComponent* pReceiver = pTo ? pTo->GetOwner() : nullptr;
    if (!pReceiver)
        return FALSE;
    return static_cast<IODConnectionEventListener*>(pReceiver)->HandleEvent(pEvent);
}

// ---- Queue

BOOL CODConnection::PostEvent(IEvent* pEvent, unsigned nPriority)
{
    if (!pEvent)
        return FALSE;
    // A loop, because the limit may have been lowered since the last post: with 6 entries and a
    // limit of 4, three leave from the front and the new one becomes the fourth. A limit of zero
    // or less empties the queue and still admits the new event.
    while (!m_queue.empty() && int(m_queue.size()) >= g_nMaxQueuedEvents)
        m_queue.erase(m_queue.begin());
    // Lower numbers stand nearer the front, and stepping past equal ones keeps them in order of
    // posting: a 5 posted to 1, 5, 8 goes in just before the 8.
    auto at = m_queue.begin();
    while (at != m_queue.end() && at->nPriority <= nPriority)
        ++at;
    m_queue.insert(at, CEventQueueEntry { SmartPtr<IEvent>(pEvent), nPriority });
    return TRUE;
}

BOOL CODConnection::ProcessNextEvent(IEventRouter* pRouter)
{
    if (m_queue.empty())
        return FALSE;
    // Off the queue before it is routed: the handler may post, clear or detach.
    SmartPtr<IEvent> pEvent = std::move(m_queue.front().pEvent);
    m_queue.erase(m_queue.begin());
    if (pRouter)
        pRouter->RouteEvent(pEvent);
    // TRUE says that an entry left the queue, not that it was handled: with a null router, or one
    // that refuses it, the event is dropped.
    return TRUE;
}

void CODConnection::ClearEvents()
{
    // Moved out first: releasing an event may release its port, and with it what holds this queue.
    std::vector<CEventQueueEntry> queue;
    queue.swap(m_queue);
}

unsigned CODConnection::GetQueuedPriority(int nIndex) const
{
    return nIndex >= 0 && nIndex < int(m_queue.size()) ? m_queue[size_t(nIndex)].nPriority : 0;
}

void CODConnection::SetMaxQueuedEvents(int nCount) { g_nMaxQueuedEvents = nCount; }

int CODConnection::GetMaxQueuedEvents() { return g_nMaxQueuedEvents; }

// ---- Record

void CODConnection::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<const CObject*>(static_cast<CODPortComponent*>(m_pFirst));
        ar << static_cast<const CObject*>(static_cast<CODPortComponent*>(m_pSecond));
        ar << DWORD(0);
        return;
    }
    // Events queued for the former ports must not be routed between the ones about to be loaded.
    ClearEvents();
    m_pFirst = static_cast<CODPortComponent*>(ar.ReadObject(RUNTIME_CLASS(CODPortComponent)));
    m_pSecond = static_cast<CODPortComponent*>(ar.ReadObject(RUNTIME_CLASS(CODPortComponent)));
    DWORD dwReserved;
    // The value is unused, but it must be read so that the archive stands at the start of the next
    // item.
    ar >> dwReserved;
}
