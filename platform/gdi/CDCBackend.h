#pragma once
// Where a CDC's drawing goes. CDC keeps GDI's state and does the mapping; a back end only draws in
// device pixels with the state it is handed. Back ends: a QPainter on a QImage (windows, memory DCs,
// export) or on a QPrinter, the enhanced-metafile recorder, and the recording test double.
#include "platform/gdi/GdiObjectData.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <vector>

// The DC state a primitive is drawn with, in device terms.
struct GdiDrawState {
    const GdiPenData* pen = nullptr;
    int penWidth = 1; // device pixels, at least 1
    const GdiBrushData* brush = nullptr;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    const QRegion* clip = nullptr; // device pixels; null: the whole surface
    QPoint brushOrg;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
};

// One line of text, placed by the DC: the start of its base line in device pixels.
struct GdiTextRun {
    QPoint baseline;
    QString text;
    QFont font; // pixel size in device pixels
    LOGFONT logFont {}; // the selected font with its height in device pixels (negative: character height)
    double angle = 0; // degrees, counter-clockwise on the device
    UINT options = 0; // ETO_OPAQUE, ETO_CLIPPED
    QRect rect; // device rectangle for ETO_OPAQUE / ETO_CLIPPED
    std::vector<int> dx; // device advance of each character, empty for the font's own
    // Where the text falls, when the caller knows it: the font's device ascent and descent and the
    // text's advance. Only a hint for how to draw; zero when unknown.
    int ascent = 0;
    int descent = 0;
    int width = 0;
};

class CDCBackend {
public:
    virtual ~CDCBackend() = default;

    virtual int GetDeviceCaps(int index) const = 0;
    // The pixels, for raster back ends (memory DCs, BitBlt sources, GetPixel); null otherwise.
    virtual QImage* GetImage() { return nullptr; }
    // A memory DC changes its surface when a bitmap is selected.
    virtual void SetImage(QImage*) { }
    // Finish pending painting so that the surface can be read or shown.
    virtual void Flush() { }

    // Shapes in device pixels. A GDI rectangle covers left <= x < right, top <= y < bottom.
    virtual void Polyline(const QPolygon& points, const GdiDrawState& state) = 0;
    virtual void PolyPolygon(const std::vector<QPolygon>& polygons, const GdiDrawState& state) = 0;
    virtual void Rectangle(const QRect& rect, const GdiDrawState& state) = 0;
    virtual void RoundRect(const QRect& rect, const QSize& corner, const GdiDrawState& state) = 0;
    virtual void Ellipse(const QRect& rect, const GdiDrawState& state) = 0;
    // Groups of four points after the first: two controls and an end point each.
    virtual void PolyBezier(const QPolygon& points, const GdiDrawState& state) = 0;
    // Arcs, pies, chords and the paths of BeginPath/EndPath.
    virtual void DrawPath(const QPainterPath& path, bool stroke, bool fill, const GdiDrawState& state) = 0;
    // Fill with a brush, ignoring the pen and ROP2 (FillRect, FillRgn).
    virtual void FillRegion(const QRegion& region, const GdiBrushData* brush, const GdiDrawState& state) = 0;
    // Invert every pixel of the region (InvertRect, InvertRgn, DrawFocusRect).
    virtual void InvertRegion(const QRegion& region, const GdiDrawState& state) = 0;
    virtual void SetPixel(const QPoint& point, COLORREF color, const GdiDrawState& state) = 0;
    virtual COLORREF GetPixel(const QPoint& point) const = 0;
    virtual void Text(const GdiTextRun& run, const GdiDrawState& state) = 0;
    // BitBlt, StretchBlt, StretchDIBits: src (rectangle srcRect) onto dst with a ternary raster
    // operation; a negative dst width or height mirrors.
    virtual void StretchImage(const QRect& dst, const QImage& src, const QRect& srcRect, DWORD rop,
        const GdiDrawState& state) = 0;
    // PatBlt and the pattern-only raster operations (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
    virtual void PatBlt(const QRect& rect, DWORD rop, const GdiDrawState& state) = 0;

    // Printing; the default answers an error for back ends that are not printers.
    virtual int StartDoc(const DOCINFO*) { return -1; }
    virtual int StartPage() { return -1; }
    virtual int EndPage() { return -1; }
    virtual int EndDoc() { return -1; }
    virtual int AbortDoc() { return -1; }
};
