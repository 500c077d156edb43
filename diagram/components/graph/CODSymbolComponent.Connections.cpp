// Symbols: making and breaking connections at both ends, finding them, posting and delivering
// connection events and reacting to them.
//
// Every walk over a connection list works on a counted copy of it: a handler may connect, disconnect
// or delete while the walk goes on.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/model/CODConnectionEvent.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "platform/base/PointerMap.h"
#include <algorithm>
#include <climits>
#include <vector>

namespace {

typedef std::vector<SmartPtr<CODConnection>> HeldConnections;

HeldConnections Hold(const CODConnectionArray& connections)
{
    return HeldConnections(connections.GetData(), connections.GetData() + connections.GetCount());
}

// A reference on a symbol for the length of a step that may take it out of its parent. A symbol
// without a parent is its maker's and counts no references: a pair of them would delete it.
SmartPtr<CODSymbolComponent> HoldWhileParented(CODSymbolComponent* pSymbol)
{
    return SmartPtr<CODSymbolComponent>(pSymbol->GetParent() ? pSymbol : nullptr);
}

// Appends the connections of the symbol and of its child symbols, in GetAllConnections' order.
void AppendAllConnections(CODSymbolComponent* pSymbol, std::vector<CODConnection*>& connections)
{
    const CODConnectionArray& own = pSymbol->GetOwnConnections();
    connections.insert(connections.end(), own.GetData(), own.GetData() + own.GetCount());
    for (int i = 0; i < pSymbol->GetChildCount(); ++i) {
        if (CODSymbolComponent* pChild = CODSymbolComponent::AsSymbol(pSymbol->GetChild(i)))
            AppendAllConnections(pChild, connections);
    }
}

// Depth first from pStart over the connections of every symbol reached, as a recursion would go, on a
// stack of its own: a chart may be a chain of thousands of boxes. step(pSymbol, pConnection) answers
// the symbol the connection leads on to, or null. The connections still to take are copied as each
// symbol is reached, all in one list: a symbol's lie above those of the symbol that led to it and go
// when it is done, so that a walk from each member of a whole chart allocates little.
template <class Step> void WalkConnectionsDepthFirst(CODSymbolComponent* pStart, Step step)
{
    struct Frame {
        CODSymbolComponent* pSymbol;
        size_t nBegin;
        size_t nNext;
    };
    std::vector<CODConnection*> pending;
    std::vector<Frame> stack;
    auto enter = [&](CODSymbolComponent* pSymbol) {
        stack.push_back(Frame { pSymbol, pending.size(), pending.size() });
        AppendAllConnections(pSymbol, pending);
    };
    enter(pStart);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.nNext >= pending.size()) {
            pending.resize(top.nBegin);
            stack.pop_back();
            continue;
        }
        CODSymbolComponent* pFrom = top.pSymbol;
        CODConnection* pConnection = pending[top.nNext++];
        if (CODSymbolComponent* pNext = step(pFrom, pConnection))
            enter(pNext);
    }
}

// Whether a connection listed by the symbol or one of its child symbols has an event waiting.
bool HasQueuedEvents(const CODSymbolComponent* pSymbol)
{
    const CODConnectionArray& own = pSymbol->GetOwnConnections();
    for (int i = 0; i < own.GetCount(); ++i) {
        if (own.GetAt(i)->GetQueuedEventCount() > 0)
            return true;
    }
    for (int i = 0; i < pSymbol->GetChildCount(); ++i) {
        const CODSymbolComponent* pChild = CODSymbolComponent::AsSymbol(pSymbol->GetChild(i));
        if (pChild && HasQueuedEvents(pChild))
            return true;
    }
    return false;
}

int Clamp(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The FollowConnection value of the component or of its nearest ancestor that has one; 0 without.
int FollowsConnections(CODComponent* pComp)
{
    CODProperty* pProp = pComp->FindProperty(OD_PROP_FOLLOW_CONNECTION, TRUE);
    int nValue = 0;
    if (pProp) {
        try {
            pProp->GetIntValue(nValue);
        } catch (CODPropertyConversionException&) {
            return 0; // another kind of property (a damaged file) says nothing
        }
    }
    return nValue;
}

} // namespace

