#include "diagram/model/CODBoundsChanges.h"

void CODBoundsChanges::Note(CODComponent* pComp, const CRect& rcBefore)
{
    if (pComp && m_index.emplace(pComp, m_changes.size()).second)
        m_changes.push_back(Change { pComp, rcBefore });
}

void CODBoundsChanges::Forget(CODComponent* pComp)
{
    auto it = m_index.find(pComp);
    if (it == m_index.end())
        return;
    m_changes[it->second].pComp = nullptr;
    m_index.erase(it);
}

void CODBoundsChanges::Clear()
{
    m_changes.clear();
    m_index.clear();
}
