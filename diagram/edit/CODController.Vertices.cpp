// Editing vertices with the mouse: a press on a vertex handle of a selected component moves the vertex
// (with Ctrl deletes it), a Ctrl press on a segment inserts one, and a press on an end of a link drags
// that end onto another port or off every port. The outlines are copies; the change is one command.
#include "diagram/base/IODVertices.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/WinUser.h"
#include <cstdlib>

namespace {

IODVertices* VerticesOf(CODComponent* pComp)
{
    void* pv = nullptr;
    return pComp->QueryGuid(IID_IODVertices, &pv) ? static_cast<IODVertices*>(pv) : nullptr;
}

BOOL IsLinkEnd(CODComponent* pComp, int nIndex)
{
    auto* pLink = dynamic_cast<CODLinkComponent*>(pComp);
    return pLink && (nIndex == 0 || nIndex == pLink->GetVertexCount() - 1);
}

// With Shift only the larger offset stays; on a tie the vertical one.
void KeepLargerAxis(UINT nFlags, int& dx, int& dy)
{
    if (!(nFlags & MK_SHIFT))
        return;
    if (std::abs(dy) < std::abs(dx))
        dy = 0;
    else
        dx = 0;
}

} // namespace

// ---- Pressing

BOOL CODController::HitHandle(UINT nFlags, const CPoint& ptLogical, int nButton)
{
    CODModel* pModel = GetODModel();
    if (nButton != 1)
        return FALSE;
    int nIndex = 0;
    CODComponent* pComp = m_pViewport->HitTestVertex(ptLogical.x, ptLogical.y, nIndex);
    if (!pComp)
        return FALSE;
    // The handles of a component that shows its vertices are those vertices: they never resize it.
    if (CanEditVertices(pComp)) {
        if (!MayEditVertices(pComp) || !MayEditVertices(pModel))
            return FALSE;
        m_pHitComp = pComp;
        m_nPressedIndex = nIndex;
        if ((nFlags & MK_CONTROL) && pComp->CanDeleteVertex()) {
            DoDeleteVertex(pComp, nIndex);
            return TRUE;
        }
        m_nState = IsLinkEnd(pComp, nIndex) ? kLinkEndPending : kVertexPending;
        return TRUE;
    }
    if (nIndex > 7 || !MayScale(pComp) || !MayScale(pModel))
        return FALSE;
    m_pHitComp = pComp;
    m_nPressedIndex = nIndex;
    m_nHoverHandle = nIndex;
    m_nState = kResizePending;
    return TRUE;
}

BOOL CODController::HitInsertVertex(UINT nFlags, const CPoint& ptLogical, int nButton)
{
    CODModel* pModel = GetODModel();
    if (nButton != 1 || !(nFlags & MK_CONTROL) || !pModel || !pModel->IsDesignMode())
        return FALSE;
    int nSegment = -1;
    CODComponent* pComp = m_pViewport->HitTestSegment(ptLogical.x, ptLogical.y, nSegment);
    if (!pComp || !pComp->CanInsertVertex() || !CanEditVertices(pComp) || !MayEditVertices(pComp)
        || !MayEditVertices(pModel))
        return FALSE;
    IODVertices* pVertices = VerticesOf(pComp);
    const int nCount = pVertices ? pVertices->GetVertexCount() : 0;
    // An open line has no segment from its last vertex back to its first.
    const int nSegments = IsOpenLine(pComp) ? nCount - 1 : nCount;
    if (nSegment < 0 || nSegment >= nSegments)
        return FALSE;
    const CPoint from = pVertices->GetVertex(nSegment);
    const CPoint to = pVertices->GetVertex(nSegment + 1 < nCount ? nSegment + 1 : 0);
    const CPoint foot = ProjectPointOntoLine(from.x, from.y, to.x, to.y, ptLogical.x, ptLogical.y);
    return DoInsertVertex(pComp, nSegment + 1, foot.x, foot.y) != nullptr;
}

// ---- Moving a vertex

void CODController::BeginVertexMove(UINT nFlags, CPoint point)
{
    if (point == m_ptButtonDown || !m_pHitComp)
        return;
    CaptureMouse();
    StartVertexOutline(m_pHitComp);
    m_nState = kVertexMoving;
    TrackVertexMove(nFlags, point);
}

void CODController::TrackVertexMove(UINT nFlags, CPoint point)
{
    CPoint pt = ClampToModel(ToLogical(point));
    if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    int dx = pt.x - m_ptCurrent.x, dy = pt.y - m_ptCurrent.y;
    KeepLargerAxis(nFlags, dx, dy);
    TrackVertexOutline(dx, dy);
}