BOOL CODSymbolComponent::Owns(const CODPortComponent* pPort) const
{
    CODSymbolComponent* pOwner = pPort ? pPort->GetOwner() : nullptr;
    return pOwner && (pOwner == this || HasDescendant(pOwner));
}

// ---- Making and breaking

BOOL CODSymbolComponent::CanConnect(CODPortComponent*, CODPortComponent*) { return TRUE; }

CODConnection* CODSymbolComponent::Connect(CODPortComponent* pPort, CODPortComponent* pOther)
{
    // The connection goes to the list of the symbol owning the port: one that belongs to no symbol of
    // this one would never be re-routed from here.
    if (!pPort || !pOther || pPort == pOther || !Owns(pPort) || FindConnection(pPort, pOther))
        return nullptr;
    if (!pPort->CanConnectTo(pOther) || !pOther->CanConnectTo(pPort))
        return nullptr;
    SmartPtr<CODConnection> pConnection = new CODConnection(pPort, pOther);
    CODSymbolComponent* pOwner = pOther->GetOwner();
    // Listed once when both ports are this symbol's.
    BOOL bListed = AddConnection(pConnection);
    bListed = pOwner->AddConnection(pConnection) || bListed;
    if (!bListed)
        return nullptr;
    OnConnect(pConnection);
    pOwner->OnConnect(pConnection);
    return pConnection;
}

int CODSymbolComponent::RemoveOwnEntries(CODConnection* pConnection)
{
    int nRemoved = 0;
    for (int i = m_connections.GetCount() - 1; i >= 0; --i) {
        if (m_connections.GetAt(i) == pConnection) {
            m_connections.RemoveAt(i);
            ++nRemoved;
        }
    }
    // One reference per entry: a connection listed twice (both ports this symbol's) is not kept alive
    // by a reference that no list holds.
    for (int i = 0; i < nRemoved; ++i)
        pConnection->Release();
    return nRemoved;
}

void CODSymbolComponent::Disconnect(CODConnection* pConnection)
{
    if (!pConnection)
        return;
    SmartPtr<CODConnection> hold(pConnection);
    OnDisconnect(pConnection);
    if (m_connections.IndexOf(pConnection) >= 0) {
        RemoveOwnEntries(pConnection);
    } else {
        for (int i = 0; i < GetChildCount(); ++i) {
            auto* pSymbol = AsSymbol(GetChild(i));
            if (pSymbol && pSymbol->RemoveConnection(pConnection))
                break;
        }
    }
    CODPortComponent* pFar = GetOtherPort(pConnection);
    CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
    if (pOwner && pOwner->m_connections.IndexOf(pConnection) >= 0) {
        pOwner->OnDisconnect(pConnection);
        pOwner->RemoveOwnEntries(pConnection);
    }
    pConnection->Detach();
}

void CODSymbolComponent::DisconnectPorts(CODPortComponent* pPort, CODPortComponent* pOther)
{
    Disconnect(FindConnection(pPort, pOther));
}

void CODSymbolComponent::DisconnectSymbol(CODSymbolComponent* pSymbol)
{
    CODConnectionArray connections;
    GetConnectionsTo(pSymbol, connections);
    for (const SmartPtr<CODConnection>& pConnection : Hold(connections))
        Disconnect(pConnection);
}

int CODSymbolComponent::DisconnectAllExcept(const CODComponentSet* pComps)
{
    CODConnectionArray kept;
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComps->GetAt(i)))
            GetConnectionsTo(pSymbol, kept);
    }
    CODConnectionArray all;
    GetAllConnections(all);
    int nDisconnected = 0;
    for (const SmartPtr<CODConnection>& pConnection : Hold(all)) {
        if (kept.IndexOf(pConnection) < 0) {
            Disconnect(pConnection);
            ++nDisconnected;
        }
    }
    return nDisconnected;
}

void CODSymbolComponent::RemoveAllConnections()
{
    while (m_connections.GetCount() > 0) {
        SmartPtr<CODConnection> pConnection = m_connections.GetAt(m_connections.GetCount() - 1);
        OnDisconnect(pConnection);
        RemoveOwnEntries(pConnection);
        CODPortComponent* pFar = nullptr;
        if (pConnection->GetFirstPort() && !Owns(pConnection->GetFirstPort()))
            pFar = pConnection->GetFirstPort();
        else if (pConnection->GetSecondPort() && !Owns(pConnection->GetSecondPort()))
            pFar = pConnection->GetSecondPort();
        CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
        if (pOwner && pOwner->m_connections.IndexOf(pConnection) >= 0) {
            pOwner->OnDisconnect(pConnection);
            pOwner->RemoveOwnEntries(pConnection);
        }
        pConnection->Detach();
    }
}

