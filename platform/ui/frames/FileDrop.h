#pragma once
// Files dropped on a frame window: a frame that accepts files (DragAcceptFiles, extended style
// WS_EX_ACCEPTFILES) gets WM_DROPFILES with an HDROP in wParam when local files are dropped on it or
// on a child that does not take drops itself. The receiver reads the paths and frees the handle.
#include "platform/ui/WinUser.h"

#include <QEvent>

#define WM_DROPFILES 0x0233
#define WS_EX_ACCEPTFILES 0x00000010L

struct HDROP__;
typedef HDROP__* HDROP;

void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of files. Otherwise copies that file's path (at most cch - 1 bytes,
// never ending inside a UTF-8 sequence) and answers its length; with a null buffer, the length only.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// The drop point in the client coordinates of the window dropped on; TRUE within its client area.
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
void DragFinish(HDROP hDrop);

// The window manager's part: TRUE when the event was a file drag or drop this window takes.
bool HandleFileDropEvent(HWND hWnd, QEvent* e);
