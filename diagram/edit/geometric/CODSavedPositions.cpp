#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/geometric/ODAttachedComponents.h"

void CODSavedPositions::Save(CODComponent* pComp)
{
    if (!pComp || m_positions.count(pComp))
        return;
    // The links and the following symbols attached to a component change with it: their places come
    // back with it.
    CODComponentSet members, changing;
    members.Add(pComp);
    ODAppendAttached(members, changing, false);
    for (int i = 0; i < changing.GetCount(); ++i) {
        CODComponent* pChanging = changing.GetAt(i);
        if (m_positions.count(pChanging))
            continue;
        pChanging->AddRef();
        m_positions[pChanging].reset(pChanging->SavePosition());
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