void CODSymbolComponent::SwapOwnConnections(CODConnectionArray& connections)
{
    CODConnectionArray own;
    own.Copy(m_connections);
    m_connections.Copy(connections);
    connections.Copy(own);
}

BOOL CODSymbolComponent::AddConnection(CODConnection* pConnection)
{
    if (!pConnection)
        return FALSE;
    if (m_connections.IndexOf(pConnection) >= 0)
        return TRUE;
    CODPortComponent* pFirst = pConnection->GetFirstPort();
    CODPortComponent* pSecond = pConnection->GetSecondPort();
    if ((pFirst && pFirst->GetOwner() == this) || (pSecond && pSecond->GetOwner() == this)) {
        m_connections.Add(pConnection);
        pConnection->AddRef();
        return TRUE;
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pSymbol = AsSymbol(GetChild(i));
        if (pSymbol && pSymbol->AddConnection(pConnection))
            return TRUE;
    }
    return FALSE;
}

BOOL CODSymbolComponent::RemoveConnection(CODConnection* pConnection)
{
    if (pConnection && RemoveOwnEntries(pConnection) > 0)
        return TRUE;
    for (int i = 0; pConnection && i < GetChildCount(); ++i) {
        auto* pSymbol = AsSymbol(GetChild(i));
        if (pSymbol && pSymbol->RemoveConnection(pConnection))
            return TRUE;
    }
    return FALSE;
}

BOOL CODSymbolComponent::AttachAtOtherEnd(CODConnection* pConnection)
{
    CODPortComponent* pFar = GetOtherPort(pConnection);
    CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
    return pOwner ? pOwner->AddConnection(pConnection) : FALSE;
}

BOOL CODSymbolComponent::DetachAtOtherEnd(CODConnection* pConnection)
{
    CODPortComponent* pFar = GetOtherPort(pConnection);
    CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
    return pOwner ? pOwner->RemoveConnection(pConnection) : FALSE;
}

void CODSymbolComponent::AttachConnectionsAtOtherEnds()
{
    for (const SmartPtr<CODConnection>& pConnection : Hold(m_connections)) {
        // A connection between two ports of this symbol has no other end: detaching it there would
        // take it out of the own list.
        if (!Owns(GetOtherPort(pConnection)))
            AttachAtOtherEnd(pConnection);
    }
}

void CODSymbolComponent::DetachConnectionsAtOtherEnds()
{
    for (const SmartPtr<CODConnection>& pConnection : Hold(m_connections)) {
        if (!Owns(GetOtherPort(pConnection)))
            DetachAtOtherEnd(pConnection);
    }
}

// ---- Finding

CODConnection* CODSymbolComponent::FindConnection(CODPortComponent* pPort, CODPortComponent* pOther)
{
    for (int i = m_connections.GetCount() - 1; i >= 0; --i) {
        CODConnection* pConnection = m_connections.GetAt(i);
        if (pConnection->GetFirstPort() == pPort && pConnection->GetSecondPort() == pOther)
            return pConnection;
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pSymbol = AsSymbol(GetChild(i));
        if (CODConnection* pFound = pSymbol ? pSymbol->FindConnection(pPort, pOther) : nullptr)
            return pFound;
    }
    return nullptr;
}

CODPortComponent* CODSymbolComponent::GetOwnPort(CODConnection* pConnection)
{
    if (!pConnection)
        return nullptr;
    if (Owns(pConnection->GetFirstPort()))
        return pConnection->GetFirstPort();
    if (Owns(pConnection->GetSecondPort()))
        return pConnection->GetSecondPort();
    return nullptr;
}

CODPortComponent* CODSymbolComponent::GetOtherPort(CODConnection* pConnection)
{
    if (!pConnection)
        return nullptr;
    if (Owns(pConnection->GetFirstPort()))
        return pConnection->GetSecondPort();
    if (Owns(pConnection->GetSecondPort()))
        return pConnection->GetFirstPort();
    return nullptr;
}

