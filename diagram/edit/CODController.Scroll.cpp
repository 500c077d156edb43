// Auto-scroll: while a drag lies near an edge of the viewport a window timer scrolls the view a step
// at a time, and the rubber band or the outlines follow.
#include "diagram/edit/CODController.h"
#include "diagram/edit/CODDropTarget.h"
#include "diagram/view/CODViewport.h"

namespace {

// One auto-scroll step at a time, whichever controller's timer fires while one runs.
bool g_bScrolling = false;

} // namespace

BOOL CODController::StartAutoScrollTimer()
{
    CWnd* pWnd = m_pViewport ? m_pViewport->GetWindow() : nullptr;
    if (m_nScrollMargin <= 0 || !pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    return pWnd->SetTimer(m_nTimerId, UINT(m_nScrollInterval), nullptr) != 0;
}

void CODController::StopAutoScrollTimer()
{
    CWnd* pWnd = m_pViewport ? m_pViewport->GetWindow() : nullptr;
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->KillTimer(m_nTimerId);
}

BOOL CODController::IsInAutoScrollZone(const CPoint& ptDevice)
{
    if (m_nScrollMargin <= 0 || !m_pViewport)
        return FALSE;
    const CRect rc = m_pViewport->GetBounds();
    if (!rc.PtInRect(ptDevice))
        return FALSE;
    return ptDevice.x <= rc.left + m_nScrollMargin || ptDevice.x >= rc.right - m_nScrollMargin
        || ptDevice.y <= rc.top + m_nScrollMargin || ptDevice.y >= rc.bottom - m_nScrollMargin;
}

// The step is a distance on the screen, made logical units through the zoom, so that the view scrolls
// as fast at every zoom; delta is how far the visible area actually moved (logical units), which is
// less than a step at the end of the scroll range.
BOOL CODController::GetAutoScrollDelta(const CPoint& ptDevice, CSize& delta)
{
    delta = CSize(0, 0);
    if (m_nScrollMargin <= 0 || !m_pViewport)
        return FALSE;
    const CRect rc = m_pViewport->GetBounds();
    if (!rc.PtInRect(ptDevice))
        return FALSE;
    int dx = 0, dy = 0;
    if (ptDevice.x <= rc.left + m_nScrollMargin)
        dx = -m_nScrollStep;
    else if (ptDevice.x >= rc.right - m_nScrollMargin)
        dx = m_nScrollStep;
    if (ptDevice.y <= rc.top + m_nScrollMargin)
        dy = -m_nScrollStep;
    else if (ptDevice.y >= rc.bottom - m_nScrollMargin)
        dy = m_nScrollStep;
    if (dx == 0 && dy == 0)
        return FALSE;
    CSize step(dx, dy);
    m_pViewport->ScaleSize(step);
    // At a zoom where the step is less than a unit, the view still moves by one.
    dx = step.cx != 0 || dx == 0 ? step.cx : (dx > 0 ? 1 : -1);
    dy = step.cy != 0 || dy == 0 ? step.cy : (dy > 0 ? 1 : -1);
    dy *= m_pViewport->GetYAxisDirection();
    const CRect rcBefore = m_pViewport->GetLogBounds();
    const CRect rcAfter = m_pViewport->ScrollTo(dx, dy);
    delta = CSize(rcAfter.left - rcBefore.left, rcAfter.top - rcBefore.top);
    return rcAfter != rcBefore;
}

void CODController::AutoScroll()
{
    CSize delta;
    if (!GetAutoScrollDelta(m_ptLastMouse, delta))
        return;
    EraseFeedback();
    // The pointer stayed where it was on the screen, over a point of the diagram as far on as the view
    // moved: the gesture's offset grows by that distance, so the outlines stay under the pointer.
    CPoint ptDown = m_ptCurrent;
    m_pViewport->LPtoDPPoints(&ptDown, 1);
    m_ptButtonDown = ptDown;
    m_nDx += delta.cx;
    m_nDy += delta.cy;
    m_pViewport->Invalidate(FALSE, TRUE);
    DrawFeedback();
}

void CODController::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerTransferRefused && nIDEvent != m_nTimerId) {
        ShowTransferRefused();
        return;
    }
    if (nIDEvent != m_nTimerId) {
        MvcController::OnTimer(nIDEvent);
        return;
    }
    if (g_bScrolling)
        return;
    g_bScrolling = true;
    // While a drag is over the view its drop target follows the scrolling; otherwise the gesture does.
    if (m_pDropTarget && m_pDropTarget->IsDragOver())
        m_pDropTarget->OnAutoScroll();
    else
        AutoScroll();
    g_bScrolling = false;
}
