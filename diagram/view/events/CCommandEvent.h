#pragma once
// WM_COMMAND, or a command routed through the viewport, as an event for ICommandListener: the
// command id in wParam's low word, the notification code in its high word (signed), the control in
// lParam.
#include "diagram/view/events/CWinEventBase.h"

class CCommandEvent : public CWinEventBase<ICommandEvent> {
public:
    CCommandEvent(WPARAM wParam, LPARAM lParam) : CWinEventBase(&IID_ICommandEvent, WM_COMMAND, wParam, lParam) { }

    UINT GetCommandID() const override { return LOWORD(GetWParam()); }
    int GetNotifyCode() const override { return short(HIWORD(GetWParam())); }
    HWND GetControl() const override { return reinterpret_cast<HWND>(GetLParam()); }
    void SetCommandID(UINT nID) override { SetWParam(MAKEWPARAM(nID, HIWORD(GetWParam()))); }
    void SetNotifyCode(int nCode) override { SetWParam(MAKEWPARAM(LOWORD(GetWParam()), nCode)); }
    void SetControl(HWND hWnd) override { SetLParam(reinterpret_cast<LPARAM>(hWnd)); }
    BOOL Dispatch(IEventListener* pListener) override
    {
        ICommandListener* pCommands = ListenerOf<ICommandListener>(pListener, IID_ICommandListener);
        if (!pCommands)
            return FALSE;
        CListenerCallGuard hold(pCommands);
        return pCommands->OnCommand(GetCommandID(), GetNotifyCode());
    }
};
