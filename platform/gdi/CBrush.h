#pragma once
#include "platform/gdi/CGdiObject.h"

class CBitmap;
class QImage;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    static CBrush* FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color);
    // hatch: HS_HORIZONTAL ... HS_DIAGCROSS; the gaps take the DC's background colour in OPAQUE mode.
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    // The bitmap's pixels are copied; the bitmap may be deleted afterwards.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    // Our own: a pattern of the image itself, shared rather than copied (QImage copies on write).
    BOOL CreatePatternBrush(const QImage& pattern);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    int GetLogBrush(LOGBRUSH* logBrush) const;
};
