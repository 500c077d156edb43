// The viewport's drawing road: the update rectangle, background, grid, page bounds, components and
// selection handles.
#include "diagram/components/windows/CODWndComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

namespace {

// Depth of the window drawings under way (DrawRect on a DC that is not printing).
int g_nWindowDrawings = 0;

// Counts nested drawings rather than setting a flag, so an inner scope that ends leaves the outer
// one still marked. The bool adds 1 or 0, and the destructor takes off the same amount; a copy
// would take it off twice, hence the deleted copying.
class CWindowDrawingScope {
public:
    explicit CWindowDrawingScope(bool bActive) : m_bActive(bActive) { g_nWindowDrawings += m_bActive; }
    ~CWindowDrawingScope() { g_nWindowDrawings -= m_bActive; }
    CWindowDrawingScope(const CWindowDrawingScope&) = delete;
    CWindowDrawingScope& operator=(const CWindowDrawingScope&) = delete;

private:
    bool m_bActive;
};

} // namespace

// The counter belongs to the file, not to a viewport: this is true while any viewport is inside a
// DrawRect that is not printing.
BOOL CODViewport::IsDrawingWindow() { return g_nWindowDrawings > 0; }

void CODViewport::Draw(CDC* pDC)
{
    CRect rc;
    // Passing FALSE asks for the rectangle without having the background erased. It comes in
    // device units; after the conversion top may exceed bottom where the y axis points up, so it
    // is normalized.
    if (GetUpdateRect(rc, FALSE)) {
        DPtoLPRect(rc);
        rc.NormalizeRect();
    } else {
        rc = GetLogBounds();
    }
    DrawRect(pDC, rc);
}

void CODViewport::PostPaint(CDC* pDC)
{
    MvcViewport::PostPaint(pDC);
    if (CODController* pController = GetODController())
        pController->RestoreRubber(pDC);
}

// Screen painting and PrintPage both come through here with a normalized logical rectangle. The
// clip region is built from its device counterpart, because clip regions are not subject to the
// DC's mapping.
void CODViewport::DrawRect(CDC* pDC, const CRect& rcLogical)
{
    CWindowDrawingScope scope(!pDC->IsPrinting());
    CRect rcDevice = rcLogical;
    pDC->LPtoDP(&rcDevice);
    rcDevice.NormalizeRect();
    CRgn clip;
    clip.CreateRectRgnIndirect(&rcDevice);
    pDC->SelectClipRgn(&clip);

    CRect rcClipped = rcLogical;
    ClipToModel(rcClipped);
    CODController* pController = GetODController();
    const CODComponentSet* pSelection = pController ? &pController->GetSelection() : nullptr;
    CODComponent* pPrimary = pSelection && pSelection->GetCount() > 0 ? pSelection->GetAt(pSelection->GetCount() - 1)
                                                                       : nullptr;
    CODComponentSet comps;
    if (CODModel* pModel = GetODModel())
        pModel->GetComponentsIntersectingRect(comps, rcLogical);

    // Later steps paint over earlier ones: the solid fills must come first and the handles last,
    // or components would cover them.
    DrawBackground(pDC, rcLogical);
    DrawGrid(pDC, rcClipped);
    DrawPageBounds(pDC, rcClipped);
    DrawComponents(pDC, &comps);
    DrawHandles(pDC, pSelection, pPrimary, rcLogical);
    // Null removes the clip region altogether; one selected before the call does not come back.
    pDC->SelectClipRgn(nullptr);
}

void CODViewport::DrawBackground(CDC* pDC, const CRect& rcLogical)
{
    if (!pDC->IsPrinting())
        pDC->FillSolidRect(&rcLogical, GetBackgroundColor());
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    // With a model spanning 0 to 100 and an area from -20 to 50, the viewport's colour fills -20
    // to 50 on screen and the model's colour then covers 0 to 50.
    CRect rc = rcLogical;
    ClipToModel(rc);
    if (!rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, pModel->GetBackgroundColor());
    DrawBackgroundComponent(pDC, rc);
}

void CODViewport::DrawBackgroundComponent(CDC* pDC, const CRect& rcLogical)
{
    CODModel* pModel = GetODModel();
    CODComponent* pBackground = pModel ? pModel->GetBackgroundComponent() : nullptr;
    if (pBackground && pBackground->BoundsIntersectRect(rcLogical))
        pBackground->Draw(pDC);
}

