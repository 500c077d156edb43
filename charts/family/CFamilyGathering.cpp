#include "charts/family/CFamilyGathering.h"
#include "charts/progress/CLongOperation.h"
#include "genealogy/CDataBase.h"

#include <algorithm>
#include <tuple>
#include <utility>

CGeneItem* CFamilyGathering::Adopt(std::unique_ptr<CGeneItem> slot)
{
    m_made.push_back(std::move(slot));
    return m_made.back().get();
}

CGeneItem* CFamilyGathering::NewSlot(int generation, int number, int sequence, int personId, int spouseId)
{
    return Adopt(std::make_unique<CGeneItem>(generation, number, sequence, personId, spouseId, 'P', nullptr, 0, 0));
}

// A slot may stand in the stack twice (a partner reached again while it waits); the first time it is
// taken it is placed, and the second time it is skipped.
void CFamilyGathering::Push(CGeneItem* pSlot)
{
    m_stack.push_back(pSlot);
    m_waiting.emplace(pSlot->m_nPersonId, pSlot);
}

CGeneItem* CFamilyGathering::Take()
{
    CGeneItem* p = m_stack.back();
    m_stack.pop_back();
    auto it = m_waiting.find(p->m_nPersonId);
    if (it != m_waiting.end() && it->second == p)
        m_waiting.erase(it);
    return p;
}

CGeneItem* CFamilyGathering::Waiting(int personId) const
{
    auto it = m_waiting.find(personId);
    return it == m_waiting.end() ? nullptr : it->second;
}

CGeneItem* CFamilyGathering::PlacedSlot(int personId) const
{
    auto it = m_placed.find(personId);
    return it == m_placed.end() ? nullptr : it->second;
}

bool CFamilyGathering::Gather(CDataBase& db, const Window& window, CLongOperation* pProgress)
{
    m_window = window;
    const int startPerson = db.GetCurrentId();
    Push(NewSlot(window.descendants, 1 << std::clamp(window.descendants, 0, 30), 1, startPerson, 0));
    if (pProgress)
        pProgress->SetRange(db.GetRecordCount());
    while (!m_stack.empty()) {
        if (pProgress)
            pProgress->Step();
        CGeneItem* p = Take();
        db.ReadIndividual(p->m_nPersonId);
        if ((p->m_nPersonId != startPerson && !db.UseThisPerson()) || PlacedSlot(p->m_nPersonId))
            continue;
        const bool male = db.GetSex() == "M";
        Place(db, p);
        if (p->m_nGeneration < window.ancestors + window.descendants)
            AddParents(db, p);
        if (p->m_nFatherId != 0 || p->m_nMotherId != 0)
            m_links.push_back(m_madeLinks
                                  .emplace_back(std::make_unique<CGeneLink>(p->m_nFatherId, p->m_nMotherId,
                                      p->m_nSequence, p->m_nSubOrder, p->m_nPersonId, p->m_nGeneration + 1))
                                  .get());
        AddSiblings(db, p);
        if (p->m_nGeneration > 0)
            AddChildren(db, p);
        AddPartners(db, p, male);
    }
    return !m_slots.empty();
}

void CFamilyGathering::Place(CDataBase& db, CGeneItem* p)
{
    m_placed[p->m_nPersonId] = p;
    ++m_generations[p->m_nGeneration].m_nCount;
    p->m_sSortKey = db.GetSortKey();
    m_slots.push_back(p);
}

// The placed slot of the parent, or the one waiting, or a new one that is taken after everything
// already waiting.
CGeneItem* CFamilyGathering::Parent(int personId, const CGeneItem* p, int number, int spouseId)
{
    if (personId < 1)
        return nullptr;
    if (CGeneItem* pKnown = PlacedSlot(personId) ? PlacedSlot(personId) : Waiting(personId))
        return pKnown;
    CGeneItem* pParent = NewSlot(p->m_nGeneration + 1, number, m_nNext++, personId, spouseId);
    m_stack.push_front(pParent);
    m_waiting.emplace(personId, pParent);
    return pParent;
}

void CFamilyGathering::AddParents(CDataBase& db, CGeneItem* p)
{
    const int fatherId = db.GetFatherId();
    const int motherId = db.GetMotherId();
    // The numbers place nothing; deep windows let them wrap rather than overflow.
    const int father = int(2u * unsigned(p->m_nNumber));
    CGeneItem* pFather = Parent(fatherId, p, father, motherId);
    CGeneItem* pMother = Parent(motherId, p, int(unsigned(father) + 1u), fatherId);
    p->m_pFirstNext = pFather;
    p->m_nFatherId = pFather ? pFather->m_nPersonId : 0;
    p->m_pLastNext = pMother;
    p->m_nMotherId = pMother ? pMother->m_nPersonId : 0;
}

