/*
 * Takes copies of symbols' connection lists before a change and puts their order back afterwards.
 * Save gathers the symbols first and copies each list once; Restore swaps a copy in only where
 * nothing but the order can differ. Restore leaves the copies in place, so Clear must come before
 * the same symbols can be saved afresh.
 */
#include "diagram/components/graph/CODConnectionLists.h"
#include <algorithm>

namespace {

// Every symbol of the component's tree.
void CollectSymbols(CODComponent* pComp, std::vector<CODSymbolComponent*>& symbols)
{
    if (auto* pSymbol = CODSymbolComponent::AsSymbol(pComp))
        symbols.push_back(pSymbol);
    for (int i = 0; i < pComp->GetChildCount(); ++i)
        CollectSymbols(pComp->GetChild(i), symbols);
}

// The same entries, each as often, in any order.
bool SameEntries(const CODConnectionArray& list, const std::vector<SmartPtr<CODConnection>>& saved)
{
    // With equal sizes, equal counts for each saved entry leave no room for a foreign one. Saved
    // A, A, B against a list A, B, B fails, as A occurs twice in one and once in the other.
    if (size_t(list.GetCount()) != saved.size())
        return false;
    for (const SmartPtr<CODConnection>& pConnection : saved) {
        int nInList = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            nInList += list.GetAt(i) == pConnection;
        if (nInList != std::count(saved.begin(), saved.end(), pConnection))
            return false;
    }
    return true;
}

} // namespace

void CODConnectionLists::SaveList(CODSymbolComponent* pSymbol)
{
    // The set holds plain pointers; the counted reference in m_lists keeps them valid, so the two
    // must be filled and cleared together.
    if (!m_saved.insert(pSymbol).second)
        return;
    const CODConnectionArray& connections = pSymbol->GetOwnConnections();
    m_lists.emplace_back(pSymbol,
        std::vector<SmartPtr<CODConnection>>(connections.GetData(), connections.GetData() + connections.GetCount()));
}

void CODConnectionLists::Save(CODComponent* pComp, bool bNeighbours)
{
    std::vector<CODSymbolComponent*> symbols;
    CollectSymbols(pComp, symbols);
    // Fixed before neighbours are appended to the same vector, so the loop stops at direct
    // neighbours and does not go on to theirs. A symbol appended twice does no harm, since
    // SaveList ignores the repeat.
    const size_t nOwn = symbols.size();
    for (size_t n = 0; bNeighbours && n < nOwn; ++n) {
        const CODConnectionArray& connections = symbols[n]->GetOwnConnections();
        for (int i = 0; i < connections.GetCount(); ++i) {
            CODPortComponent* pFar = symbols[n]->GetOtherPort(connections.GetAt(i));
            if (CODSymbolComponent* pNeighbour = pFar ? pFar->GetOwner() : nullptr)
                symbols.push_back(pNeighbour);
        }
    }
    for (CODSymbolComponent* pSymbol : symbols)
        SaveList(pSymbol);
}

void CODConnectionLists::Restore() const
{
    for (const auto& [pSymbol, saved] : m_lists) {
        // Swapping in a copy with other entries would bring back a removed connection or lose a
        // new one.
        if (!SameEntries(pSymbol->GetOwnConnections(), saved))
            continue;
        // The same connections change places with the list, their references with them.
        CODConnectionArray ordered;
        for (const SmartPtr<CODConnection>& pConnection : saved)
            ordered.Add(pConnection);
        pSymbol->SwapOwnConnections(ordered);
    }
}
