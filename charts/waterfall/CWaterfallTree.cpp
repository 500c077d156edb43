/*
 * Lays out a person's partners and children as keyed slots. Expand makes partner slots in three
 * passes: recorded spouses, other parents named by the children left over, then one made-up
 * partner for the rest. Attach marks a child "USED", which keeps later passes from hanging it a
 * second time, so the order of the passes decides where a child goes.
 */
#include "charts/waterfall/CWaterfallTree.h"
#include "charts/waterfall/WaterfallKeys.h"
#include "genealogy/CDataBase.h"

#include <set>

void CWaterfallTree::PrepareRoot(CGeneItem* pRoot)
{
    pRoot->m_sGroupKey = OutlinePosition(0);
}

void CWaterfallTree::Expand(CDataBase& db, CGeneItem* pPerson)
{
    SlotList children;
    db.ReadChildren(children, -NextFamily());
    for (CGeneItem* pChild : children)
        Own(pChild);
    m_nPartners = 0;
    m_bFirstMade = false;

    const int recorded = db.ReadSpouses();
    for (int i = 0; i < recorded; ++i) {
        const int partnerId = db.GetSpouseId(i);
        CGeneItem* pPartner = MakePartner(pPerson, partnerId);
        AttachChildrenOf(partnerId, pPartner, children);
        // A spouse without matching children still gets a slot.
        m_slots.push_back(pPartner);
    }

    std::set<int> others; // ascending
    for (const CGeneItem* pChild : children)
        if (pChild->m_sSortKey != "USED") {
            // An id of 0 means no other parent is known; such a child waits for the last pass.
            const int other = pChild->m_nMotherId == pPerson->m_nPersonId ? pChild->m_nFatherId : pChild->m_nMotherId;
            if (other != 0)
                others.insert(other);
        }
    for (int other : others) {
        CGeneItem* pPartner = MakePartner(pPerson, other);
        AttachChildrenOf(other, pPartner, children);
        m_slots.push_back(pPartner);
    }

    // Children of an unknown other parent hang from one made-up partner, keyed by their place in the
    // person's child list counted from 1.
    CGeneItem* pMadeUp = nullptr;
    // The index runs over used children too: if only the third child is left, its key ends in
    // OutlinePosition(3).
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->m_sSortKey == "USED")
            continue;
        if (!pMadeUp)
            pMadeUp = MakePartner(pPerson, -pPerson->m_nPersonId);
        Attach(children[i], pMadeUp, pMadeUp->m_sGroupKey + OutlinePosition(int(i) + 1));
    }
    if (pMadeUp)
        m_slots.push_back(pMadeUp);
}

// A partner slot of the person, keyed by the order in which the person's partner slots are made. The
// first one made with a person's id is marked "FIRST".
CGeneItem* CWaterfallTree::MakePartner(CGeneItem* pPerson, int partnerId)
{
    CGeneItem* pPartner = Own(
        new CGeneItem(pPerson->m_nGeneration, 0, pPerson->m_nSequence, partnerId, pPerson->m_nPersonId, 'M', nullptr, 0, 0));
    // The made-up partner's negated id never takes the "FIRST" mark.
    if (partnerId > 0 && !m_bFirstMade) {
        pPartner->m_sSortKey = "FIRST";
        m_bFirstMade = true;
    }
    pPartner->m_pFromItem = pPerson;
    pPartner->m_sGroupKey = pPerson->m_sGroupKey + "$" + OutlinePosition(m_nPartners++);
    return pPartner;
}

void CWaterfallTree::AttachChildrenOf(int parentId, CGeneItem* pPartner, const SlotList& children)
{
    // Counts only the children attached here, from 0, so the keys under one partner have no gaps.
    int position = 0;
    for (CGeneItem* pChild : children)
        if (pChild->m_sSortKey != "USED" && (pChild->m_nMotherId == parentId || pChild->m_nFatherId == parentId))
            Attach(pChild, pPartner, pPartner->m_sGroupKey + OutlinePosition(position++));
}

void CWaterfallTree::Attach(CGeneItem* pChild, CGeneItem* pPartner, const CString& key)
{
    pChild->m_pFromItem = pPartner;
    // A partner shares the person's generation, so a person in generation 2 has children in 3.
    pChild->m_nGeneration = pPartner->m_nGeneration + 1;
    pChild->m_sSortKey = "USED";
    pChild->m_sGroupKey = key;
    Queue(pChild);
    // The first child attached stays first while each later one becomes last; an only child is
    // both.
    if (!pPartner->m_pFirstNext)
        pPartner->m_pFirstNext = pChild;
    pPartner->m_pLastNext = pChild;
}
