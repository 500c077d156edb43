#pragma once
// A mouse message (WM_MOUSEMOVE to WM_RBUTTONDBLCLK) as an event for IMouseListener.
#include "diagram/view/events/CWinEventBase.h"

class CMouseEvent : public CWinEventBase<IMouseEvent> {
public:
    CMouseEvent(UINT nMessage, WPARAM wParam, LPARAM lParam)
        : CWinEventBase(&IID_IMouseEvent, nMessage, wParam, lParam)
    {
    }

    // Both coordinates sign-extended, as the window layer packs them.
    CPoint GetPoint() const override { return CPoint(GetLParam()); }
    void SetPoint(const CPoint& pt) override { SetLParam(MAKELPARAM(pt.x, pt.y)); }
    BOOL TestKeys(UINT nMask) const override { return (GetWParam() & nMask) != 0; }
    BOOL Dispatch(IEventListener* pListener) override;
};
