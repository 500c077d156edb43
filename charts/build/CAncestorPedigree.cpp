/*
 * Gathers a pedigree into slots with a queue, one person at a time from the start person outward.
 * Each slot taken from the queue is checked, gets its parents queued behind it and then moves to
 * the output list, so a child is in that list before its parents are looked at. The database's
 * current record is shared state: sort key and parent ids are taken from it before siblings are
 * read. The object owns its slots, in the list or still waiting.
 */
#include "charts/build/CAncestorPedigree.h"
#include "charts/progress/CLongOperation.h"
#include "genealogy/CDataBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

CAncestorPedigree::~CAncestorPedigree()
{
    for (CGeneItem* pSlot : m_slots)
        delete pSlot;
    // Entries before the front are already in m_slots or were deleted by Drop; deleting them here
    // would free them twice.
    for (size_t i = m_nQueueFront; i < m_queue.size(); ++i)
        delete m_queue[i];
}

int CAncestorPedigree::EffectiveGenerations() const
{
    // m_nDeepest counts generations asked for, even when nobody was found there. With 5 asked for
    // and the last known ancestors in generation 3, it stands at 4 and the answer is 3.
    return m_nDeepest != m_nGenerations ? m_nDeepest - 1 : m_nGenerations;
}

CGeneItem* CAncestorPedigree::NewSlot(int generation, int number, int personId, int spouseId, char kind)
{
    return new CGeneItem(generation, number, m_nSequence++, personId, spouseId, kind, nullptr, 0, 0);
}

void CAncestorPedigree::Append(CGeneItem* pSlot)
{
    if (m_bSlotPositions)
        pSlot->m_dSlotPosition = PositionInGeneration(pSlot->m_nNumber);
    m_slots.push_back(pSlot);
    ++m_generations[pSlot->m_nGeneration].m_nCount;
}

bool CAncestorPedigree::Gather(CDataBase& db, const Options& options, CLongOperation* pProgress)
{
    m_nGenerations = std::min(options.generations, kMostGenerations);
    m_bSlotPositions = options.slotPositions;
    const int startPerson = db.GetCurrentId();
    m_nSequence = 1;
    m_queue.push_back(NewSlot(1, 1, startPerson, 0, 'P'));
    if (startPerson == 0)
        GatherBlank(db, pProgress);
    else
        GatherPeople(db, startPerson, options, pProgress);
    return !m_slots.empty();
}

void CAncestorPedigree::GatherPeople(CDataBase& db, int startPerson, const Options& options, CLongOperation* pProgress)
{
    if (pProgress)
        pProgress->SetRange(db.GetRecordCount());
    while (m_nQueueFront < m_queue.size()) {
        if (pProgress)
            pProgress->Step();
        CGeneItem* pSlot = m_queue[m_nQueueFront++];
        db.ReadIndividual(pSlot->m_nPersonId);
        // The start person is kept even if the filter would refuse it. Each refused slot is
        // replaced by the next in the queue, and its record read, before anything below uses the
        // current record.
        while (pSlot->m_nPersonId != startPerson && !db.UseThisPerson()) {
            Drop(pSlot);
            if (m_nQueueFront == m_queue.size())
                return;
            pSlot = m_queue[m_nQueueFront++];
            db.ReadIndividual(pSlot->m_nPersonId);
        }
        // The generation of the parents is that of the slot taken, not of one dropped before it.
        const int generation = pSlot->m_nGeneration + 1;
        // Slots of the last generation ask for no parents, so they are neither marked 'D' here nor
        // remembered as placed.
        if (generation <= m_nGenerations) {
            m_nDeepest = std::max(m_nDeepest, generation);
            if (m_placed.count(pSlot->m_nPersonId))
                pSlot->m_cKind = 'D';
            else
                MakeParents(db, pSlot, generation, false);
            m_placed.insert(pSlot->m_nPersonId);
        }
        pSlot->m_sSortKey = db.GetSortKey();
        Append(pSlot);
        if (options.siblings)
            AddSiblings(db, pSlot);
    }
}

void CAncestorPedigree::GatherBlank(CDataBase& db, CLongOperation* pProgress)
{
    // At 31 generations the power is 2147483648, one more than an int holds, hence the cap.
    if (pProgress)
        pProgress->SetRange(int(std::min(std::pow(2.0, m_nGenerations), double(INT_MAX))));
    while (m_nQueueFront < m_queue.size()) {
        if (pProgress)
            pProgress->Step();
        CGeneItem* pSlot = m_queue[m_nQueueFront++];
        const int generation = pSlot->m_nGeneration + 1;
        if (generation <= m_nGenerations) {
            m_nDeepest = std::max(m_nDeepest, generation);
            MakeParents(db, pSlot, generation, true);
            m_placed.insert(pSlot->m_nPersonId);
        }
        pSlot->m_sSortKey = db.GetSortKey();
        Append(pSlot);
    }
}

// The mother is queued before the father. Blank trees make both, whatever the database holds.
void CAncestorPedigree::MakeParents(CDataBase& db, CGeneItem* pChild, int generation, bool blank)
{
    // Both ids belong to the record read last, so the child must still be the current one. Child 5
    // gets father 10 and mother 11; a missing parent leaves a null link.
    const int fatherId = db.GetFatherId();
    const int motherId = db.GetMotherId();
    CGeneItem* pMother = nullptr;
    CGeneItem* pFather = nullptr;
    if (blank || motherId != 0) {
        pMother = NewSlot(generation, 2 * pChild->m_nNumber + 1, motherId, 0, 'S');
        m_queue.push_back(pMother);
    }
    if (blank || fatherId != 0) {
        pFather = NewSlot(generation, 2 * pChild->m_nNumber, fatherId, motherId, 'M');
        m_queue.push_back(pFather);
    }
    if (blank)
        pMother->m_nSequence = pFather->m_nSequence = 0;
    pChild->m_pFirstNext = pFather;
    pChild->m_pLastNext = pMother;
}

void CAncestorPedigree::AddSiblings(CDataBase& db, const CGeneItem* pPerson)
{
    const int count = db.ReadSiblings();
    for (int i = 0; i < count; ++i) {
        const int id = db.GetSiblingId(i);
        // A sibling shares the person's generation, number and sequence. It is never queued, so
        // its own parents are not followed.
        auto pSibling = std::make_unique<CGeneItem>(
            pPerson->m_nGeneration, pPerson->m_nNumber, pPerson->m_nSequence, id, 0, 'B', nullptr, 0, 0);
        if (m_placed.count(id))
            pSibling->m_cKind = 'D';
        m_placed.insert(id);
        Append(pSibling.release());
        m_siblings.push_back(m_slots.back());
    }
}

// A slot the person filter refuses goes with all its ancestors (they were never queued: its parents are
// made only when it is taken). Its child no longer refers to it.
void CAncestorPedigree::Drop(CGeneItem* pSlot)
{
    // The child is already in the output list, but a slot keeps no link back to it, so the whole
    // list is searched.
    for (CGeneItem* pChild : m_slots) {
        if (pChild->m_pFirstNext == pSlot)
            pChild->m_pFirstNext = nullptr;
        if (pChild->m_pLastNext == pSlot)
            pChild->m_pLastNext = nullptr;
    }
    delete pSlot;
}

void CAncestorPedigree::ReadSortKeys(CDataBase& db)
{
    // Each reading replaces the database's current record, so this runs after gathering, and
    // before the builder sorts.
    for (CGeneItem* pSlot : m_siblings) {
        db.ReadIndividual(pSlot->m_nPersonId);
        pSlot->m_sSortKey = db.GetSortKey();
    }
}