// Brothers and sisters share the person's parents, so they join the person's family group (its
// sequence and its sub-order: a partner's siblings stand with the partner, not with the person whose
// partner it is).
void CFamilyGathering::AddSiblings(CDataBase& db, CGeneItem* p)
{
    // Siblings are the accepted children of the same father and mother: once one of them brought the
    // others, the rest would find them all known, after reading every one of them again (a family of
    // n children cost n x n readings).
    if (!m_siblingsRead.emplace(db.GetFatherId(), db.GetMotherId()).second)
        return;
    const int count = db.ReadSiblings();
    for (int i = 0; i < count; ++i) {
        const int id = db.GetSiblingId(i);
        if (id < 1 || Known(id))
            continue;
        CGeneItem* pSibling = NewSlot(p->m_nGeneration, p->m_nNumber, p->m_nSequence, id, 0);
        pSibling->m_nSubOrder = p->m_nSubOrder;
        Push(pSibling);
    }
}

// The children of one reading share its sequence. Children of different couples (half-siblings)
// get a sub-order per couple, so that each couple's children form a bracket of their own, which is
// joined to that couple's connector.
void CFamilyGathering::AddChildren(CDataBase& db, CGeneItem* p)
{
    std::vector<CGeneItem*> read;
    db.ReadChildren(read, m_nNext);
    std::vector<std::unique_ptr<CGeneItem>> children;
    for (CGeneItem* pChild : read)
        children.emplace_back(pChild);
    ++m_nNext;
    std::map<std::pair<int, int>, int> subOrders; // (father, mother) -> sub-order
    for (std::unique_ptr<CGeneItem>& child : children) {
        if (Known(child->m_nPersonId))
            continue;
        const std::pair<int, int> couple(child->m_nFatherId, child->m_nMotherId);
        auto it = subOrders.find(couple);
        if (it == subOrders.end())
            it = subOrders.emplace(couple, subOrders.empty() ? 0 : m_nNext++).first;
        child->m_nSubOrder = it->second;
        child->m_nGeneration = p->m_nGeneration - 1;
        child->m_nNumber = p->m_nNumber / 2;
        child->m_cKind = 'P';
        Push(Adopt(std::move(child)));
    }
}

// Every partner makes a couple record. A partner already placed is left as it is; one waiting is
// taken next; a new one is a family group of its own beside the person.
void CFamilyGathering::AddPartners(CDataBase& db, CGeneItem* p, bool male)
{
    const int count = db.ReadSpouses();
    for (int i = 0; i < count; ++i) {
        const int s = db.GetSpouseId(i);
        if (s < 1)
            continue;
        const int fatherId = male ? p->m_nPersonId : s;
        const int motherId = male ? s : p->m_nPersonId;
        m_links.push_back(
            m_madeLinks.emplace_back(std::make_unique<CGeneLink>(fatherId, motherId, 0, 0, p->m_nPersonId, p->m_nGeneration))
                .get());
        if (PlacedSlot(s))
            continue;
        CGeneItem* pPartner = Waiting(s);
        if (!pPartner) {
            pPartner = NewSlot(p->m_nGeneration, 0, p->m_nSequence, s, p->m_nPersonId);
            pPartner->m_nSubOrder = m_nNext++;
            pPartner->m_pFromItem = p;
        }
        Push(pPartner);
    }
}

// A couple whose children were gathered into more than one family group (a child reached first as
// somebody's partner stands in a group of its own) keeps a record for each group, so that every group
// is joined to its parents; records of the same group and couple records are dropped then.
void CFamilyGathering::CleanUpLinks()
{
    SortByParents(m_links);
    LinkList kept;
    for (size_t i = 0; i < m_links.size(); ++i) {
        const CGeneLink* pLink = m_links[i];
        const CGeneLink* pNext = i + 1 < m_links.size() ? m_links[i + 1] : nullptr;
        const bool lastOfPair = !pNext
            || std::tie(pLink->m_nFatherId, pLink->m_nMotherId) != std::tie(pNext->m_nFatherId, pNext->m_nMotherId);
        const bool lastOfGroup = lastOfPair
            || std::tie(pLink->m_nSequence, pLink->m_nSubOrder) != std::tie(pNext->m_nSequence, pNext->m_nSubOrder);
        if (lastOfPair || (lastOfGroup && pLink->m_nSequence != 0))
            kept.push_back(m_links[i]);
    }
    m_links = std::move(kept);
}
