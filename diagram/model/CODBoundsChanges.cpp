/*
 * Pairs a list of changes with an index from component to list position.
 */
#include "diagram/model/CODBoundsChanges.h"

void CODBoundsChanges::Note(CODComponent* pComp, const CRect& rcBefore)
{
    if (pComp && m_index.Insert(pComp, m_changes.size()).second)
        m_changes.push_back(Change { pComp, rcBefore });
}

void CODBoundsChanges::Forget(CODComponent* pComp)
{
    const size_t* pAt = m_index.Find(pComp);
    if (!pAt)
        return;
    // Blanked, not erased: erasing would shift the positions kept in m_index.
    m_changes[*pAt].pComp = nullptr;
    m_index.Erase(pComp);
}

void CODBoundsChanges::Clear()
{
    m_changes.clear();
    m_index.Clear();
}
