/*
 * Turns a face and point size into a LOGFONT, measures a font for its base units and scales
 * template rectangles to pixels with them, a quarter of the width and an eighth of the height per
 * unit.
 */
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiMath.h"

#include <QImage>
#include <cstring>

LOGFONT DialogLogFont(LPCTSTR face, int pointSize)
{
    LOGFONT lf {};
    lf.lfHeight = -GdiMulDiv(pointSize, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face && *face ? face : "MS Shell Dlg", LF_FACESIZE - 1);
    return lf;
}

CSize DialogBaseUnits(HFONT font)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForImage(&pixel);
    CFont system;
    if (!font) {
        LOGFONT lf = DialogLogFont("MS Shell Dlg", 8);
        system.CreateFontIndirect(&lf);
        font = system;
    }
    dc.SelectObject(CFont::FromHandle(font));
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    CSize extent = dc.GetTextExtent(letters, 52);
    TEXTMETRIC tm {};
    dc.GetTextMetrics(&tm);
    // The local font is destroyed before dc, so it must be out of the DC by then.
    dc.SelectStockObject(SYSTEM_FONT);
    // A 26th of the 52 letters' width is twice the average; adding 1 before halving rounds it. An
    // extent of 330 gives 12, then 13 / 2 = 6.
    return CSize((extent.cx / 26 + 1) / 2, tm.tmHeight);
}

RECT DialogUnitsToPixels(const RECT& rect, CSize base)
{
    return RECT { GdiMulDiv(rect.left, base.cx, 4), GdiMulDiv(rect.top, base.cy, 8), GdiMulDiv(rect.right, base.cx, 4),
        GdiMulDiv(rect.bottom, base.cy, 8) };
}
