// Choosing a tool: each tool command ends the gesture under way and arms the tool's ready state with
// its cursor; the commands are enabled and ticked by the state.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/edit/CODController.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"
#include <algorithm>
#include <cstdlib>

namespace {

struct Tool {
    UINT nID;
    int nState;      // the ready state the command arms
    int nFirstTick;  // the states in which the command is ticked
    int nLastTick;
    UINT nCursor;    // 0: the arrow
    int nRule;       // CODController::MenuRule
};

const Tool g_tools[] = {
    { 44525, CODController::kSelectReady, 0, 2, 0, CODController::kRuleDesign },
    { 44532, CODController::kRotateReady, 3, 5, 0, CODController::kRuleRotate },
    { 44524, CODController::kRectReady, 10, 12, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44518, CODController::kLineReady, 13, 15, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44522, CODController::kPolylineReady, 16, 18, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44521, CODController::kPolygonReady, 19, 21, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44520, CODController::kPolycurveReady, 22, 24, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44514, CODController::kClosedCurveReady, 25, 27, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44516, CODController::kEllipseReady, 28, 30, CODController::kCursorDraw, CODController::kRuleDesignWritable },
    { 44526, CODController::kPlaceText, 31, 31, CODController::kCursorText, CODController::kRuleDesignWritable },
    { 44523, CODController::kPlacePort, 33, 33, CODController::kCursorPort, CODController::kRuleDesignWritable },
    // Only enabled and ticked from here: the command asks for the file first (OnImageTool).
    { 44517, CODController::kPlaceImage, 32, 32, CODController::kCursorImage, CODController::kRuleDesignWritable },
    { 44553, CODController::kZoomReady, 43, 45, CODController::kCursorZoom, CODController::kRuleDesign },
    { 44545, CODController::kPanReady, 46, 48, CODController::kCursorPan, CODController::kRuleDesign },
};

const Tool* FindTool(UINT nID)
{
    for (const Tool& tool : g_tools) {
        if (tool.nID == nID)
            return &tool;
    }
    return nullptr;
}

} // namespace

void CODController::OnSelectTool() { OnToolCommand(44525); }

void CODController::OnFreeRotateTool() { OnToolCommand(44532); }

void CODController::OnToolCommand(UINT nID)
{
    const Tool* pTool = FindTool(nID);
    if (!pTool)
        return;
    SetState(pTool->nState);
    if (pTool->nCursor)
        SetResourceCursor(pTool->nCursor);
    else
        SetStandardCursor(IDC_ARROW);
}

void CODController::OnUpdateToolCommand(CCmdUI* pCmdUI)
{
    const Tool* pTool = FindTool(pCmdUI->m_nID);
    if (!pTool)
        return;
    pCmdUI->Enable(IsRuleMet(pTool->nRule));
    // The polyline family's first-point states do not tick their tool.
    const BOOL bPressedFirst = m_nState == kPolylinePressed || m_nState == kPolygonPressed;
    pCmdUI->SetCheck(m_nState >= pTool->nFirstTick && m_nState <= pTool->nLastTick && !bPressedFirst);
}

void CODController::CancelTool(UINT nFlags, CPoint point)
{
    switch (m_nState) {
    case kPolylineCollecting: CancelPolyline(nFlags, point); break;
    case kPolygonCollecting: CancelPolygon(nFlags, point); break;
    case kPolycurveCollecting: CancelPolycurve(nFlags, point); break;
    case kClosedCurveCollecting: CancelClosedCurve(nFlags, point); break;
    case kPlaceText: CancelText(nFlags, point); break;
    case kPlaceImage: CancelImage(nFlags, point); break;
    case kPlacePort: CancelPort(nFlags, point); break;
    case kPlaceByClick:
    case kPlaceRectReady:
    case kPlaceRectDragging: CancelPlaceComponent(nFlags, point); break;
    case kZoomReady: ZoomOutAtPoint(nFlags, point); break;
    case kLinkFirstPort:
    case kLinkCollecting: CancelLink(); break;
    default: break;
    }
}

// ---- Placing new components

void CODController::ApplyDefaultProperties(CODComponent* pComp)
{
    if (m_bDefaultProperties && pComp)
        m_pViewport->ApplyDefaultProperties(pComp);
}

