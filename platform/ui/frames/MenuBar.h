#pragma once
// A frame's menu bar: the Win32 functions on a window's menu, shown as the QMainWindow's menu bar.
// Before a popup opens, its owner gets WM_INITMENUPOPUP (the command states are asked through CCmdUI
// then) and the popup shows the items as they are afterwards; pointing at an item shows its prompt
// (WM_SETMESSAGESTRING with the command id); choosing one posts WM_COMMAND to the frame.
#include "platform/ui/WinUser.h"

// FALSE for a window that is not a frame. The menu is not owned: the caller keeps it alive while shown
// (a null menu removes the bar's items).
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
// Shows the menu's top-level items again after they changed.
BOOL DrawMenuBar(HWND hWnd);
