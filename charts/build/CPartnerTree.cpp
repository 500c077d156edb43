/*
 * Walks down from the start person through a first-in, first-out queue. GatherFrom queues the root
 * slot, then Take reads the next person and Expand, supplied by the derived class, queues further
 * slots until none are left. Slots passed to Own live as long as the tree, so the list can hold
 * plain pointers.
 */
#include "charts/build/CPartnerTree.h"
#include "charts/progress/CLongOperation.h"
#include "genealogy/CDataBase.h"

#include <algorithm>

// With 5 asked for, a deepest generation of 4 gives 5, but 3 gives 3.
int CPartnerTree::EffectiveGenerations() const
{
    return m_nGenerations == m_nDeepest + 1 ? m_nGenerations : m_nDeepest;
}

CGeneItem* CPartnerTree::Own(CGeneItem* pSlot)
{
    m_owned.emplace_back(pSlot);
    return pSlot;
}

bool CPartnerTree::GatherFrom(CDataBase& db, int generations, CLongOperation* pProgress)
{
    m_nGenerations = generations;
    m_nStartPerson = db.GetCurrentId();
    if (m_nStartPerson == 0)
        return false;
    CGeneItem* pRoot = Own(new CGeneItem(1, 0, -1, m_nStartPerson, 0, 'P', nullptr, 0, 0));
    PrepareRoot(pRoot);
    m_queue.push_back(pRoot);
    if (pProgress)
        pProgress->SetRange(db.GetRecordCount());
    while (CGeneItem* pSlot = Take(db, pProgress)) {
        ++m_generations[pSlot->m_nGeneration].m_nCount;
        // Skipping here also queues no children, which ends the walk, and leaves the person out of
        // the expanded set.
        if (pSlot->m_nGeneration > generations)
            continue; // counted, not placed
        m_nDeepest = std::max(m_nDeepest, pSlot->m_nGeneration);
        m_slots.push_back(pSlot);
        if (m_expanded.count(pSlot->m_nPersonId))
            pSlot->m_cKind = 'D';
        else
            Expand(db, pSlot);
        m_expanded.insert(pSlot->m_nPersonId);
    }
    return !m_slots.empty();
}

// The next slot whose person passes the person filter (the start person always does), its person
// read; null when the queue has run out. A dropped slot's descendants are never queued.
CGeneItem* CPartnerTree::Take(CDataBase& db, CLongOperation* pProgress)
{
    if (m_queue.empty())
        return nullptr;
    if (pProgress)
        pProgress->Step();
    // One call may drop several slots but steps the progress once.
    while (!m_queue.empty()) {
        CGeneItem* pSlot = m_queue.front();
        m_queue.pop_front();
        db.ReadIndividual(pSlot->m_nPersonId);
        if (pSlot->m_nPersonId == m_nStartPerson || db.UseThisPerson())
            return pSlot;
    }
    return nullptr;
}
