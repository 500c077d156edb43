/*
 * Passes wParam on to the listener's OnPaint uninterpreted, holding a reference on the listener
 * meanwhile, and answers FALSE when it is no window listener.
 */
#pragma once
// WM_PAINT as an event for IWindowListener.
#include "diagram/view/events/CWinEventBase.h"

class CWindowPaintEvent : public CWinEventBase<IWindowPaintEvent> {
public:
    CWindowPaintEvent(WPARAM wParam, LPARAM lParam) : CWinEventBase(&IID_IWindowPaintEvent, WM_PAINT, wParam, lParam) { }

    BOOL Dispatch(IEventListener* pListener) override
    {
        IWindowListener* pWindow = ListenerOf<IWindowListener>(pListener, IID_IWindowListener);
        if (!pWindow)
            return FALSE;
        CListenerCallGuard hold(pWindow);
        return pWindow->OnPaint(GetWParam());
    }
};
