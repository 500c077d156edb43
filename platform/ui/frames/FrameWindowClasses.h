#pragma once
// The window classes of frames (not for callers outside platform/ui): a frame's widget is a
// QMainWindow; the MDI client ("MDICLIENT") is a QMdiArea, the central widget of its frame; an MDI child
// frame is a QMainWindow inside a QMdiSubWindow of the area. The MDI client answers the WM_MDI*
// messages and tells its children of activation with WM_MDIACTIVATE (wParam the child losing it,
// lParam the one gaining it).
#include "platform/ui/WinUser.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

#define KEL_FRAME_CLASS "KelFrame"
#define KEL_MDICHILD_CLASS "KelMDIChildFrame"
#define KEL_MDICLIENT_CLASS "MDICLIENT"

#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001

// Registers the three classes (once).
void AfxRegisterFrameClasses();

// The QMainWindow of a frame window, or null.
QMainWindow* FrameMainWindow(HWND hwnd);
// The area of an MDI client, or null.
QMdiArea* MdiArea(HWND client);
// The sub-window of an MDI child frame, or null.
QMdiSubWindow* MdiSubWindow(HWND child);
