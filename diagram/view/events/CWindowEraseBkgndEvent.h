/*
 * Passes the device context to the listener's OnEraseBkgnd and returns its answer.
 */
#pragma once
// WM_ERASEBKGND as an event for IWindowListener; wParam is the device context.
#include "diagram/view/events/CWinEventBase.h"

class CWindowEraseBkgndEvent : public CWinEventBase<IWindowEraseBkgndEvent> {
public:
    CWindowEraseBkgndEvent(WPARAM wParam, LPARAM lParam)
        : CWinEventBase(&IID_IWindowEraseBkgndEvent, WM_ERASEBKGND, wParam, lParam)
    {
    }

    // wParam is read as a CDC pointer, not as the HDC that Windows puts there, so the maker of the
    // event must pass a CDC pointer.
    CDC* GetDC() const override { return reinterpret_cast<CDC*>(GetWParam()); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IWindowListener* pWindow = ListenerOf<IWindowListener>(pListener, IID_IWindowListener);
        if (!pWindow)
            return FALSE;
        CListenerCallGuard hold(pWindow);
        return pWindow->OnEraseBkgnd(GetDC());
    }
};
