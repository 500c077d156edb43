#pragma once
// The clipboard, over the system's clipboard (QClipboard). Formats: CF_TEXT (UTF-8 text ending in a
// zero, as text/plain), CF_ENHMETAFILE (an enhanced metafile, as image/x-emf, and offered to other
// programs as a picture too) and formats registered by name (a MIME type of our own per name, so that
// the data passes between instances of the program). The data of CF_ENHMETAFILE is a metafile
// handle, of the other formats a global memory block.
//
// As under Win32: the clipboard is opened for a window, emptied to take it over, filled with
// SetClipboardData (which takes the handle over) and closed, which hands the data to the system. A
// handle GetClipboardData answers stays the clipboard's and lives until the clipboard is emptied.
#include "platform/ui/WinUser.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14

// The same id for the same name (compared without case), from 0xC000 on; 0 for an empty name.
UINT RegisterClipboardFormat(LPCSTR name);
int GetClipboardFormatName(UINT format, LPSTR buffer, int size);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Null when the clipboard is not open and emptied by the caller, or the handle holds no usable data.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Null when the clipboard is not open or does not hold the format (or its data is not sound).
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
