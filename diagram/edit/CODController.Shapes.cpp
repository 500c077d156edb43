// The tools that collect points: polyline, polygon, polycurve and closed curve. The point list holds
// the collected points in logical units; the rubber shape runs through them on to the pointer.
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/WinUser.h"

// ---- Steps shared by the four tools

void CODController::PressPoints(CPoint point, int nPressed)
{
    CPoint pt = ToLogical(point);
    if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    m_points.RemoveAll();
    m_points.Add(ClampToModel(pt));
    m_nState = nPressed;
    StartRubber(ToDevice(m_points[0]));
}

void CODController::BeginPoints(BOOL bClamp, int nCollecting)
{
    CaptureMouse();
    if (m_pViewport->m_bSnapToGrid)
        m_ptCurrent = m_pViewport->SnapToGrid(m_ptCurrent.x, m_ptCurrent.y);
    if (bClamp)
        m_ptCurrent = ClampToModel(m_ptCurrent);
    m_nState = nCollecting;
    TrackRubber(ToDevice(m_ptCurrent));
}

void CODController::TrackPoints(UINT nFlags, CPoint point)
{
    point = SnapDevicePoint(point);
    if ((nFlags & MK_SHIFT) && m_points.GetSize() > 0)
        ConstrainOrthogonal(ToDevice(m_points[m_points.GetSize() - 1]), point);
    TrackRubber(point);
}

void CODController::AddPoint(UINT nFlags, CPoint point)
{
    point = SnapDevicePoint(point);
    if ((nFlags & MK_SHIFT) && m_points.GetSize() > 0)
        ConstrainOrthogonal(ToDevice(m_points[m_points.GetSize() - 1]), point);
    // Erased with the list it was drawn with; the shape made is the one the feedback showed, so the
    // point is kept in the model as the feedback keeps it.
    EraseRubber();
    m_points.Add(ClampToModel(ToLogical(point)));
    StartRubber(point);
}

BOOL CODController::TakePoints(int nMinPoints)
{
    ReleaseMouse();
    if (m_points.GetSize() < nMinPoints)
        return FALSE;
    EraseRubber();
    return TRUE;
}

void CODController::CancelPoints(int nReady)
{
    ReleaseMouse();
    EraseRubber();
    m_points.RemoveAll();
    m_nState = nReady;
}

void CODController::InsertFromPoints(CODComponent* pComp, BOOL bMade)
{
    m_points.RemoveAll();
    if (bMade) {
        InsertNew(pComp);
        return;
    }
    delete pComp;
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

// ---- Polyline

void CODController::PressPolyline(UINT, CPoint point) { PressPoints(point, kPolylinePressed); }

void CODController::BeginPolyline(UINT, CPoint) { BeginPoints(TRUE, kPolylineCollecting); }

void CODController::AddPolylinePoint(UINT nFlags, CPoint point) { AddPoint(nFlags, point); }

void CODController::TrackPolyline(UINT nFlags, CPoint point) { TrackPoints(nFlags, point); }

void CODController::EndPolyline(UINT nFlags, CPoint point)
{
    if (!TakePoints(2)) {
        CancelPolyline(nFlags, point);
        return;
    }
    auto* pLine = new CODLineComponent;
    InsertFromPoints(pLine, pLine->CreateFromArray(m_points));
}

void CODController::CancelPolyline(UINT, CPoint) { CancelPoints(kPolylineReady); }

// ---- Polygon

void CODController::PressPolygon(UINT, CPoint point) { PressPoints(point, kPolygonPressed); }

void CODController::BeginPolygon(UINT, CPoint) { BeginPoints(TRUE, kPolygonCollecting); }

void CODController::AddPolygonPoint(UINT nFlags, CPoint point) { AddPoint(nFlags, point); }

void CODController::TrackPolygon(UINT nFlags, CPoint point) { TrackPoints(nFlags, point); }

void CODController::EndPolygon(UINT nFlags, CPoint point)
{
    if (!TakePoints(3)) {
        CancelPolygon(nFlags, point);
        return;
    }
    auto* pPolygon = new CODPolygonComponent;
    InsertFromPoints(pPolygon, pPolygon->CreateFromArray(m_points));
}

void CODController::CancelPolygon(UINT, CPoint) { CancelPoints(kPolygonReady); }

// ---- Polycurve

void CODController::PressPolycurve(UINT, CPoint point) { PressPoints(point, kPolycurvePressed); }

void CODController::BeginPolycurve(UINT, CPoint) { BeginPoints(FALSE, kPolycurveCollecting); }

void CODController::AddPolycurvePoint(UINT nFlags, CPoint point) { AddPoint(nFlags, point); }

void CODController::TrackPolycurve(UINT nFlags, CPoint point) { TrackPoints(nFlags, point); }

void CODController::EndPolycurve(UINT nFlags, CPoint point)
{
    if (!TakePoints(2)) {
        CancelPolycurve(nFlags, point);
        return;
    }
    auto* pCurve = new CODCurveComponent;
    InsertFromPoints(pCurve, pCurve->CreateFromArray(m_points));
}

void CODController::CancelPolycurve(UINT, CPoint) { CancelPoints(kPolycurveReady); }

// ---- Closed curve: the polycurve's steps in states of its own

void CODController::PressClosedCurve(UINT nFlags, CPoint point)
{
    PressPolycurve(nFlags, point);
    m_nState = kClosedCurvePressed;
}

void CODController::BeginClosedCurve(UINT nFlags, CPoint point)
{
    BeginPolycurve(nFlags, point);
    m_nState = kClosedCurveCollecting;
}

void CODController::AddClosedCurvePoint(UINT nFlags, CPoint point) { AddPolycurvePoint(nFlags, point); }

void CODController::TrackClosedCurve(UINT nFlags, CPoint point) { TrackPolycurve(nFlags, point); }

void CODController::EndClosedCurve(UINT nFlags, CPoint point)
{
    if (!TakePoints(2)) {
        CancelClosedCurve(nFlags, point);
        return;
    }
    auto* pCurve = new CODClosedCurveComponent;
    InsertFromPoints(pCurve, pCurve->CreateFromArray(m_points));
}

void CODController::CancelClosedCurve(UINT nFlags, CPoint point)
{
    CancelPolycurve(nFlags, point);
    m_nState = kClosedCurveReady;
}
