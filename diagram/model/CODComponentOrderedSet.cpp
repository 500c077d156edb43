/*
 * Keeps a set of components sorted by a comparison function given at construction. Both bulk
 * construction and InsertAll pass components one at a time to InsertOrdered, which finds the place
 * by a linear scan. The two comparators at the end order components by the centre of their bounds.
 */
#include "diagram/model/CODComponentOrderedSet.h"
#include "diagram/model/CODComponent.h"
#include <memory>

CODComponentOrderedSet::CODComponentOrderedSet(CODComponentCompareFn pfnCompare) : m_pfnCompare(pfnCompare) { }

CODComponentOrderedSet::CODComponentOrderedSet(CODComponentCompareFn pfnCompare, const ICollection_T<CODComponent*>* pComps)
    : m_pfnCompare(pfnCompare)
{
    InsertAll(pComps);
}

// Inserts before the first greater element, so equals keep their arrival order: adding 20 to 10,
// 20, 30 gives index 2. Without a comparison function it appends.
int CODComponentOrderedSet::InsertOrdered(CODComponent* pComp)
{
    int nIndex = GetCount();
    if (m_pfnCompare) {
        for (int i = 0; i < GetCount(); ++i) {
            CODComponent* pElement = GetAt(i);
            if (pElement && m_pfnCompare(pElement, pComp) > 0) {
                nIndex = i;
                break;
            }
        }
    }
    InsertAt(nIndex, pComp);
    return nIndex;
}

// Returns the index the first member received, which later insertions may shift; -1 when the
// collection is null or empty, or its first member is null.
int CODComponentOrderedSet::InsertAll(const ICollection_T<CODComponent*>* pComps)
{
    if (!pComps)
        return -1;
    std::unique_ptr<CCIterPos> pos(pComps->NewPosition());
    int nFirst = -1;
    bool bFirst = true;
    for (pComps->MoveFirst(*pos); !pComps->IsEnd(*pos); pComps->MoveNext(*pos)) {
        CODComponent* pComp = pComps->GetAt(*pos);
        if (pComp) {
            int nIndex = InsertOrdered(pComp);
            if (bFirst)
                nFirst = nIndex;
        }
        bFirst = false;
    }
    return nFirst;
}

namespace {
int Compare(LONGLONG a, LONGLONG b) { return a < b ? -1 : (a > b ? 1 : 0); }
}

// Halving truncates, so spans 0 to 11 and 0 to 10 both give 5 and compare equal.
int CompareCenterX(CODComponent* a, CODComponent* b)
{
    CRect ra = a->GetBounds(), rb = b->GetBounds();
    // 64-bit sums: coordinates near the int range must not wrap.
    return Compare((LONGLONG(ra.left) + ra.right) / 2, (LONGLONG(rb.left) + rb.right) / 2);
}

int CompareCenterY(CODComponent* a, CODComponent* b)
{
    CRect ra = a->GetBounds(), rb = b->GetBounds();
    return Compare((LONGLONG(ra.top) + ra.bottom) / 2, (LONGLONG(rb.top) + rb.bottom) / 2);
}
