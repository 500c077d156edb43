// What the controller finds under the mouse: a selectable component, a handle or vertex of a selected
// component, a segment of a selected line.
#include "diagram/edit/CODController.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"

#include <algorithm>
#include <cstdlib>

CODComponent* CODViewport::HitTestComponent(int x, int y)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return nullptr;
    CODComponentSet comps;
    pModel->GetComponentsAtPoint(comps, x, y, m_nHitTolerance);
    for (int i = comps.GetCount() - 1; i >= 0; --i) {
        CODComponent* pComp = comps.GetAt(i);
        auto* pEdit = dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT));
        if (pComp->GetParent() == pModel && pEdit && pEdit->GetCanSelect())
            return pComp;
    }
    return nullptr;
}

namespace {

// The selected components whose bounds, widened by the margin, hold the point, in selection order.
void SelectedNear(CODComponentSet& near, CODController* pController, int x, int y, const CSize& margin)
{
    if (!pController)
        return;
    const CODComponentSet& selection = pController->GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        CRect rc = selection.GetAt(i)->GetBounds();
        rc.InflateRect(margin.cx, margin.cy);
        if (rc.left <= x && x <= rc.right && rc.top <= y && y <= rc.bottom)
            near.Add(selection.GetAt(i));
    }
}

} // namespace

CSize CODViewport::GetHandleSizeLogical()
{
    CSize half(m_nHandleHalfWidth, m_nHandleHalfHeight);
    DPtoLPSize(half);
    return CSize(std::abs(half.cx), std::abs(half.cy));
}

CODComponent* CODViewport::HitTestVertex(int x, int y, int& nIndex)
{
    CODComponentSet near;
    SelectedNear(near, GetODController(), x, y, GetHandleSizeLogical());
    CPoint ptDevice(x, y);
    LPtoDPPoints(&ptDevice, 1);
    for (int i = near.GetCount() - 1; i >= 0; --i) {
        CODComponent* pComp = near.GetAt(i);
        CODPointArray points;
        pComp->GetHandles(points, ShowsVertices(pComp));
        for (nIndex = 0; nIndex < int(points.GetSize()); ++nIndex) {
            CPoint pt = points[nIndex];
            if (pt.x == -1)
                continue;
            LPtoDPPoints(&pt, 1);
            CRect rc = GetToleranceRect(pt.x, pt.y);
            rc.InflateRect(3, 3);
            if (rc.left <= ptDevice.x && ptDevice.x <= rc.right && rc.top <= ptDevice.y && ptDevice.y <= rc.bottom)
                return pComp;
        }
    }
    nIndex = 0;
    return nullptr;
}

CODComponent* CODViewport::HitTestSegment(int x, int y, int& nIndex)
{
    // The handle margin in logical units, as the vertex test takes it, and never less than the
    // tolerance of the segment test itself: a segment within the tolerance is found at every zoom.
    CSize margin = GetHandleSizeLogical();
    margin.cx = std::max(int(margin.cx), m_nHitTolerance);
    margin.cy = std::max(int(margin.cy), m_nHitTolerance);
    CODComponentSet near;
    SelectedNear(near, GetODController(), x, y, margin);
    for (int i = near.GetCount() - 1; i >= 0; --i) {
        CODComponent* pComp = near.GetAt(i);
        if (!ShowsVertices(pComp))
            continue;
        CODRgn rgn;
        pComp->GetShapeRegion(rgn);
        nIndex = rgn.FindPolygon(x, y, m_nHitTolerance);
        if (nIndex >= 0)
            return pComp;
    }
    nIndex = -1;
    return nullptr;
}
