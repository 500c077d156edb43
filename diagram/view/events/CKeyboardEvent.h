#pragma once
// A key or character message (WM_KEYDOWN to WM_SYSDEADCHAR) as an event for IKeyboardListener.
#include "diagram/view/events/CWinEventBase.h"

class CKeyboardEvent : public CWinEventBase<IKeyboardEvent> {
public:
    CKeyboardEvent(UINT nMessage, WPARAM wParam, LPARAM lParam)
        : CWinEventBase(&IID_IKeyboardEvent, nMessage, wParam, lParam)
    {
    }

    UINT GetKey() const override { return UINT(GetWParam()); }
    UINT GetRepeatCount() const override { return LOWORD(GetLParam()); }
    UINT GetKeyFlags() const override { return HIWORD(GetLParam()); }
    UINT GetScanCode() const override { return GetKeyFlags() & 0xFF; }
    BOOL Dispatch(IEventListener* pListener) override;
};
