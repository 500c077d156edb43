// The model's queries over its top-level components.
#include "diagram/model/CODModel.h"

// Asks the spatial index instead of walking the children, then sorts the set by child index; the
// point query also hit-tests each candidate's region.
int CODModel::GetComponentsIntersectingRect(CODComponentSet& comps, const CRect& rc)
{
    m_bspTree.GetIntersectingComponents(&comps, rc.left, rc.top, rc.right, rc.bottom);
    SortByChildIndex(comps);
    return comps.GetCount();
}

int CODModel::GetComponentsAtPoint(CODComponentSet& comps, int x, int y, int nTolerance)
{
    CODComponentSet candidates;
    m_bspTree.GetComponentsAtPoint(&candidates, x, y, nTolerance);
    for (int i = 0; i < candidates.GetCount(); ++i) {
        CODComponent* pComp = candidates.GetAt(i);
        CODRgn rgn = pComp->GetRegion();
        if (rgn.HitTest(x, y, nTolerance))
            comps.Add(pComp);
    }
    SortByChildIndex(comps);
    // Nothing here empties comps, so components the caller left in it are counted too.
    return comps.GetCount();
}
