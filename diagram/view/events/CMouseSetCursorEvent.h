/*
 * Unpacks the window, hit code and mouse message and passes them to the cursor handler, answering
 * FALSE for a listener that is not a mouse listener.
 */
#pragma once
// WM_SETCURSOR as an event for IMouseListener::OnSetCursor.
#include "diagram/view/events/CWinEventBase.h"

class CMouseSetCursorEvent : public CWinEventBase<IMouseSetCursorEvent> {
public:
    CMouseSetCursorEvent(WPARAM wParam, LPARAM lParam)
        : CWinEventBase(&IID_IMouseSetCursorEvent, WM_SETCURSOR, wParam, lParam)
    {
    }

    HWND GetWindow() const override { return reinterpret_cast<HWND>(GetWParam()); }
    // An lParam of 0x02000001 gives hit code 1 (HTCLIENT) here and WM_MOUSEMOVE from
    // GetMouseMessage.
    UINT GetHitTest() const override { return LOWORD(GetLParam()); }
    UINT GetMouseMessage() const override { return HIWORD(GetLParam()); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IMouseListener* pMouse = ListenerOf<IMouseListener>(pListener, IID_IMouseListener);
        return pMouse ? pMouse->OnSetCursor(GetWindow(), GetHitTest(), GetMouseMessage()) : FALSE;
    }
};
