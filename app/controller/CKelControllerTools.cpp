// The chart controller's mouse dispatch and its three drawing tools: curved text (a circle dragged as a
// square), the generation connection line (a line symbol with ports along it) and the double line.
// The kit's states go to the kit; the program's states 51 to 59 are handled here.
#include "app/controller/CKelController.h"
#include "app/frame/CKelApp.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/components/CCurveText.h"
#include "charts/components/CDoubleLineComp.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"
#include "resources/KelResource.h"

namespace {

struct ChartTool {
    UINT nID;
    int nReady;
    UINT nCursor;
};

const ChartTool kChartTools[] = {
    { ID_DRAW_CURVED_TEXT, CKelController::kCurvedTextReady, CODController::kCursorText },
    { ID_DRAW_CONNECTOR, CKelController::kConnectorReady, CODController::kCursorDraw },
    { ID_DRAW_DOUBLE_LINE, CKelController::kDoubleLineReady, CODController::kCursorDraw },
};

const ChartTool* FindChartTool(UINT nID)
{
    for (const ChartTool& tool : kChartTools) {
        if (tool.nID == nID)
            return &tool;
    }
    return nullptr;
}

constexpr int kConnectorPortSpacing = 2; // percent of the line's length between hidden ports

} // namespace

// ---- Choosing a tool

void CKelController::OnChartTool(UINT nID)
{
    if (const ChartTool* pTool = FindChartTool(nID)) {
        SetState(pTool->nReady);
        SetResourceCursor(pTool->nCursor);
    }
}

void CKelController::OnUpdateChartTool(CCmdUI* pCmdUI)
{
    const ChartTool* pTool = FindChartTool(pCmdUI->m_nID);
    CODModel* pModel = GetODModel();
    if (!pTool || !pModel)
        return;
    pCmdUI->Enable(pModel->IsDesignMode() || !IsReadOnly(pModel));
    pCmdUI->SetCheck(m_nState >= pTool->nReady && m_nState <= pTool->nReady + 2);
}

// ---- Mouse dispatch

void CKelController::OnLButtonDown(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    if (m_nState <= kLastState) {
        CODController::OnLButtonDown(nFlags, point);
        return;
    }
    m_ptButtonDown = point;
    m_ptCurrent = ToLogical(point);
    if (m_nState == kCurvedTextReady || m_nState == kConnectorReady || m_nState == kDoubleLineReady)
        m_nState += 1;
}

void CKelController::OnMouseMove(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    if (m_nState <= kLastState) {
        CODController::OnMouseMove(nFlags, point);
        if (m_nState == kResizePending || m_nState == kResizing)
            SetSelectedResizing(TRUE);
        return;
    }
    m_ptLastMouse = point;
    switch (m_nState) {
    case kCurvedTextPressed:
    case kConnectorPressed:
    case kDoubleLinePressed:
        BeginToolDrag(m_nState + 1);
        TrackToolDrag(nFlags, point);
        break;
    case kCurvedTextDragging:
    case kConnectorDragging:
    case kDoubleLineDragging:
        TrackToolDrag(nFlags, point);
        break;
    default:
        return;
    }
    if (IsInAutoScrollZone(point))
        StartAutoScrollTimer();
    else
        StopAutoScrollTimer();
}

void CKelController::OnLButtonUp(UINT nFlags, CPoint point)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return;
    if (m_nState <= kLastState) {
        const bool bClickOnHandle = m_nState == kResizePending;
        CODController::OnLButtonUp(nFlags, point);
        if (bClickOnHandle)
            ForgetResize();
        return;
    }
    StopAutoScrollTimer();
    switch (m_nState) {
    case kCurvedTextPressed:
        // A click without a drag gives the tool up.
        m_nState = kSelectReady;
        SetStandardCursor(IDC_ARROW);
        break;
    case kCurvedTextDragging:
        EndCurvedText(nFlags, point);
        break;
    // A click without a drag keeps the line tools.
    case kConnectorPressed:
    case kDoubleLinePressed:
        m_nState -= 1;
        break;
    case kConnectorDragging:
        EndConnector(nFlags, point);
        break;
    case kDoubleLineDragging:
        EndDoubleLine(nFlags, point);
        break;
    default:
        break;
    }
}

int CKelController::GetRubberShape() const
{
    switch (m_nState) {
    case kCurvedTextDragging:
        return kRubberRect;
    case kConnectorDragging:
    case kDoubleLineDragging:
        return kRubberLine;
    default:
        return CODController::GetRubberShape();
    }
}

void CKelController::SetSelectedResizing(BOOL bResizing)
{
    const CODComponentSet& selection = GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        if (auto* pSymbol = dynamic_cast<CSymbol*>(selection.GetAt(i)))
            pSymbol->SetResizing(bResizing);
    }
}

BOOL CKelController::IsSelectionResizing() const
{
    const CODComponentSet& selection = GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        if (auto* pSymbol = dynamic_cast<CSymbol*>(selection.GetAt(i)))
            return pSymbol->IsResizing();
    }
    return FALSE;
}

