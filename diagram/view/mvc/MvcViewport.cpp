/*
 * Passes each window message to the capturing controller, then as an event to the router, then to
 * the viewport's own controller, and stops at the first that handles it. Commands take the same
 * path without the capture step. Every conversion builds its own prepared client DC for the length
 * of the call, so it follows the mapping in force at that moment.
 */
#include "diagram/view/mvc/MvcViewport.h"
#include "diagram/view/events/CEventFactory.h"
#include "diagram/view/mvc/MvcController.h"
#include "platform/ui/CWnd.h"

#include <cstdlib>

MvcViewport::DC::DC(MvcViewport* pViewport, BOOL bPrepare) : CClientDC(pViewport->GetWindow())
{
    // Unprepared, the DC does not get the viewport's mapping; the caller must set one up before
    // drawing or converting in logical units.
    if (bPrepare)
        pViewport->PrepareDC(this);
}

BOOL MvcViewport::Create(CWnd* pWnd, CMvcVisualPart* pContainer)
{
    // Both must be stored before Initialize, which hands the window on to the controller.
    m_pWnd = pWnd;
    SetContainer(pContainer);
    return Initialize();
}

BOOL MvcViewport::Initialize()
{
    if (!CreateController())
        return FALSE;
    MvcController* pController = GetController();
    // A viewport without a controller still counts as initialised.
    return !pController || pController->Create(m_pWnd, this);
}

BOOL MvcViewport::ContainsPoint(const CPoint& ptDevice)
{
    CRect rc = GetLogBounds();
    LPtoDPRect(rc);
    return rc.PtInRect(ptDevice);
}

BOOL MvcViewport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    BOOL bHandled = FALSE;
    // The capturing controller may belong to another viewport; what it leaves unhandled goes on
    // below.
    if (MvcController* pCaptured = GetCapturedController()) {
        bHandled = pCaptured->OnWndMsg(message, wParam, lParam, pResult);
        if (bHandled)
            return bHandled;
    }
    MvcController* pController = GetController();
    if (!pController)
        return bHandled;
    if (CEventFactory* pFactory = GetEventFactory()) {
        if (IEvent* pEvent = pFactory->CreateWindowsEvent(message, wParam, lParam)) {
            BOOL bRouted = RouteEvent(pEvent);
            // The reference is given back before the result is looked at, so both outcomes release
            // the event.
            pEvent->Release();
            if (bRouted)
                return TRUE;
        }
    }
    if (IsMouseMessage(message) && !GetBounds().PtInRect(ClientPointOf(message, lParam)))
        return FALSE;
    return pController->OnWndMsg(message, wParam, lParam, pResult);
}

CPoint MvcViewport::ClientPointOf(UINT message, LPARAM lParam) const
{
    // Client points are signed: under capture they lie left of or above the window. The wheel
    // carries a screen point, which is tested where it lies in the window.
    CPoint pt(lParam);
    if (message == WM_MOUSEWHEEL && m_pWnd)
        m_pWnd->ScreenToClient(&pt);
    return pt;
}

BOOL MvcViewport::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    MvcController* pController = GetController();
    if (!pController)
        return FALSE;
    if (CEventFactory* pFactory = GetEventFactory()) {
        IEvent* pEvent = nullptr;
        // An update query that comes without handler info makes no event and goes straight to the
        // controller.
        if (pHandlerInfo)
            pEvent = pFactory->CreateCommandQueryEvent(static_cast<CCmdUI*>(pExtra));
        else if (nCode != int(CN_UPDATE_COMMAND_UI))
            pEvent = pFactory->CreateCommandEvent(nID, nCode);
        if (pEvent) {
            BOOL bRouted = RouteEvent(pEvent);
            pEvent->Release();
            if (bRouted)
                return TRUE;
        }
    }
    return pController->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL MvcViewport::GetUpdateRect(CRect& rc, BOOL bErase)
{
    if (!m_pWnd)
        return FALSE;
    return m_pWnd->GetUpdateRect(&rc, bErase);
}

void MvcViewport::InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate)
{
    if (!m_pWnd || !m_pWnd->GetSafeHwnd())
        return;
    CRect rc = rcLogical;
    // Windows leaves the right and bottom edges out of a rectangle, so a flat one such as (10, 10,
    // 50, 10) would cover nothing; it becomes (10, 10, 51, 11).
    rc.right += 1;
    rc.bottom += 1;
    LPtoDPRect(rc);
    // A y-up mapping turns the rectangle over; the window takes it the right way up.
    rc.NormalizeRect();
    m_pWnd->InvalidateRect(&rc, bErase);
    if (bUpdate)
        m_pWnd->UpdateWindow();
}

CSize MvcViewport::GetLogSize()
{
    CSize size = GetSize();
    DPtoLPSize(size);
    // The DC conversion drops the sign, so it is put back here: 200 by 100 device units at 1:1
    // with y pointing up give (200, -100).
    size.cy *= GetYAxisDirection();
    return size;
}

void MvcViewport::LPtoDPSize(CSize& size)
{
    DC dc(this, TRUE);
    dc.LPtoDP(&size);
}

void MvcViewport::LPtoDPRect(CRect& rc)
{
    DC dc(this, TRUE);
    dc.LPtoDP(&rc);
}

void MvcViewport::LPtoDPPoints(POINT* pPoints, int nCount)
{
    DC dc(this, TRUE);
    dc.LPtoDP(pPoints, nCount);
}

void MvcViewport::DPtoLPSize(CSize& size)
{
    DC dc(this, TRUE);
    dc.DPtoLP(&size);
}

void MvcViewport::DPtoLPRect(CRect& rc)
{
    DC dc(this, TRUE);
    dc.DPtoLP(&rc);
}

void MvcViewport::DPtoLPPoints(POINT* pPoints, int nCount)
{
    DC dc(this, TRUE);
    dc.DPtoLP(pPoints, nCount);
}
