/*
 * Records from which end each connection was reached, to tell connections inside a group of
 * symbols from those leading out of it. The key is a connection, referenced while it is in the
 * map; the value is the one port seen so far, or null once both ends have been seen. Symbols are
 * added first, each passing its connections to Record, and the owner queries then read the values.
 */
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/base/CODListedOnce.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"

namespace {

void AppendOwner(CODPortComponent* pPort, CODListedOnce& owners)
{
    if (pPort)
        owners.Add(pPort->GetOwner());
}

} // namespace

CODConnectionMap::~CODConnectionMap()
{
    // The entries are copied out and the map emptied before the first Release, since a release may
    // delete the connection and let go of its ports.
    std::vector<std::pair<CODConnection*, void*>> entries;
    POSITION pos = GetStartPosition();
    while (pos) {
        void *pKey, *pValue;
        GetNextAssoc(pos, pKey, pValue);
        entries.push_back({ static_cast<CODConnection*>(pKey), pValue });
    }
    RemoveAll();
    for (auto [pConnection, pValue] : entries) {
        // Only connections recorded from both ends lose their queued events; one reached from a
        // single end keeps them for its other holders.
        if (!pValue)
            pConnection->ClearEvents();
        pConnection->Release();
    }
}

void CODConnectionMap::Record(CODConnection* pConnection, CODPortComponent* pPort)
{
    if (!pConnection)
        return;
    void* pValue = nullptr;
    if (!Lookup(pConnection, pValue)) {
        pConnection->AddRef();
        // The port gets no reference from the map; it stays valid through others, such as the
        // connection itself.
        SetAt(pConnection, pPort);
    } else if (pValue != pPort) {
        // Port A recorded twice stays A; A and then B becomes null, and null stays null whatever
        // port follows.
        SetAt(pConnection, nullptr);
    }
}

BOOL CODConnectionMap::IsRecorded(CODConnection* pConnection, CODPortComponent* pPort) const
{
    void* pValue = nullptr;
    // A null value matches whichever port is asked about, as it stands for both ends.
    return Lookup(pConnection, pValue) && (!pValue || pValue == pPort);
}

void CODConnectionMap::AddSymbolConnections(CODSymbolComponent* pSymbol)
{
    if (!pSymbol)
        return;
    CCArray_T<CODConnection*, CODConnection*> connections;
    pSymbol->GetAllConnections(connections);
    for (int i = 0; i < connections.GetCount(); ++i) {
        CODConnection* pConnection = connections.GetAt(i);
        // A connection lacking a port has no symbol at that end, so it is neither inner nor
        // outgoing.
        if (!pConnection->GetFirstPort() || !pConnection->GetSecondPort())
            continue;
        if (CODPortComponent* pPort = pSymbol->GetOwnPort(pConnection))
            Record(pConnection, pPort);
    }
}

void CODConnectionMap::AddComponentConnections(const CODComponentSet* pComps)
{
    // A null set adds nothing, and a component that is not a symbol arrives as null and is passed
    // over.
    for (int i = 0; pComps && i < pComps->GetCount(); ++i)
        AddSymbolConnections(CODSymbolComponent::AsSymbol(pComps->GetAt(i)));
}

void CODConnectionMap::GetRecordedOwners(CODComponentSet& owners) const
{
    CODListedOnce listed(owners);
    POSITION pos = GetStartPosition();
    while (pos) {
        void *pKey, *pValue;
        GetNextAssoc(pos, pKey, pValue);
        auto* pConnection = static_cast<CODConnection*>(pKey);
        // For a connection between A and B recorded from A alone, only A's owner is added;
        // recorded from both, the two owners are.
        if (pValue) {
            AppendOwner(static_cast<CODPortComponent*>(pValue), listed);
        } else {
            AppendOwner(pConnection->GetFirstPort(), listed);
            AppendOwner(pConnection->GetSecondPort(), listed);
        }
    }
}

void CODConnectionMap::GetInnerConnectionOwners(CODComponentSet& owners) const
{
    CODListedOnce listed(owners);
    POSITION pos = GetStartPosition();
    while (pos) {
        void *pKey, *pValue;
        GetNextAssoc(pos, pKey, pValue);
        // A port here means that one end alone was recorded, so the connection leads out of the
        // group.
        if (pValue)
            continue;
        auto* pConnection = static_cast<CODConnection*>(pKey);
        AppendOwner(pConnection->GetFirstPort(), listed);
        AppendOwner(pConnection->GetSecondPort(), listed);
    }
}
