#pragma once
// The bar controls' names, messages and styles, with Win32's values: the tool bar and the status bar.
// InitCommonControls makes the classes known to CreateWindowEx (the bar classes call it themselves).
// The progress bar that a long operation puts into a part of the status bar is the control of
// platform/ui/controls.
#include "platform/ui/WinUser.h"

#define TOOLBARCLASSNAME "ToolbarWindow32"
#define STATUSCLASSNAME "msctls_statusbar32"

// Status bar messages. Parts are given by their right edges in client coordinates (-1: to the end).
#define SB_SETTEXTA (WM_USER + 1) // wParam part | SBT_* type, lParam text
#define SB_GETTEXTA (WM_USER + 2) // lParam a buffer of at least SB_GETTEXTLENGTH + 1 bytes
#define SB_GETTEXTLENGTHA (WM_USER + 3) // answers MAKELONG(length, type)
#define SB_SETPARTS (WM_USER + 4) // wParam count (at most 256), lParam int[count]
#define SB_GETPARTS (WM_USER + 6) // wParam capacity, lParam int[capacity] or null; answers the count
#define SB_GETBORDERS (WM_USER + 7) // lParam int[3]: horizontal, vertical, between parts
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10) // wParam part, lParam RECT*
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA
#define SBT_OWNERDRAW 0x1000
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBARS_SIZEGRIP 0x0100

// Tool bar styles of the control.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000

void InitCommonControls();
