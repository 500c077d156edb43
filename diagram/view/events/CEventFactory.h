#pragma once
// Makes event objects of window messages and commands. Each event starts with one reference, which
// the caller releases after routing it. A message without an event class gives null (it still reaches
// the controller through the viewport).
#include "diagram/view/events/IWinEvent.h"

class CEventFactory {
public:
    CEventFactory() = default;
    virtual ~CEventFactory() = default;

    virtual BOOL CanCreateEvent(UINT, WPARAM, LPARAM) { return TRUE; }
    virtual IEvent* CreateWindowsEvent(UINT nMessage, WPARAM wParam, LPARAM lParam);
    virtual BOOL CanCreateCommandEvent(UINT, int) { return TRUE; }
    virtual IEvent* CreateCommandEvent(UINT nID, int nCode);
    virtual IEvent* CreateCommandQueryEvent(CCmdUI* pCmdUI);
};
