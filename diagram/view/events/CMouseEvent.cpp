/*
 * Asks the listener for IMouseListener and passes it the key flags and point through the handler
 * that matches the message, whose answer is returned.
 */
#include "diagram/view/events/CMouseEvent.h"

BOOL CMouseEvent::Dispatch(IEventListener* pListener)
{
    IMouseListener* pMouse = ListenerOf<IMouseListener>(pListener, IID_IMouseListener);
    if (!pMouse)
        return FALSE;
    UINT nFlags = UINT(GetWParam());
    // Read at each dispatch, so a SetPoint made earlier reaches this listener. An lParam of
    // 0xFFFB0010 gives (16, -5).
    CPoint pt = GetPoint();
    switch (GetMessageID()) {
    case WM_MOUSEMOVE:
        return pMouse->OnMouseMove(nFlags, pt);
    case WM_LBUTTONDOWN:
        return pMouse->OnLButtonDown(nFlags, pt);
    case WM_LBUTTONUP:
        return pMouse->OnLButtonUp(nFlags, pt);
    case WM_LBUTTONDBLCLK:
        return pMouse->OnLButtonDblClk(nFlags, pt);
    case WM_RBUTTONDOWN:
        return pMouse->OnRButtonDown(nFlags, pt);
    case WM_RBUTTONUP:
        return pMouse->OnRButtonUp(nFlags, pt);
    case WM_RBUTTONDBLCLK:
        return pMouse->OnRButtonDblClk(nFlags, pt);
    default:
        return FALSE;
    }
}