BOOL CODSymbolComponent::IsFirstPortOwner(CODConnection* pConnection)
{
    return pConnection && pConnection->GetFirstPort() && pConnection->GetFirstPort()->GetOwner() == this;
}

void CODSymbolComponent::GetAllConnections(CODConnectionArray& connections)
{
    connections.Append(m_connections);
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pSymbol = AsSymbol(GetChild(i)))
            pSymbol->GetAllConnections(connections);
    }
}

void CODSymbolComponent::GetPortConnections(CODPortComponent* pPort, CODConnectionArray& connections)
{
    // In GetAllConnections' order, without listing the other connections first: a link asks for the
    // connection at an end each time it lays itself out.
    if (!pPort)
        return;
    for (int i = 0; i < m_connections.GetCount(); ++i) {
        CODConnection* pConnection = m_connections.GetAt(i);
        if (pConnection->GetFirstPort() == pPort || pConnection->GetSecondPort() == pPort)
            connections.Add(pConnection);
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        if (CODSymbolComponent* pSymbol = AsSymbol(GetChild(i)))
            pSymbol->GetPortConnections(pPort, connections);
    }
}

void CODSymbolComponent::GetPortConnectionsAt(int nIndex, CODConnectionArray& connections)
{
    if (nIndex < 0 || nIndex >= m_ports.GetCount())
        AfxThrowInvalidArgException();
    GetPortConnections(m_ports.GetAt(nIndex), connections);
}

int CODSymbolComponent::GetConnectionsTo(CODSymbolComponent* pSymbol, CODConnectionArray& connections)
{
    int nAdded = 0;
    for (int i = 0; pSymbol && i < m_connections.GetCount(); ++i) {
        CODConnection* pConnection = m_connections.GetAt(i);
        CODPortComponent* pFar = GetOtherPort(pConnection);
        if (pFar && pFar->GetOwner() == pSymbol) {
            connections.Add(pConnection);
            ++nAdded;
        }
    }
    return nAdded;
}

void CODSymbolComponent::GetConnectedSymbols(CODComponentSet& symbols)
{
    PointerMap<bool> seen;
    for (int i = 0; i < symbols.GetCount(); ++i)
        seen.Insert(symbols.GetAt(i), true);
    WalkConnectionsDepthFirst(this, [&](CODSymbolComponent* pFrom, CODConnection* pConnection) {
        CODPortComponent* pFar = pFrom->GetOtherPort(pConnection);
        CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
        if (!pOwner || !seen.Insert(pOwner, true).second)
            return static_cast<CODSymbolComponent*>(nullptr);
        symbols.Add(pOwner);
        return pOwner;
    });
}

void CODSymbolComponent::GetConnections(CODConnectionArray& connections)
{
    PointerMap<bool> seen;
    for (int i = 0; i < connections.GetCount(); ++i)
        seen.Insert(connections.GetAt(i), true);
    WalkConnectionsDepthFirst(this, [&](CODSymbolComponent* pFrom, CODConnection* pConnection) {
        CODPortComponent* pFar = pFrom->GetOtherPort(pConnection);
        // Only a connection met for the first time leads on: two following symbols joined to each
        // other would otherwise ask each other for ever.
        if (!pFar || !seen.Insert(pConnection, true).second)
            return static_cast<CODSymbolComponent*>(nullptr);
        connections.Add(pConnection);
        CODSymbolComponent* pOwner = pFar->GetOwner();
        bool bFollows = pOwner && pConnection->FarEndFollows(pFrom->GetOwnPort(pConnection));
        return bFollows ? pOwner : nullptr;
    });
}

// ---- Events

void CODSymbolComponent::ClearConnectionEvents()
{
    CODConnectionArray all;
    GetAllConnections(all);
    for (const SmartPtr<CODConnection>& pConnection : Hold(all))
        pConnection->ClearEvents();
}

BOOL CODSymbolComponent::PostPortEvent(CODPortComponent* pPort, int nCode, int nPriority)
{
    if (m_connections.GetCount() == 0 || !pPort)
        return FALSE;
    auto* pEvent = new CODConnectionEvent(pPort, nCode);
    BOOL bPosted = FALSE;
    for (int i = 0; i < m_connections.GetCount(); ++i) {
        CODConnection* pConnection = m_connections.GetAt(i);
        if (pConnection->GetFirstPort() == pPort || pConnection->GetSecondPort() == pPort)
            bPosted |= pConnection->PostEvent(pEvent, unsigned(nPriority));
    }
    pEvent->Release();
    return bPosted;
}

