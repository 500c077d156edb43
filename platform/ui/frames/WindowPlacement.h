#pragma once
// A top-level window's placement: how it is shown (normal, minimised, maximised) and its normal
// rectangle (the window's area when neither minimised nor maximised, in screen coordinates), which
// programs keep in their settings to open where they were closed.
#include "platform/ui/WinUser.h"

#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd; // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    POINT ptMinPosition; // (-1, -1): the system places minimised windows
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
// Gives the window the normal rectangle, then shows it with showCmd (SW_HIDE keeps it hidden).
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);
