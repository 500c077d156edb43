/*
 * Asks the listener for IKeyboardListener and calls the one handler that matches the message; the
 * handler's answer becomes the result, and FALSE also stands for a listener of another family.
 */
#include "diagram/view/events/CKeyboardEvent.h"

BOOL CKeyboardEvent::Dispatch(IEventListener* pListener)
{
    IKeyboardListener* pKeys = ListenerOf<IKeyboardListener>(pListener, IID_IKeyboardListener);
    if (!pKeys)
        return FALSE;
    // An lParam of 0x001E0001 gives repeat count 1 and flags 0x1E, whose low byte is the scan
    // code.
    UINT nKey = GetKey(), nRepeat = GetRepeatCount(), nFlags = GetKeyFlags();
    switch (GetMessageID()) {
    case WM_KEYDOWN:
        return pKeys->OnKeyDown(nKey, nRepeat, nFlags);
    case WM_KEYUP:
        return pKeys->OnKeyUp(nKey, nRepeat, nFlags);
    case WM_CHAR:
        return pKeys->OnChar(nKey, nRepeat, nFlags);
    case WM_DEADCHAR:
        return pKeys->OnDeadChar(nKey, nRepeat, nFlags);
    case WM_SYSKEYDOWN:
        return pKeys->OnSysKeyDown(nKey, nRepeat, nFlags);
    case WM_SYSKEYUP:
        return pKeys->OnSysKeyUp(nKey, nRepeat, nFlags);
    case WM_SYSCHAR:
        return pKeys->OnSysChar(nKey, nRepeat, nFlags);
    case WM_SYSDEADCHAR:
        return pKeys->OnSysDeadChar(nKey, nRepeat, nFlags);
    default:
        return FALSE;
    }
}
