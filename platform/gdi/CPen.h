#pragma once
#include "platform/gdi/CGdiObject.h"

class CBrush;

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    // width in logical units; 0 draws one device pixel wide whatever the mapping.
    BOOL CreatePen(int style, int width, COLORREF color);
    // A geometric pen (PS_GEOMETRIC with end cap and join bits) of a solid colour.
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    int GetLogPen(LOGPEN* logPen) const;
};
