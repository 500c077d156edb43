// The link tool: a press on a port or in a box starts the link there, presses elsewhere add corners,
// and a press on a port or in another box, or a double click, ends it; the link joins the ports at its
// ends in one undoable step.
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"

#include <climits>

void CODController::OnLinkTool()
{
    SmartPtr<CODLinkComponent> pLink(new CODLinkComponent);
    pLink->CreateFromPorts(nullptr, nullptr);
    BeginLink(pLink);
}

void CODController::OnUpdateLinkTool(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    pCmdUI->Enable(pModel && pModel->IsDesignMode() && !IsReadOnly(pModel));
    pCmdUI->SetCheck(m_nState == kLinkFirstPort || m_nState == kLinkCollecting);
}

void CODController::BeginLink(CODLinkComponent* pLink)
{
    SetState(kLinkFirstPort);
    m_pHeld = pLink;
    ApplyDefaultProperties(pLink);
    m_pLinkSource = nullptr;
    m_pLinkTarget = nullptr;
    m_pLinkPort = pLink->GetTailPort();
    m_points.RemoveAll();
    SetResourceCursor(kCursorDraw);
}

CODPortComponent* CODController::FindAcceptingPort(const CPoint& ptLogical)
{
    CODPortComponent* pPort = m_pViewport->FindPortAt(ptLogical.x, ptLogical.y, m_nPortTolerance);
    if (!pPort || !m_pLinkPort || !pPort->CanConnectTo(m_pLinkPort) || !m_pLinkPort->CanConnectTo(pPort))
        return nullptr;
    return pPort;
}

CODPortComponent* CODController::FindLinkToolPort(const CPoint& ptLogical)
{
    if (CODPortComponent* pPort = FindAcceptingPort(ptLogical))
        return pPort;
    // A press anywhere in a box means that box, though its ports lie on its edges only.
    auto* pBox = dynamic_cast<CODSymbolComponent*>(m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y));
    if (!pBox || dynamic_cast<CODLinkComponent*>(pBox) || !m_pLinkPort)
        return nullptr;
    CODPortArray ports;
    pBox->GetAllPorts(ports);
    CODPortComponent* pNearest = nullptr;
    int nNearest = INT_MAX;
    for (int i = 0; i < ports.GetCount(); ++i) {
        CODPortComponent* pPort = ports.GetAt(i);
        const CPoint at = pPort->GetLocation();
        const int nDistance = GetDistance(at.x, at.y, ptLogical.x, ptLogical.y);
        if (nDistance < nNearest && pPort->IsPortEnabled() && pPort->CanConnectTo(m_pLinkPort)
            && m_pLinkPort->CanConnectTo(pPort)) {
            pNearest = pPort;
            nNearest = nDistance;
        }
    }
    // A second press in the box the link starts from adds a corner, not a link to itself.
    if (pNearest && m_pLinkSource && pNearest->GetOwner() == m_pLinkSource->GetOwner())
        return nullptr;
    return pNearest;
}

void CODController::PressLink(UINT, CPoint point)
{
    auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<CODComponent*>(m_pHeld));
    CODPortComponent* pPort = pLink ? FindLinkToolPort(ToLogical(point)) : nullptr;
    if (!pPort)
        return;
    m_pLinkSource = pPort;
    m_pLinkTarget = nullptr;
    m_pHitComp = pPort->GetOwner();
    m_points.RemoveAll();
    m_points.Add(pPort->GetLocation());
    m_ptLastRubber = ToDevice(pPort->GetLocation());
    DrawRubberPolyline(m_ptLastRubber);
    pLink->ConnectTail(pPort);
    m_pLinkPort = pLink->GetHeadPort();
    m_nState = kLinkCollecting;
    CaptureMouse();
}

void CODController::TrackLink(UINT nFlags, CPoint point)
{
    CPoint pt = ToLogical(point);
    CODPortComponent* pPort = FindLinkToolPort(pt);
    if (pPort)
        pt = pPort->GetLocation();
    else if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    SetResourceCursor(pPort ? kCursorOnPort : kCursorDraw);
    const int nCount = int(m_points.GetSize());
    if (nCount == 0)
        return;
    DrawRubberPolyline(m_ptLastRubber);
    if (nFlags & MK_SHIFT) {
        // Into a port the last corner moves so that the last leg runs straight into the port.
        if (pPort && nCount >= 2)
            ConstrainOrthogonal(pt, m_points[nCount - 1]);
        else
            ConstrainOrthogonal(m_points[nCount - 1], pt);
    }
    m_ptLastRubber = ToDevice(pt);
    DrawRubberPolyline(m_ptLastRubber);
}

void CODController::AddLinkPoint(UINT nFlags, CPoint point)
{
    CPoint pt = ToLogical(point);
    CODPortComponent* pPort = FindLinkToolPort(pt);
    const int nCount = int(m_points.GetSize());
    DrawRubberPolyline(m_ptLastRubber);
    if (pPort) {
        pt = pPort->GetLocation();
        if ((nFlags & MK_SHIFT) && nCount >= 2)
            ConstrainOrthogonal(pt, m_points[nCount - 1]);
    } else {
        if (m_pViewport->m_bSnapToGrid)
            pt = m_pViewport->SnapToGrid(pt.x, pt.y);
        if ((nFlags & MK_SHIFT) && nCount >= 1)
            ConstrainOrthogonal(m_points[nCount - 1], pt);
        // A corner pressed beyond the page lies where the rubber line showed it, on the page's edge.
        pt = ClampToModel(pt);
    }
    m_points.Add(pt);
    m_ptLastRubber = ToDevice(pt);
    DrawRubberPolyline(m_ptLastRubber);
    if (pPort) {
        m_pLinkTarget = pPort;
        FinishLink();
    }
}

void CODController::FinishLink()
{
    ReleaseMouse();
    if (m_points.GetSize() < 2) {
        CancelLink();
        return;
    }
    DrawRubberPolyline(m_ptLastRubber);
    // The command holds the link from here; the tool lets go of it whatever the command's fate.
    SmartPtr<CODComponent> pLink(m_pHeld);
    m_pHeld = nullptr;
    DoLinkWithPoints(pLink, m_points, m_pLinkSource, m_pLinkTarget);
    m_points.RemoveAll();
    m_pLinkPort = m_pLinkSource = m_pLinkTarget = nullptr;
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::CancelLink()
{
    ReleaseMouse();
    if (m_points.GetSize() > 0) {
        DrawRubberPolyline(m_ptLastRubber);
        m_points.RemoveAll();
    }
    AbandonLinkGestures();
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::AbandonLinkGestures()
{
    GiveBackSetAside();
    m_pLinkPort = nullptr;
    m_points.RemoveAll();
    // The start port lets go of the link that is given up, which never joined the model.
    if (auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<CODComponent*>(m_pHeld)))
        pLink->DisconnectTail();
    m_pHeld = nullptr;
    m_pLinkSource = m_pLinkTarget = nullptr;
}
