/*
 * Unpacks the size type and the new client size and passes them to the listener's OnSize.
 */
#pragma once
// WM_SIZE as an event for IWindowListener.
#include "diagram/view/events/CWinEventBase.h"

class CWindowSizeEvent : public CWinEventBase<IWindowSizeEvent> {
public:
    CWindowSizeEvent(WPARAM wParam, LPARAM lParam) : CWinEventBase(&IID_IWindowSizeEvent, WM_SIZE, wParam, lParam) { }

    UINT GetSizeType() const override { return UINT(GetWParam()); }
    // Width is the low word and height the high one, both unsigned: an lParam of 0x01E00280 gives
    // 640 by 480.
    int GetWidth() const override { return LOWORD(GetLParam()); }
    int GetHeight() const override { return HIWORD(GetLParam()); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IWindowListener* pWindow = ListenerOf<IWindowListener>(pListener, IID_IWindowListener);
        if (!pWindow)
            return FALSE;
        CListenerCallGuard hold(pWindow);
        return pWindow->OnSize(GetSizeType(), GetWidth(), GetHeight());
    }
};
