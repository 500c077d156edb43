#pragma once
#include "platform/gdi/CGdiObject.h"

#include <QFont>

class CDC;

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
        BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
        BYTE pitchAndFamily, LPCTSTR faceName);
    // pointSize in tenths of a point; the height is worked out for dc (the screen when null).
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
};

// Our own: the Qt font for lf, whose lfHeight is already in device pixels (negative: character height,
// positive: cell height, 0: the default). Face names of the common Windows fonts resolve to the
// metric-compatible Liberation families.
QFont GdiQtFont(const LOGFONT& lf);