// An area wholly outside comes back inverted, not zeroed: 150 to 200 against a model of 0 to 100
// gives left 150, right 100, which IsRectEmpty reports as empty. The far edges are summed in 64
// bits so that a canvas near the int limit does not wrap.
void CODViewport::ClipToModel(CRect& rc)
{
    CPoint origin = GetVirtualOrigin();
    CSize size = GetVirtualSize();
    rc.left = std::max(rc.left, origin.x);
    rc.top = std::max(rc.top, origin.y);
    rc.right = int(std::min<LONGLONG>(rc.right, LONGLONG(origin.x) + size.cx));
    rc.bottom = int(std::min<LONGLONG>(rc.bottom, LONGLONG(origin.y) + size.cy));
}

// A null set draws every child of the model in child order; an empty set still draws the window
// components.
void CODViewport::DrawComponents(CDC* pDC, const CODComponentSet* pComps)
{
    CODModel* pModel = GetODModel();
    if (!pComps) {
        for (int i = 0; pModel && i < pModel->GetChildCount(); ++i)
            pModel->GetChild(i)->Draw(pDC);
        return;
    }
    for (int i = 0; i < pComps->GetCount(); ++i) {
        // Left to the loop below, which would otherwise draw these a second time.
        if (!CODWndComponent::AsWndComponent(pComps->GetAt(i)))
            pComps->GetAt(i)->Draw(pDC);
    }
    // Every window component, wherever it lies: each drawing places the child windows, also those
    // that the zoom or the scrolling took out of the area drawn.
    for (int i = 0; pModel && i < pModel->GetChildCount(); ++i) {
        if (CODWndComponent::AsWndComponent(pModel->GetChild(i)))
            pModel->GetChild(i)->Draw(pDC);
    }
}

void CODViewport::DrawHandles(CDC* pDC, const CODComponentSet* pSelection, CODComponent* pPrimary, const CRect& rcLogical)
{
    if (pDC->IsPrinting() || !pSelection)
        return;
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    CGdiObject* pOldBrush = pDC->SelectStockObject(WHITE_BRUSH);
    for (int i = 0; i < pSelection->GetCount(); ++i) {
        CODComponent* pComp = pSelection->GetAt(i);
        if (!pComp->BoundsIntersectRect(rcLogical))
            continue;
        if (pComp == pPrimary)
            pDC->SelectStockObject(LTGRAY_BRUSH);
        // A component may leave the array as it is (a text being edited has no handles).
        CODPointArray points;
        pComp->GetHandles(points, ShowsVertices(pComp));
        for (INT_PTR j = 0; j < points.GetSize(); ++j) {
            CPoint pt = points[j];
            // An x of -1 marks an entry without a handle, whatever its y; HitTestVertex skips the
            // same entries.
            if (pt.x == -1)
                continue;
            pDC->LPtoDP(&pt);
            POINT corners[4];
            GetHandleShape(pt.x, pt.y, corners);
            // The point is already in device units, so the mapping is reset to one unit per pixel
            // and handles keep their size at every zoom. The guard ends with each pass because the
            // next LPtoDP needs the view's mapping again.
            CDCStateGuard state(pDC);
            pDC->SetMapMode(MM_TEXT);
            pDC->SetWindowOrg(0, 0);
            pDC->SetViewportOrg(0, 0);
            pDC->Polygon(corners, 4);
        }
        if (pComp == pPrimary)
            pDC->SelectStockObject(WHITE_BRUSH);
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CODViewport::GetHandleShape(int x, int y, POINT corners[4])
{
    corners[0] = { x - m_nHandleHalfWidth, y - m_nHandleHalfHeight };
    corners[1] = { x + m_nHandleHalfWidth, y - m_nHandleHalfHeight };
    corners[2] = { x + m_nHandleHalfWidth, y + m_nHandleHalfHeight };
    corners[3] = { x - m_nHandleHalfWidth, y + m_nHandleHalfHeight };
}

// The same box as GetHandleShape: half width 3 at x 10 gives 7 to 13, which HitTestVertex widens
// to 4 to 16.
CRect CODViewport::GetToleranceRect(int x, int y)
{
    return CRect(x - m_nHandleHalfWidth, y - m_nHandleHalfHeight, x + m_nHandleHalfWidth, y + m_nHandleHalfHeight);
}