BOOL CODSymbolComponent::PostPortEvents(int nCode, int nPriority)
{
    for (int i = 0; i < m_ports.GetCount(); ++i)
        PostPortEvent(m_ports.GetAt(i), nCode, nPriority);
    PostPortEvent(m_pCenterPort, nCode, nPriority);
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pSymbol = AsSymbol(GetChild(i)))
            pSymbol->PostPortEvents(nCode, nPriority);
    }
    return TRUE;
}

void CODSymbolComponent::NotifyConnections(CODConnectionMap* pMap)
{
    // Nothing waiting, nothing delivered: a connection point asks at every connection made or broken.
    if (!HasQueuedEvents(this))
        return;
    CODConnectionMap own;
    if (!pMap)
        pMap = &own;
    SmartPtr<CODSymbolComponent> self = HoldWhileParented(this);
    CODConnectionArray all;
    GetAllConnections(all);
    for (const SmartPtr<CODConnection>& pConnection : Hold(all)) {
        if (pMap->IsRecorded(pConnection, nullptr))
            continue;
        int nDelivered = 0;
        while (pConnection->ProcessNextEvent(pConnection))
            ++nDelivered;
        if (nDelivered == 0)
            continue;
        pMap->Record(pConnection, nullptr);
        CODPortComponent* pFar = GetOtherPort(pConnection);
        if (CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr)
            pOwner->NotifyConnections(pMap);
    }
}

BOOL CODSymbolComponent::FollowConnection(CODConnection* pConnection)
{
    if (!pConnection || m_connections.IndexOf(pConnection) < 0)
        return FALSE;
    CODPortComponent* pOwn = GetOwnPort(pConnection);
    CODPortComponent* pFar = GetOtherPort(pConnection);
    if (!pOwn || !pFar)
        return TRUE;
    CPoint to = pFar->GetLocation(), from = pOwn->GetLocation();
    // A move by nothing would post events all the same, and two following symbols joined to each
    // other would answer each other for ever.
    if (to != from)
        Translate(Clamp(static_cast<long long>(to.x) - from.x), Clamp(static_cast<long long>(to.y) - from.y));
    return TRUE;
}

void CODSymbolComponent::OnConnect(CODConnection*) { }

void CODSymbolComponent::OnDisconnect(CODConnection*) { }

// ---- The listener part

BOOL CODSymbolComponent::HandleEvent(IEvent* pEvent)
{
    auto* pQuery = dynamic_cast<IQueryGuid*>(pEvent);
    void* pv = nullptr;
    if (!pQuery || !pQuery->QueryGuid(IID_IODConnectionEvent, &pv) || !pv)
        return FALSE;
    auto* pConnectionEvent = static_cast<IODConnectionEvent*>(pv);
    // A handler may take this symbol out of its parent (and so release it).
    SmartPtr<CODSymbolComponent> self = HoldWhileParented(this);
    CODComponent* pPort = pConnectionEvent->GetComponent();
    const int nCode = pConnectionEvent->GetCode();
    BOOL bResult = FALSE;
    for (const SmartPtr<CODConnection>& pConnection : Hold(m_connections)) {
        CODComponent* pFirst = pConnection->GetFirstPort();
        CODComponent* pSecond = pConnection->GetSecondPort();
        if (!pPort || (pPort != pFirst && pPort != pSecond))
            continue;
        if (nCode == 0)
            bResult = OnPortMoved(pConnection);
        else if (nCode == 1)
            bResult = OnPortRemoved(pConnection);
    }
    return bResult;
}

BOOL CODSymbolComponent::OnPortMoved(CODConnection* pConnection)
{
    if (!pConnection || m_connections.IndexOf(pConnection) < 0)
        return FALSE;
    if (FollowsConnections(this))
        return FollowConnection(pConnection);
    if (!pConnection->PortsCoincide())
        Disconnect(pConnection);
    return FALSE;
}

BOOL CODSymbolComponent::OnPortRemoved(CODConnection*) { return FALSE; }
