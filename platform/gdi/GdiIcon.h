#pragma once
// Icons made from the bytes of one image of an icon file or icon resource, drawn on a device context
// and taken apart into their mask and colour bitmaps. An icon is no GDI object: DestroyIcon frees it.
#include "platform/gdi/GdiTypes.h"

// Icons and cursors are one type (GdiIconData.h), as in Win32.
struct HCURSOR__;
typedef HCURSOR__* HCURSOR;
typedef HCURSOR HICON;

struct ICONINFO {
    BOOL fIcon; // FALSE for a cursor
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

#define LR_DEFAULTCOLOR 0x0000

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

// An icon (icon TRUE) or cursor from one image: either a DIB whose header counts the colour rows and
// the AND mask's rows together (twice the image's height), followed by its colour table, colour bits
// and mask; or a PNG image. version must be 0x30000. cx and cy give the size wanted, 0 the image's
// own. Null when the bytes are malformed or cut short, or the image is above 1024 pixels a side.
// Unlike GDI, 1-bit images also get a colour bitmap.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int cx, int cy, UINT flags);
// Fills in new mask and colour bitmaps, which the caller deletes (DeleteObject).
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// At (x, y), cx x cy logical units (0: the icon's own size). DI_NORMAL clears through the mask and
// XORs the colour bits over it, as GDI does; a 32-bit image with alpha is blended instead.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DestroyIcon(HICON icon);
