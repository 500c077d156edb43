/*
 * Unpacks the scroll code, position and control and picks the horizontal or vertical handler by
 * the message number.
 */
#pragma once
// WM_HSCROLL and WM_VSCROLL as events for IScrollListener.
#include "diagram/view/events/CWinEventBase.h"

class CScrollEvent : public CWinEventBase<IScrollEvent> {
public:
    CScrollEvent(UINT nMessage, WPARAM wParam, LPARAM lParam)
        : CWinEventBase(&IID_IScrollEvent, nMessage, wParam, lParam)
    {
    }

    UINT GetScrollCode() const override { return LOWORD(GetWParam()); }
    // The position has 16 bits, 0 to 65535, and has meaning only for the codes SB_THUMBPOSITION
    // and SB_THUMBTRACK.
    UINT GetPosition() const override { return HIWORD(GetWParam()); }
    HWND GetScrollBar() const override { return reinterpret_cast<HWND>(GetLParam()); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        IScrollListener* pScroll = ListenerOf<IScrollListener>(pListener, IID_IScrollListener);
        if (!pScroll)
            return FALSE;
        if (GetMessageID() == WM_HSCROLL)
            return pScroll->OnHScroll(GetScrollCode(), GetPosition(), GetScrollBar());
        // Whatever is not WM_HSCROLL lands here; the factory makes this event for the two scroll
        // messages only.
        return pScroll->OnVScroll(GetScrollCode(), GetPosition(), GetScrollBar());
    }
};
