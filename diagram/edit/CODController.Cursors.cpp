// The cursor the controller shows: the one the state or the hover under the pointer chose, while the
// pointer is inside the viewport.
#include "diagram/edit/CODController.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/WinUser.h"

// Answers the window's cursor request with m_hCursor, but only over the client area of the
// viewport's own window and inside the viewport's bounds; other requests go on to the base
// controller. SetHoverCursor tries the handle under the pointer, then a segment that could take a
// new vertex, then the component itself, and falls back to the arrow. Each of these tests returns
// TRUE once the cursor is settled, which ends the chain.
BOOL CODController::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CWnd* pViewportWnd = m_pViewport ? m_pViewport->GetWindow() : nullptr;
    if (m_hCursor && pViewportWnd && pWnd && pWnd->GetSafeHwnd() == pViewportWnd->GetSafeHwnd()
        && nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        // GetCursorPos reports screen coordinates, while the viewport's bounds are tested in the
        // window's client coordinates.
        pViewportWnd->ScreenToClient(&pt);
        if (m_pViewport->GetBounds().PtInRect(pt)) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
    }
    return MvcController::OnSetCursor(pWnd, nHitTest, message);
}

void CODController::SetHoverCursor(UINT nFlags, CPoint point)
{
    const CPoint ptLogical = ToLogical(point);
    if (!SetHandleCursor(nFlags, ptLogical) && !SetVertexCursor(nFlags, ptLogical)
        && !SetComponentCursor(nFlags, ptLogical))
        SetStandardCursor(IDC_ARROW);
}

BOOL CODController::SetHandleCursor(UINT nFlags, const CPoint& ptLogical)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode() || (m_nState != kSelectReady && m_nState != kRotateReady))
        return FALSE;
    int nIndex = 0;
    CODComponent* pComp = m_pViewport->HitTestVertex(ptLogical.x, ptLogical.y, nIndex);
    if (!pComp)
        return FALSE;
    // Stored before the permission checks, so the index is kept even when this returns FALSE; a
    // miss leaves the former value.
    m_nHoverHandle = nIndex;
    // Vertex editing wins over scaling, and both the component and the model must allow it.
    if (CanEditVertices(pComp) && MayEditVertices(pComp) && MayEditVertices(pModel)) {
        const BOOL bDelete = (nFlags & MK_CONTROL) && pComp->CanDeleteVertex();
        SetResourceCursor(bDelete ? kCursorVertexDelete : kCursorVertex);
        return TRUE;
    }
    if (!MayScale(pComp) || !MayScale(pModel))
        return FALSE;
    // The diagonals swap when the logical y axis points up.
    const BOOL bYUp = m_pViewport->GetYAxisDirection() < 0;
    // Odd handles are the edge middles, even ones the corners, and opposite handles share a
    // cursor. Handle 2 shows NESW with y pointing down and NWSE with y up.
    switch (nIndex) {
    case 1:
    case 5: SetStandardCursor(IDC_SIZENS); break;
    case 3:
    case 7: SetStandardCursor(IDC_SIZEWE); break;
    case 2:
    case 6: SetStandardCursor(bYUp ? IDC_SIZENWSE : IDC_SIZENESW); break;
    case 0:
    case 4: SetStandardCursor(bYUp ? IDC_SIZENESW : IDC_SIZENWSE); break;
    default: break; // past the corners: the cursor stays
    }
    return TRUE;
}

BOOL CODController::SetVertexCursor(UINT nFlags, const CPoint& ptLogical)
{
    CODModel* pModel = GetODModel();
    // Without Ctrl a segment is ignored, and the component test that follows decides.
    if (!(nFlags & MK_CONTROL) || !pModel || !pModel->IsDesignMode())
        return FALSE;
    int nSegment = 0;
    CODComponent* pComp = m_pViewport->HitTestSegment(ptLogical.x, ptLogical.y, nSegment);
    if (!pComp || !CanEditVertices(pComp) || !MayEditVertices(pComp) || !MayEditVertices(pModel))
        return FALSE;
    SetResourceCursor(kCursorInsertVertex);
    return TRUE;
}

BOOL CODController::SetComponentCursor(UINT, const CPoint& ptLogical)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return FALSE;
    CODComponent* pComp = m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y);
    if (!pComp)
        return FALSE;
    if (m_nState == kRotateReady && MayRotate(pComp) && MayRotate(pModel)) {
        SetResourceCursor(kCursorRotateHover);
        return TRUE;
    }
    if (m_nState == kSelectReady && MayMove(pComp) && MayMove(pModel)) {
        SetResourceCursor(kCursorMoveHover);
        return TRUE;
    }
    return FALSE;
}
