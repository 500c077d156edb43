#pragma once
// WM_DESTROY as an event for IWindowListener. It carries nothing: its parameters and result stay 0.
#include "diagram/view/events/CWinEventBase.h"

class CWindowDestroyEvent : public CWinEventBase<IWinEvent> {
public:
    CWindowDestroyEvent() : CWinEventBase(nullptr, WM_DESTROY, 0, 0) { }

    void SetWParam(WPARAM) override { }
    void SetLParam(LPARAM) override { }
    void SetResult(LRESULT) override { }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IWindowListener* pWindow = ListenerOf<IWindowListener>(pListener, IID_IWindowListener);
        if (!pWindow)
            return FALSE;
        CListenerCallGuard hold(pWindow);
        return pWindow->OnDestroy();
    }
};
