#pragma once
// What an icon or cursor handle (HICON, HCURSOR: one type, as in Win32) points to: a cursor shape for
// the window layer, or the images of an icon made from icon bytes (GdiIcon.h).
#include "platform/base/WinTypes.h"

#include <QCursor>
#include <QImage>

struct HCURSOR__ {
    QCursor cursor {};
    BOOL icon = TRUE; // FALSE for a cursor made from icon bytes
    WORD bitCount = 32;
    bool alpha = false; // blend by the colour image's alpha instead of mask and XOR
    QImage color {}; // ARGB32; alpha 255 unless the image has alpha
    QImage mask {}; // RGB32: white where the background shows, black elsewhere
};
