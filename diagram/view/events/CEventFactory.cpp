/*
 * Turns window messages, commands and command queries into events made with new. For messages and
 * commands an overridable check runs first and can refuse, which gives null; queries skip it. A
 * message is then matched by its exact number, and after that by the keyboard and mouse ranges.
 */
#include "diagram/view/events/CEventFactory.h"
#include "diagram/view/events/CCommandEvent.h"
#include "diagram/view/events/CCommandQueryEvent.h"
#include "diagram/view/events/CKeyboardEvent.h"
#include "diagram/view/events/CMouseEvent.h"
#include "diagram/view/events/CMouseSetCursorEvent.h"
#include "diagram/view/events/CScrollEvent.h"
#include "diagram/view/events/CWindowCreateEvent.h"
#include "diagram/view/events/CWindowDestroyEvent.h"
#include "diagram/view/events/CWindowEraseBkgndEvent.h"
#include "diagram/view/events/CWindowPaintEvent.h"
#include "diagram/view/events/CWindowSizeEvent.h"
#include "diagram/view/events/CWindowTimerEvent.h"

IEvent* CEventFactory::CreateWindowsEvent(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (!CanCreateEvent(nMessage, wParam, lParam))
        return nullptr;
    switch (nMessage) {
    case WM_CREATE:
        return new CWindowCreateEvent(wParam, lParam);
    case WM_DESTROY:
        return new CWindowDestroyEvent;
    case WM_SIZE:
        return new CWindowSizeEvent(wParam, lParam);
    case WM_PAINT:
        return new CWindowPaintEvent(wParam, lParam);
    case WM_ERASEBKGND:
        return new CWindowEraseBkgndEvent(wParam, lParam);
    case WM_SETCURSOR:
        return new CMouseSetCursorEvent(wParam, lParam);
    case WM_COMMAND:
        // Only the id and code are kept; the control is dropped, so GetControl gives null. A
        // wParam of 0x00010064 gives id 100 and code 1.
        return new CCommandEvent(MAKEWPARAM(LOWORD(wParam), HIWORD(wParam)), 0);
    case WM_TIMER:
        return new CWindowTimerEvent(wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        return new CScrollEvent(nMessage, wParam, lParam);
    default:
        break;
    }
    if (nMessage >= WM_KEYDOWN && nMessage <= WM_SYSDEADCHAR)
        return new CKeyboardEvent(nMessage, wParam, lParam);
    // The range is 0x0200 to 0x0206, so middle button and wheel messages lie above it and give
    // null.
    if (nMessage >= WM_MOUSEMOVE && nMessage <= WM_RBUTTONDBLCLK)
        return new CMouseEvent(nMessage, wParam, lParam);
    return nullptr;
}

IEvent* CEventFactory::CreateCommandEvent(UINT nID, int nCode)
{
    if (!CanCreateCommandEvent(nID, nCode))
        return nullptr;
    // MAKEWPARAM keeps 16 bits of each: code -1 is stored as 0xFFFF, and GetNotifyCode reads it
    // back as -1 through its cast to short.
    return new CCommandEvent(MAKEWPARAM(nID, nCode), 0);
}

IEvent* CEventFactory::CreateCommandQueryEvent(CCmdUI* pCmdUI) { return new CCommandQueryEvent(pCmdUI); }
