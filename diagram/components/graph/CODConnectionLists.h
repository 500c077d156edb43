#pragma once
// The own connection lists of symbols as they stand, each given back later in that order: taking a
// symbol out of the model takes its connections off the far ends, and putting it back adds them at the
// ends of those lists, so a symbol would be written with its connections in another order. Each saved
// symbol and connection is referenced while it is kept.
// The port comes before the connection, whose inline code holds ports.
#include "diagram/components/graph/CODPortComponent.h"

#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include <unordered_set>
#include <utility>
#include <vector>

class CODConnectionLists {
public:
    // The lists of every symbol of the component's tree; with bNeighbours also those of the symbols at
    // the far ends of their connections. A symbol saved already keeps its first list.
    void Save(CODComponent* pComp, bool bNeighbours);
    // Each symbol whose list holds the same connections as saved (as often each) gets the saved order
    // back; one whose connections changed meanwhile keeps its list.
    void Restore() const;
    void Clear()
    {
        m_lists.clear();
        m_saved.clear();
    }

private:
    void SaveList(CODSymbolComponent* pSymbol);

    std::vector<std::pair<SmartPtr<CODSymbolComponent>, std::vector<SmartPtr<CODConnection>>>> m_lists;
    // The symbols of m_lists, for the question whether one is saved: deleting a whole chart saves
    // thousands.
    std::unordered_set<const CODSymbolComponent*> m_saved;
};