void CKelController::CreateTrackers(const CODComponentSet& comps)
{
    const BOOL bResizing = IsSelectionResizing();
    CODController::CreateTrackers(comps);
    if (bResizing)
        SetSelectedResizing(TRUE);
}

// ---- Dragging a tool's shape

void CKelController::BeginToolDrag(int nDragging) { BeginRubberDrag(nDragging); }

void CKelController::TrackToolDrag(UINT nFlags, CPoint point)
{
    point = SnapDevicePoint(point);
    if (m_nState == kCurvedTextDragging)
        ConstrainSquare(point);
    else if (nFlags & MK_SHIFT)
        ConstrainOrthogonal(m_ptButtonDown, point);
    TrackRubber(point);
}

void CKelController::EndCurvedText(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    EraseRubber();
    // The circle's box is always square.
    CRect rc(m_ptCurrent, RubberEndPoint(nFlags | MK_SHIFT, point));
    rc.NormalizeRect();
    SmartPtr<CCurveText> pText(new CCurveText);
    ApplyDefaultProperties(pText);
    MvcViewport::DC dc(m_pViewport, TRUE);
    pText->CreateInRect(rc.left, rc.top, rc.right, rc.bottom, &dc);
    InsertNew(pText);
}

void CKelController::EndToolLine(UINT nFlags, CPoint point, CPoint& ptFrom, CPoint& ptTo)
{
    point = ToDevice(ClampToModel(ToLogical(point)));
    ReleaseMouse();
    EraseRubber();
    if (nFlags & MK_SHIFT)
        ConstrainOrthogonal(m_ptButtonDown, point);
    ptTo = ToLogical(point);
    if (m_pViewport->m_bSnapToGrid)
        ptTo = m_pViewport->SnapToGrid(ptTo.x, ptTo.y);
    ptFrom = m_ptCurrent;
}

void CKelController::EndDoubleLine(UINT nFlags, CPoint point)
{
    CPoint ptFrom, ptTo;
    EndToolLine(nFlags, point, ptFrom, ptTo);
    const POINT points[2] = { ptFrom, ptTo };
    SmartPtr<CDoubleLineComp> pLine(new CDoubleLineComp);
    pLine->Create(points, 2);
    InsertNew(pLine);
}

// The line between two generations: a symbol holding the line, with a visible port at each end and in
// the middle, and hidden ports every two percent of its length where boxes may be joined to it. It
// stays where it was drawn.
void CKelController::EndConnector(UINT nFlags, CPoint point)
{
    CPoint ptFrom, ptTo;
    EndToolLine(nFlags, point, ptFrom, ptTo);
    const POINT points[2] = { ptFrom, ptTo };
    auto* pLine = new CODLineComponent;
    pLine->Create(points, 2);
    ApplyDefaultProperties(pLine);
    SmartPtr<CSymbol> pSymbol(new CSymbol);
    CODComponentSet set;
    set.Add(pLine);
    pSymbol->CreateFromSet(&set);
    // Named by its insertion, after its type.
    pSymbol->SetType("Connection Line");
    auto addPort = [&](const CPoint& at, BOOL bVisible) {
        auto* pPort = new CODCirclePort;
        pSymbol->AddPort(pPort);
        pPort->Create(at.x, at.y, 1);
        CODBoolProperty visible(OD_PROP_VISIBLE, bVisible);
        pPort->SetProperty(&visible);
    };
    addPort(ptFrom, TRUE);
    addPort(ptTo, TRUE);
    addPort(pLine->GetPointAtPercent(50), TRUE);
    for (int nPercent = kConnectorPortSpacing; nPercent < 100; nPercent += kConnectorPortSpacing)
        addPort(pLine->GetPointAtPercent(nPercent), FALSE);
    pSymbol->UpdateRegion(TRUE);
    DoInsertComponent(pSymbol, TRUE);
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

// ---- The kit's gestures with the chart's rules

void CKelController::TrackResize(UINT nFlags, CPoint point)
{
    // A person box grows to the left while a handle on its left edge is dragged.
    SetLeftHandleResize(m_nHoverHandle == 0 || m_nHoverHandle == 6 || m_nHoverHandle == 7);
    // A curved text stays a circle.
    if (dynamic_cast<CCurveText*>(static_cast<CODComponent*>(m_pHitComp)))
        m_bKeepProportions = TRUE;
    CODController::TrackResize(nFlags, point);
}

void CKelController::EndResize(UINT nFlags, CPoint point)
{
    // The person boxes take the finished resize by their own rule, which reads the left-handle flag.
    SetSelectedResizing(FALSE);
    CODController::EndResize(nFlags, point);
    SetLeftHandleResize(FALSE);
}

void CKelController::SetState(int nState)
{
    if (m_nState == kResizePending || m_nState == kResizing)
        ForgetResize();
    CODController::SetState(nState);
}

void CKelController::SetLeftHandleResize(BOOL bLeft)
{
    CIndiBox::SetLeftHandleResize(bLeft);
    if (CKelApp* pApp = KelApp())
        pApp->m_bLeftHandleResize = bLeft;
}

void CKelController::ForgetResize()
{
    SetSelectedResizing(FALSE);
    SetLeftHandleResize(FALSE);
}
