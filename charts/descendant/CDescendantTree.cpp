/*
 * Turns each person expanded into partner slots and queued children. Expand runs three steps over
 * one list of children: recorded partners, other parents, then a made-up partner. Attach marks
 * each child it hangs from a partner, and the later steps take only unmarked children, so their
 * order decides which partner gets a child. Family carries the partner count and the previous
 * partner from step to step.
 */
#include "charts/descendant/CDescendantTree.h"
#include "genealogy/CDataBase.h"

#include <algorithm>
#include <cstdlib>

namespace {

// While gathering, the sort key serves as a mark: the first on a person's first partner, the
// second on a child that already hangs from a partner.
const char kFirst[] = "FIRST";
const char kUsed[] = "USED";

bool IsUsed(const CGeneItem* pChild) { return pChild->m_sSortKey == kUsed; }

} // namespace

bool CDescendantTree::Gather(CDataBase& db, const Options& options, CLongOperation* pProgress)
{
    // Must be set before gathering starts, because the steps of Expand read it.
    m_bBritish = options.british;
    return GatherFrom(db, options.generations, pProgress);
}

void CDescendantTree::Expand(CDataBase& db, CGeneItem* pPerson)
{
    std::vector<CGeneItem*> children;
    db.ReadChildren(children, -NextFamily());
    for (CGeneItem* pChild : children)
        Own(pChild);
    Family family;
    family.person = pPerson;
    AddRecordedPartners(db, family, children);
    AddOtherParents(family, children);
    // Has to come last, since it takes every child that is still unmarked.
    AddMadeUpPartner(family, children);
}

CGeneItem* CDescendantTree::MakePartner(Family& family, int personId, bool first)
{
    const CGeneItem* p = family.person;
    // The partner shares the person's generation and sequence, so it belongs to the same row; the
    // person's id goes in as its spouse id.
    CGeneItem* m = Own(new CGeneItem(p->m_nGeneration, 0, p->m_nSequence, personId, p->m_nPersonId, 'M', nullptr, 0, 0));
    if (first) {
        m->m_sSortKey = kFirst;
        family.hasFirst = true;
    }
    ++family.partners;
    // The drop-line chart chains its third and later partners to the partner before them.
    if (m_bBritish && family.partners > 2) {
        // The previous partner is set here, as two earlier calls have stored one. With partners A,
        // B and C, A and B point to the person, while C points to B and takes B's id as its spouse
        // id.
        m->m_pFromItem = family.previous;
        m->m_nSpouseId = family.previous->m_nPersonId;
    } else {
        m->m_pFromItem = family.person;
    }
    family.previous = m;
    return m;
}

// Children must be attached in their list order: the first call fixes the first child and each
// call moves the last one along.
void CDescendantTree::Attach(CGeneItem* pChild, CGeneItem* pPartner, const CGeneItem* pPerson)
{
    pChild->m_pFromItem = pPartner;
    pChild->m_nGeneration = pPerson->m_nGeneration + 1;
    pChild->m_sSortKey = kUsed;
    Queue(pChild);
    // The drop-line chart keeps a partner's first and last child in the FirstPartner and
    // LastPartner fields, the other chart in FirstNext and LastNext. Each chart's arranging
    // function reads the same pair.
    CGeneItem*& pFirst = m_bBritish ? pPartner->m_pFirstPartner : pPartner->m_pFirstNext;
    CGeneItem*& pLast = m_bBritish ? pPartner->m_pLastPartner : pPartner->m_pLastNext;
    if (!pFirst)
        pFirst = pChild;
    pLast = pChild;
}

// The drop-line chart puts the first of two or more partners in front of the person, who was the last
// slot appended.
void CDescendantTree::AppendPartner(Family& family, CGeneItem* pPartner, int count)
{
    if (!m_bBritish) {
        m_slots.push_back(pPartner);
        return;
    }
    if (count > 1 && pPartner->m_sSortKey == kFirst) {
        CGeneItem* p = family.person;
        pPartner->m_sGroupKey = "SWAPPED";
        p->m_sGroupKey = "SPOUSESWAPPED";
        // The person must already be in the list, as erasing at end() is undefined. A list ending
        // in P becomes A, P, and a second partner B then makes it A, P, B.
        m_slots.erase(std::find(m_slots.begin(), m_slots.end(), p));
        m_slots.push_back(pPartner);
        m_slots.push_back(p);
    } else if (pPartner->m_nPersonId != 0) {
        m_slots.push_back(pPartner);
    }
}

void CDescendantTree::AddRecordedPartners(CDataBase& db, Family& family, const std::vector<CGeneItem*>& children)
{
    int count = db.ReadSpouses();
    if (m_bBritish && !children.empty()) {
        // The children's other parents join the recorded partners; an unknown one stands as the
        // negative of the person's id, in the children too.
        count = db.ReadSpousesOfChildren(children);
        // For person 12 an unknown parent becomes -12, which the id comparison below can match
        // like any other partner. The zeros are replaced only after ReadSpousesOfChildren has had
        // the children.
        const int unknown = -family.person->m_nPersonId;
        for (CGeneItem* pChild : children) {
            if (pChild->m_nMotherId == 0)
                pChild->m_nMotherId = unknown;
            if (pChild->m_nFatherId == 0)
                pChild->m_nFatherId = unknown;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int id = db.GetSpouseId(i);
        CGeneItem* m = MakePartner(family, id, i == 0);
        for (CGeneItem* pChild : children)
            if (pChild->m_nMotherId == id || pChild->m_nFatherId == id)
                Attach(pChild, m, family.person);
        AppendPartner(family, m, count);
    }
}

void CDescendantTree::AddOtherParents(Family& family, const std::vector<CGeneItem*>& children)
{
    const int person = family.person->m_nPersonId;
    // The set drops duplicates and sorts, so these partners are made in ascending order of id.
    std::set<int> others;
    for (const CGeneItem* pChild : children) {
        if (IsUsed(pChild))
            continue;
        // For person 12, a child with father 12 and mother -12 has no known other parent and is
        // left for the made-up partner.
        if (m_bBritish && std::abs(pChild->m_nFatherId) == std::abs(pChild->m_nMotherId))
            continue;
        const int other = pChild->m_nMotherId == person ? pChild->m_nFatherId : pChild->m_nMotherId;
        if (other != 0)
            others.insert(other);
    }
    for (int other : others) {
        // Only a person without recorded partners gets a first partner here, and only from the
        // first turn of the loop, as MakePartner then sets hasFirst.
        CGeneItem* m = MakePartner(family, other, !family.hasFirst);
        for (CGeneItem* pChild : children)
            if (!IsUsed(pChild) && (pChild->m_nMotherId == other || pChild->m_nFatherId == other))
                Attach(pChild, m, family.person);
        AppendPartner(family, m, int(others.size()));
    }
}

// Children whose other parent is still unknown hang from one made-up partner, the negative of the
// person's id, which is never first and never put in front of the person.
void CDescendantTree::AddMadeUpPartner(Family& family, const std::vector<CGeneItem*>& children)
{
    CGeneItem* pMadeUp = nullptr;
    for (CGeneItem* pChild : children) {
        if (IsUsed(pChild))
            continue;
        // Made at the first child left over, so a person without such children gets no made-up
        // slot.
        if (!pMadeUp)
            pMadeUp = MakePartner(family, -family.person->m_nPersonId, false);
        Attach(pChild, pMadeUp, family.person);
    }
    if (pMadeUp)
        m_slots.push_back(pMadeUp);
}
