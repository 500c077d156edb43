/*
 * Carries a timer message to a window listener: Dispatch asks the listener for its window
 * interface and hands the id from wParam to OnTimer.
 */
#pragma once
// WM_TIMER as an event for IWindowListener.
#include "diagram/view/events/CWinEventBase.h"

class CWindowTimerEvent : public CWinEventBase<IWindowTimerEvent> {
public:
    CWindowTimerEvent(WPARAM wParam, LPARAM lParam) : CWinEventBase(&IID_IWindowTimerEvent, WM_TIMER, wParam, lParam) { }

    UINT_PTR GetTimerID() const override { return UINT_PTR(GetWParam()); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IWindowListener* pWindow = ListenerOf<IWindowListener>(pListener, IID_IWindowListener);
        if (!pWindow)
            return FALSE;
        // The guard stays in scope until OnTimer has returned.
        CListenerCallGuard hold(pWindow);
        return pWindow->OnTimer(GetTimerID());
    }
};