void CODController::StartVertexOutline(CODComponent* pComp)
{
    CODComponentSet one;
    one.Add(pComp);
    SetMembers(one);
    CreateTrackers(m_members);
    m_nDx = m_nDy = 0;
    m_pViewport->TrackMoveVertex(&m_tracker, m_nPressedIndex, 0, 0);
    m_ptCurrent = pComp->GetHandle(m_nPressedIndex, TRUE);
}

void CODController::TrackVertexOutline(int dx, int dy)
{
    if (dx == m_nDx && dy == m_nDy)
        return;
    m_pViewport->EraseTracker(&m_tracker);
    int nStatus = m_pViewport->TrackMoveVertex(&m_tracker, m_nPressedIndex, dx, dy);
    // A box corner that would leave no width (height) keeps the offset it had across (down).
    if (nStatus == OD_VERTEX_NO_WIDTH || nStatus == OD_VERTEX_NO_HEIGHT) {
        (nStatus == OD_VERTEX_NO_WIDTH ? dx : dy) = nStatus == OD_VERTEX_NO_WIDTH ? m_nDx : m_nDy;
        m_pViewport->EraseTracker(&m_tracker);
        nStatus = m_pViewport->TrackMoveVertex(&m_tracker, m_nPressedIndex, dx, dy);
    }
    if (nStatus != OD_VERTEX_MOVED) {
        dx = m_nDx;
        dy = m_nDy;
        m_pViewport->EraseTracker(&m_tracker);
        m_pViewport->TrackMoveVertex(&m_tracker, m_nPressedIndex, dx, dy);
    }
    m_nDx = dx;
    m_nDy = dy;
}

void CODController::EndVertexMove(UINT, CPoint)
{
    ReleaseMouse();
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    if (m_pHitComp)
        DoMoveVertex(m_pHitComp, m_nPressedIndex, m_nDx, m_nDy);
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
    ReleaseMembers(m_members);
}

// ---- Dragging a link's end

void CODController::BeginLinkEndDrag(UINT nFlags, CPoint point)
{
    auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<CODComponent*>(m_pHitComp));
    if (!pLink)
        return;
    m_pLinkPort = m_nPressedIndex == 0 ? pLink->GetTailPort() : pLink->GetHeadPort();
    if (point == m_ptButtonDown)
        return;
    CaptureMouse();
    CODConnectionArray connections;
    pLink->GetPortConnections(m_pLinkPort, connections);
    if (connections.GetCount() > 0) {
        m_pSetAside = connections.GetAt(0);
        pLink->RemoveConnection(m_pSetAside);
    }
    StartVertexOutline(pLink);
    m_nState = kLinkEndDragging;
    TrackLinkEndDrag(nFlags, point);
}

CPoint CODController::LinkEndPoint(UINT nFlags, CPoint point, CODPortComponent*& pPort)
{
    CPoint pt = ToLogical(point);
    pPort = FindAcceptingPort(pt);
    if (pPort)
        pt = pPort->GetLocation();
    else if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    SetResourceCursor(pPort ? kCursorOnPort : kCursorVertex);
    int dx = pt.x - m_ptCurrent.x, dy = pt.y - m_ptCurrent.y;
    KeepLargerAxis(nFlags, dx, dy);
    return m_ptCurrent + CPoint(dx, dy);
}

void CODController::TrackLinkEndDrag(UINT nFlags, CPoint point)
{
    CODPortComponent* pPort = nullptr;
    const CPoint pt = LinkEndPoint(nFlags, point, pPort);
    TrackVertexOutline(pt.x - m_ptCurrent.x, pt.y - m_ptCurrent.y);
}

void CODController::EndLinkEndDrag(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    // The port is found while the end is still free to accept it.
    CODPortComponent* pTarget = nullptr;
    const CPoint pt = LinkEndPoint(nFlags, point, pTarget);
    SmartPtr<CODPortComponent> target(pTarget);
    // Back on the link, the connection is known to the command, which makes it again on undo; the
    // old port lets go of the end as it moves away.
    GiveBackSetAside();
    if (m_pLinkPort)
        DoMovePort(m_pLinkPort, pt.x - m_ptCurrent.x, pt.y - m_ptCurrent.y, target);
    m_nState = kSelectReady;
    m_pLinkPort = nullptr;
    SetStandardCursor(IDC_ARROW);
    ReleaseMembers(m_members);
}

void CODController::EndLinkEndClick(UINT, CPoint)
{
    GiveBackSetAside();
    m_pLinkPort = nullptr;
    EndClick();
}

void CODController::GiveBackSetAside()
{
    if (!m_pSetAside)
        return;
    if (CODSymbolComponent* pLink = m_pLinkPort ? m_pLinkPort->GetOwner() : nullptr)
        pLink->AddConnection(m_pSetAside);
    m_pSetAside = nullptr;
}
