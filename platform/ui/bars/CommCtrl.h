#pragma once
// The common controls' names, messages and styles, with Win32's values: the tool bar, the status bar
// and the progress bar. InitCommonControls makes the classes known to CreateWindowEx (the bar classes
// call it themselves).
#include "platform/ui/WinUser.h"

#define TOOLBARCLASSNAME "ToolbarWindow32"
#define STATUSCLASSNAME "msctls_statusbar32"
#define PROGRESS_CLASS "msctls_progress32"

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

// Progress bar messages.
#define PBM_SETRANGE (WM_USER + 1) // lParam MAKELPARAM(min, max); answers the old range likewise
#define PBM_SETPOS (WM_USER + 2) // answers the old position
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5) // adds the step, wrapping to the minimum past the maximum
#define PBM_SETRANGE32 (WM_USER + 6) // wParam min, lParam max
#define PBM_GETRANGE (WM_USER + 7) // wParam TRUE: the minimum, else the maximum; lParam PBRANGE* or null
#define PBM_GETPOS (WM_USER + 8)
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

struct PBRANGE {
    int iLow;
    int iHigh;
};

// Tool bar styles of the control.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000

void InitCommonControls();
