#pragma once
// The record that one port is joined to another, listed by the symbols owning both ports. It queues
// the connection events posted on it (at most a few, the most urgent first) and routes each to the
// symbol at the other end from the port that sent it, so the sender never hears its own event.
//
// Counted: each list holding it holds one reference, and the last Release deletes it. The ports are
// counted references too.
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/IEventQueue.h"
#include "diagram/view/events/IEventRouter.h"
#include "platform/base/CObject.h"
#include <vector>

class CODPortComponent;

class CODConnection : public CObject, public IEventRouter, public IQueryGuid, public IEventQueue {
    DECLARE_SERIAL(CODConnection)

public:
    // Count 0, empty queue; each given port referenced.
    explicit CODConnection(CODPortComponent* pFirst = nullptr, CODPortComponent* pSecond = nullptr);
    CODConnection(const CODConnection&) = delete;
    CODConnection& operator=(const CODConnection&) = delete;

    ULONG AddRef() override;
    ULONG Release() override;
    // IEventRouter and IEventQueue; no reference added.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;

    // The port of the symbol that made the connection, and the other one.
    CODPortComponent* GetFirstPort() const { return m_pFirst; }
    CODPortComponent* GetSecondPort() const { return m_pSecond; }
    void SetFirstPort(CODPortComponent* pPort) { m_pFirst = pPort; }
    void SetSecondPort(CODPortComponent* pPort) { m_pSecond = pPort; }
    // Empties the queue and lets go of both ports.
    void Detach();
    // Both ports exist and lie on the same point.
    BOOL PortsCoincide() const;
    // Property 70 of the owner at the other end from the given port; 0 for any other port.
    virtual int FarEndFollows(CODPortComponent* pPort) const;
    virtual int FirstOwnerFollows() const;
    virtual int SecondOwnerFollows() const;

    // ---- IEventRouter: always to the owner at the other end from the event's port.
    BOOL RouteEvent(IEvent* pEvent) override;
    BOOL AddListener(IEventListener*) override { return FALSE; }
    BOOL RemoveListener(IEventListener*) override { return FALSE; }

    // ---- IEventQueue. At the limit the entry at the front gives way to the new one.
    BOOL PostEvent(IEvent* pEvent, unsigned nPriority) override;
    BOOL ProcessNextEvent(IEventRouter* pRouter) override;
    void ClearEvents() override;
    int GetQueuedEventCount() const { return int(m_queue.size()); }
    // The priority of a queued entry, for inspection; 0 outside the queue.
    unsigned GetQueuedPriority(int nIndex) const;
    // The limit of every connection's queue (4 from the start).
    static void SetMaxQueuedEvents(int nCount);
    static int GetMaxQueuedEvents();

    // Record: the first and second ports as objects, then a reserved 0. The queue is not written.
    void Serialize(CArchive& ar) override;

protected:
    ~CODConnection() override;

private:
    struct CEventQueueEntry {
        SmartPtr<IEvent> pEvent;
        unsigned nPriority;
    };

    LONG m_nRefs = 0;
    SmartPtr<CODPortComponent> m_pFirst;
    SmartPtr<CODPortComponent> m_pSecond;
    std::vector<CEventQueueEntry> m_queue;
};