void CODController::KeepInCanvas(CODComponent* pComp)
{
    float fx, fy;
    pComp->GetBoundsHandleF(0, &fx, &fy);
    const int left = RoundToInt(fx), top = RoundToInt(fy);
    pComp->GetBoundsHandleF(4, &fx, &fy);
    const int right = RoundToInt(fx), bottom = RoundToInt(fy);
    const CRect rcModel = GetODModel()->GetBounds();
    int newLeft = std::max<int>(left, rcModel.left);
    if (right > rcModel.right)
        newLeft -= right - rcModel.right;
    int newTop = std::max<int>(top, rcModel.top);
    if (bottom > rcModel.bottom)
        newTop -= bottom - rcModel.bottom;
    if (newLeft != left || newTop != top)
        pComp->Translate(newLeft - left, newTop - top);
}

void CODController::SnapComponentToGrid(CODComponent* pComp, int nHandle)
{
    float fx, fy;
    pComp->GetBoundsHandleF(nHandle, &fx, &fy);
    const CPoint pt(RoundToInt(fx), RoundToInt(fy));
    const CPoint snapped = m_pViewport->SnapToGrid(pt.x, pt.y);
    if (snapped != pt)
        pComp->Translate(snapped.x - pt.x, snapped.y - pt.y);
}

void CODController::ConstrainOrthogonal(const CPoint& ptStart, CPoint& point)
{
    if (std::abs(point.x - ptStart.x) > std::abs(point.y - ptStart.y))
        point.y = ptStart.y;
    else
        point.x = ptStart.x;
}

CPoint CODController::SnapDevicePoint(CPoint point)
{
    if (!m_pViewport->m_bSnapToGrid)
        return point;
    const CPoint pt = ToLogical(point);
    return ToDevice(m_pViewport->SnapToGrid(pt.x, pt.y));
}

