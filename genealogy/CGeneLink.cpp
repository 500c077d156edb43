/*
 * Builds the links and puts lists of link pointers in one of two orders, by the parents'
 * generation or by father and mother. The sorts move only the pointers, and both orders fall back
 * on sequence and sub-order.
 */
#include "genealogy/CGeneLink.h"
#include <algorithm>
#include <tuple>

CGeneLink::CGeneLink(int fatherId, int motherId, int sequence, int subOrder, int childId, int parentGeneration)
    : m_nFatherId(fatherId)
    , m_nMotherId(motherId)
    , m_nSequence(sequence)
    , m_nSubOrder(subOrder)
    , m_nParentGeneration(parentGeneration)
    , m_nChildId(childId)
{
}

bool LessLinkByParentGeneration::operator()(const CGeneLink* a, const CGeneLink* b) const
{
    return std::tie(a->m_nParentGeneration, a->m_nSequence, a->m_nSubOrder)
        < std::tie(b->m_nParentGeneration, b->m_nSequence, b->m_nSubOrder);
}

bool LessLinkByParents::operator()(const CGeneLink* a, const CGeneLink* b) const
{
    // The child id is not compared, so links equal in these four fields may come out in either
    // order.
    return std::tie(a->m_nFatherId, a->m_nMotherId, a->m_nSequence, a->m_nSubOrder)
        < std::tie(b->m_nFatherId, b->m_nMotherId, b->m_nSequence, b->m_nSubOrder);
}

void SortByParentGeneration(std::vector<CGeneLink*>& links)
{
    std::sort(links.begin(), links.end(), LessLinkByParentGeneration());
}

void SortByParents(std::vector<CGeneLink*>& links) { std::sort(links.begin(), links.end(), LessLinkByParents()); }
