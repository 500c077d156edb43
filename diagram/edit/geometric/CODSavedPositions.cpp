#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODSymbolComponent.h"

void CODSavedPositions::Save(CODComponent* pComp)
{
    if (!pComp || m_positions.count(pComp))
        return;
    pComp->AddRef();
    m_positions[pComp].reset(pComp->SavePosition());
    // The links and symbols connected to a symbol follow it: their places come back with it.
    if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp)) {
        CODComponentSet connected;
        pSymbol->GetConnectedSymbols(connected);
        for (int i = 0; i < connected.GetCount(); ++i)
            Save(connected.GetAt(i));
    }
}

void CODSavedPositions::Forget(CODComponent* pComp)
{
    auto it = m_positions.find(pComp);
    if (it == m_positions.end())
        return;
    m_positions.erase(it);
    pComp->Release();
}

void CODSavedPositions::Clear()
{
    while (!m_positions.empty())
        Forget(m_positions.begin()->first);
}

void CODSavedPositions::RestoreAll()
{
    for (auto& [pComp, pPosition] : m_positions)
        pComp->RestorePosition(pPosition.get());
    CODConnectionMap map;
    for (auto& [pComp, pPosition] : m_positions) {
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp))
            pSymbol->NotifyConnections(&map);
    }
}