void CODController::InsertNew(CODComponent* pComp)
{
    SmartPtr<CODComponent> hold(pComp);
    ApplyDefaultProperties(pComp);
    DoInsertComponent(pComp, TRUE);
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

// ---- Rectangle, ellipse and line

void CODController::PressRect(UINT, CPoint) { m_nState = kRectPressed; }

void CODController::PressEllipse(UINT, CPoint) { m_nState = kEllipsePressed; }

void CODController::PressLine(UINT, CPoint) { m_nState = kLinePressed; }

void CODController::BeginRubberDrag(int nState)
{
    CaptureMouse();
    if (m_pViewport->m_bSnapToGrid)
        m_ptCurrent = m_pViewport->SnapToGrid(m_ptCurrent.x, m_ptCurrent.y);
    m_ptCurrent = ClampToModel(m_ptCurrent);
    m_ptButtonDown = ToDevice(m_ptCurrent);
    m_nState = nState;
    StartRubber(m_ptButtonDown);
}

CPoint CODController::RubberEndPoint(UINT nFlags, CPoint point)
{
    if (nFlags & MK_SHIFT)
        ConstrainSquare(point);
    CPoint pt = ToLogical(point);
    if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    return ClampToModel(pt);
}

void CODController::BeginRect(UINT, CPoint)
{
    BeginRubberDrag(m_nState == kEllipsePressed ? kEllipseDragging : kRectDragging);
}

void CODController::BeginEllipse(UINT nFlags, CPoint point) { BeginRect(nFlags, point); }

void CODController::TrackRect(UINT nFlags, CPoint point)
{
    point = SnapDevicePoint(point);
    if (nFlags & MK_SHIFT)
        ConstrainSquare(point);
    TrackRubber(point);
}

void CODController::TrackEllipse(UINT nFlags, CPoint point) { TrackRect(nFlags, point); }

void CODController::EndRect(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    EraseRubber();
    CRect rc(m_ptCurrent, RubberEndPoint(nFlags, point));
    rc.NormalizeRect();
    if (m_nState == kEllipseDragging) {
        InsertNew(CreateEllipse(rc));
        return;
    }
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    InsertNew(pRect);
}

void CODController::EndEllipse(UINT nFlags, CPoint point) { EndRect(nFlags, point); }

CODComponent* CODController::CreateEllipse(const CRect& rc)
{
    auto* pEllipse = new CODEllipseComponent;
    pEllipse->Create(rc.left, rc.top, rc.right, rc.bottom);
    return pEllipse;
}

void CODController::ReleaseRect(UINT, CPoint)
{
    ReleaseMouse();
    m_nState = m_nState == kEllipsePressed ? kEllipseReady : kRectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::ReleaseEllipse(UINT nFlags, CPoint point) { ReleaseRect(nFlags, point); }

void CODController::BeginLine(UINT, CPoint)
{
    m_ptCurrent = ClampToModel(m_ptCurrent);
    if (m_pViewport->m_bSnapToGrid)
        m_ptCurrent = m_pViewport->SnapToGrid(m_ptCurrent.x, m_ptCurrent.y);
    m_ptButtonDown = ToDevice(m_ptCurrent);
    CaptureMouse();
    m_nState = kLineDragging;
    StartRubber(m_ptButtonDown);
}

void CODController::TrackLine(UINT nFlags, CPoint point)
{
    point = SnapDevicePoint(point);
    if (nFlags & MK_SHIFT)
        ConstrainOrthogonal(m_ptButtonDown, point);
    TrackRubber(point);
}

void CODController::EndLine(UINT nFlags, CPoint point)
{
    point = ToDevice(ClampToModel(ToLogical(point)));
    ReleaseMouse();
    EraseRubber();
    if (nFlags & MK_SHIFT)
        ConstrainOrthogonal(m_ptButtonDown, point);
    CPoint pt = ToLogical(point);
    if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    const POINT points[2] = { m_ptCurrent, pt };
    auto* pLine = new CODLineComponent;
    pLine->Create(points, 2);
    InsertNew(pLine);
}

void CODController::ReleaseLine(UINT, CPoint)
{
    ReleaseMouse();
    m_nState = kLineReady;
}

// ---- Text and port

void CODController::PlaceText(UINT, CPoint point)
{
    const CPoint pt = ToLogical(point);
    MvcViewport::DC dc(m_pViewport, FALSE);
    m_pViewport->SetupDC(&dc, FALSE);
    auto* pText = new CODTextComponent;
    SmartPtr<CODComponent> hold(pText);
    ApplyDefaultProperties(pText);
    pText->CreateAtPoint(pt.x, pt.y, &dc);
    pText->CenterOn(pt.x, pt.y);
    KeepInCanvas(pText);
    if (m_pViewport->m_bSnapToGrid)
        SnapComponentToGrid(pText, 0);
    InsertNew(pText);
}

void CODController::CancelText(UINT, CPoint)
{
    ReleaseMouse();
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::PlacePort(UINT, CPoint point)
{
    const CPoint pt = ToLogical(point);
    auto* pPort = new CODCirclePort;
    SmartPtr<CODComponent> hold(pPort);
    pPort->Create(pt.x, pt.y, 1);
    KeepInCanvas(pPort);
    if (m_pViewport->m_bSnapToGrid)
        SnapComponentToGrid(pPort, 8);
    InsertNew(pPort);
}

void CODController::CancelPort(UINT, CPoint)
{
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

// ---- Zoom and pan

void CODController::ZoomInAtPoint(UINT, CPoint point)
{
    m_pViewport->ZoomIn(point);
    UpdateTextEdit();
    m_pViewport->Invalidate(TRUE, FALSE);
    m_nState = kZoomReady;
}

void CODController::ZoomOutAtPoint(UINT, CPoint point)
{
    m_pViewport->ZoomOut(point);
    UpdateTextEdit();
    m_pViewport->Invalidate(TRUE, FALSE);
    m_nState = kZoomReady;
}

void CODController::PressZoom(UINT, CPoint point)
{
    m_ptButtonDown = point;
    m_nState = kZoomPressed;
}

void CODController::BeginZoomRect(UINT, CPoint)
{
    CaptureMouse();
    m_nState = kZoomRect;
    StartRubber(m_ptButtonDown);
    SetResourceCursor(kCursorZoomRect);
}

void CODController::TrackZoomRect(UINT, CPoint point) { TrackRubber(point); }

void CODController::EndZoomRect(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    EraseRubber();
    CRect rc(ToLogical(m_ptButtonDown), ToLogical(point));
    rc.NormalizeRect();
    // A rectangle too small to zoom to is a click.
    if (rc.Width() < 5 || rc.Height() < 5)
        ZoomInAtPoint(nFlags, point);
    else {
        m_pViewport->ZoomToRect(rc);
        UpdateTextEdit();
        m_pViewport->Invalidate(TRUE, FALSE);
    }
    SetResourceCursor(kCursorZoom);
    m_nState = kZoomReady;
}

void CODController::PressPan(UINT, CPoint point)
{
    m_nState = kPanPressed;
    SetResourceCursor(kCursorPanning);
    m_ptLastRubber = point;
    CaptureMouse();
}

void CODController::TrackPan(UINT, CPoint point)
{
    const CPoint ptFrom = ToLogical(m_ptLastRubber), ptTo = ToLogical(point);
    m_nState = kPanning;
    m_pViewport->ScrollTo(ptFrom.x - ptTo.x, ptFrom.y - ptTo.y);
    m_pViewport->Invalidate(FALSE, TRUE);
    m_ptLastRubber = point;
}

void CODController::EndPan(UINT, CPoint)
{
    ReleaseMouse();
    SetResourceCursor(kCursorPan);
    m_nState = kPanReady;
}
