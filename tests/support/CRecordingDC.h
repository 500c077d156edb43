#pragma once
// A device context that draws nothing and logs every primitive with the state it was drawn with, for
// tests that check what a drawing function did. Coordinates are device pixels (equal to logical ones
// in MM_TEXT with zero origins). Text measurement works as on the screen (96 dpi).
#include "platform/gdi/CDC.h"

#include <string>
#include <vector>

struct RecordedCall {
    std::string op; // "Polyline", "Polygon", "Rectangle", "Ellipse", "RoundRect", "PolyBezier", "Path",
                    // "FillRegion", "InvertRegion", "SetPixel", "Text", "StretchImage", "PatBlt"
    std::vector<QPoint> points; // polylines, polygons (all polygons in a row), béziers
    QRect rect; // shapes, fills, images
    QString text;
    double angle = 0; // text escapement in degrees
    DWORD penStyle = PS_NULL;
    int penWidth = 0; // device pixels
    COLORREF penColor = 0;
    UINT brushStyle = BS_NULL;
    COLORREF brushColor = 0;
    int brushHatch = 0;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF textColor = 0;
    LOGFONT font {}; // text: the font with its height in device pixels
    bool clipped = false;
    DWORD rop = 0; // StretchImage, PatBlt

    // One line for failure messages: "Rectangle [10,10 20x20] pen 0/1/#000000 brush 0/#ffffff rop2 13".
    std::string Describe() const;
};

class CRecordingDC : public CDC {
public:
    // width x height device pixels (the surface GetDeviceCaps reports).
    explicit CRecordingDC(int width = 1000, int height = 1000);

    const std::vector<RecordedCall>& Calls() const;
    void Clear();
    // Every call described on its own line.
    std::string Log() const;
};
