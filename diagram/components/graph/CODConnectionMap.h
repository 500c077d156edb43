#pragma once
// The bookkeeping of one round of event delivery (one move, one removal, one tracker step): each
// connection is entered with the end that lies among the symbols recorded so far, or with null once
// both ends have been recorded or its events were delivered (the connection is then done).
// Every connection in the map is held by one reference; the map is never stored.
#include "diagram/base/CODComponentSet.h"
#include "platform/base/Collections.h"

class CODConnection;
class CODPortComponent;
class CODSymbolComponent;

class CODConnectionMap : public CMapPtrToPtr {
public:
    CODConnectionMap() = default;
    // Done connections have their queues emptied; every connection is released.
    ~CODConnectionMap() override;

    // A new connection is entered with the port; one already entered with another port becomes done.
    void Record(CODConnection* pConnection, CODPortComponent* pPort);
    // Entered with that port, or done.
    BOOL IsRecorded(CODConnection* pConnection, CODPortComponent* pPort) const;
    // Records every connection of the symbol (and its child symbols) that has both ports, with the end
    // that belongs to the symbol.
    void AddSymbolConnections(CODSymbolComponent* pSymbol);
    void AddComponentConnections(const CODComponentSet* pComps);
    // The owners of both ends of the done connections and of the recorded end of the others, each
    // appended once.
    void GetRecordedOwners(CODComponentSet& owners) const;
    // The owners of both ends of the done connections (both ends inside the moved set), each appended
    // once.
    void GetInnerConnectionOwners(CODComponentSet& owners) const;
};
