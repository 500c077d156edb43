/*
 * Passes the creation structure to the listener's OnCreate while holding a reference on the
 * listener.
 */
#pragma once
// WM_CREATE as an event for IWindowListener.
#include "diagram/view/events/CWinEventBase.h"

class CWindowCreateEvent : public CWinEventBase<IWindowCreateEvent> {
public:
    CWindowCreateEvent(WPARAM wParam, LPARAM lParam)
        : CWinEventBase(&IID_IWindowCreateEvent, WM_CREATE, wParam, lParam)
    {
    }

    // The structure belongs to the sender of WM_CREATE and lasts only for that message, so a
    // listener must copy what it wants to keep.
    LPCREATESTRUCT GetCreateStruct() const override { return reinterpret_cast<LPCREATESTRUCT>(GetLParam()); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IWindowListener* pWindow = ListenerOf<IWindowListener>(pListener, IID_IWindowListener);
        if (!pWindow)
            return FALSE;
        CListenerCallGuard hold(pWindow);
        return pWindow->OnCreate(GetCreateStruct());
    }
};
