#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/model/CODModel.h"
#include <algorithm>

namespace {

// The same entries, each as often, in any order.
bool SameEntries(const CODConnectionArray& a, const CODConnectionArray& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    auto count = [](const CODConnectionArray& list, CODConnection* p) {
        int n = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            n += list.GetAt(i) == p;
        return n;
    };
    for (int i = 0; i < a.GetCount(); ++i) {
        if (count(a, a.GetAt(i)) != count(b, a.GetAt(i)))
            return false;
    }
    return true;
}

// Every symbol of the component's tree.
void CollectSymbols(CODComponent* pComp, std::vector<CODSymbolComponent*>& symbols)
{
    if (auto* pSymbol = CODSymbolComponent::AsSymbol(pComp))
        symbols.push_back(pSymbol);
    for (int i = 0; i < pComp->GetChildCount(); ++i)
        CollectSymbols(pComp->GetChild(i), symbols);
}

} // namespace

CODDeleteCommand::~CODDeleteCommand() { ReleaseConnectionLists(); }

void CODDeleteCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Delete Command: %d components", GetComponentArray().GetCount());
}

BOOL CODDeleteCommand::Execute()
{
    SaveConnectionLists();
    GetSavedIndexes().RemoveAll();
    SaveIndexes(&GetComponentArray());
    GetModel()->RemoveChildren(&GetComponentArray());
    NotifyObservers();
    return TRUE;
}

CODCommand* CODDeleteCommand::CreateInverseCommand() const
{
    auto* pInsert = new CODInsertCommand(GetModel());
    pInsert->SetAddAll(TRUE);
    pInsert->SetKeepNames(TRUE);
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i) {
        CODComponent* pComp = comps.GetAt(i);
        pInsert->AddComponent(pComp);
        int nIndex;
        if (GetSavedIndex(pComp, nIndex))
            pInsert->GetSavedIndexes().SetAt(pComp, nIndex);
    }
    return pInsert;
}

// The components come back by their indexes, and their connections at the ends of the lists: each
// symbol gets the order it had (unless its list changed meanwhile).
BOOL CODDeleteCommand::Unexecute()
{
    const BOOL bDone = CODIndexedCommand::Unexecute();
    for (auto& [pSymbol, pList] : m_connectionLists) {
        if (SameEntries(pSymbol->GetOwnConnections(), *pList))
            pSymbol->SwapOwnConnections(*pList);
    }
    ReleaseConnectionLists();
    return bDone;
}

void CODDeleteCommand::SaveConnectionLists()
{
    ReleaseConnectionLists();
    // The symbols that go and those they are joined to: the removal takes each connection off the
    // far end, and putting the components back adds it at the end of the list.
    std::vector<CODSymbolComponent*> symbols;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i)
        CollectSymbols(comps.GetAt(i), symbols);
    const size_t nGoing = symbols.size();
    for (size_t n = 0; n < nGoing; ++n) {
        const CODConnectionArray& connections = symbols[n]->GetOwnConnections();
        for (int i = 0; i < connections.GetCount(); ++i) {
            CODPortComponent* pFar = symbols[n]->GetOtherPort(connections.GetAt(i));
            if (CODSymbolComponent* pNeighbour = pFar ? pFar->GetOwner() : nullptr)
                symbols.push_back(pNeighbour);
        }
    }
    for (CODSymbolComponent* pSymbol : symbols) {
        if (std::any_of(m_connectionLists.begin(), m_connectionLists.end(),
                [pSymbol](const auto& entry) { return entry.first == pSymbol; }))
            continue;
        auto pList = std::make_unique<CODConnectionArray>();
        pList->Copy(pSymbol->GetOwnConnections());
        for (int j = 0; j < pList->GetCount(); ++j)
            pList->GetAt(j)->AddRef();
        m_connectionLists.emplace_back(pSymbol, std::move(pList));
    }
}

void CODDeleteCommand::ReleaseConnectionLists()
{
    for (auto& [pSymbol, pList] : m_connectionLists) {
        for (int i = 0; i < pList->GetCount(); ++i)
            pList->GetAt(i)->Release();
    }
    m_connectionLists.clear();
}
