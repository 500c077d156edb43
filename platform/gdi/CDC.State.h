#pragma once
// The state of a device context that SaveDC saves and RestoreDC brings back.
#include "platform/gdi/CDC.h"

#include <optional>

struct CDC::State {
    GdiRef<GdiPenData> pen;
    GdiRef<GdiBrushData> brush;
    GdiRef<GdiFontData> font;
    GdiRef<GdiBitmapData> bitmap;
    GdiRef<GdiPaletteData> palette;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    CPoint brushOrg;
    int mapMode = MM_TEXT;
    CPoint windowOrg;
    CPoint viewportOrg;
    CSize windowExt { 1, 1 };
    CSize viewportExt { 1, 1 };
    std::optional<QRegion> clip; // device pixels
    CPoint position; // logical
};
