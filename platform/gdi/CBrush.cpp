/*
 * Makes brushes by filling a new GdiBrushData and passing it to AttachNew; arguments are checked
 * first, so a refused one leaves the brush as it was. CreateBrushIndirect sends solid and hatched
 * descriptions to the matching creator and builds the null brush itself.
 */
#include "platform/gdi/CBrush.h"

#include "platform/gdi/CBitmap.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    // Only the colour is set, so this relies on a new GdiBrushData starting out solid.
    auto* b = new GdiBrushData;
    b->m_color = color;
    return AttachNew(b);
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return FALSE;
    auto* b = new GdiBrushData;
    b->m_style = BS_HATCHED;
    b->m_hatch = hatch;
    b->m_color = color;
    return AttachNew(b);
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    QImage* image = bitmap ? bitmap->GetImage() : nullptr;
    // copy() separates the pattern from the bitmap's own image, so drawing into the bitmap later
    // does not change the brush.
    return image && CreatePatternBrush(image->copy());
}

BOOL CBrush::CreatePatternBrush(const QImage& pattern)
{
    if (pattern.isNull())
        return FALSE;
    auto* b = new GdiBrushData;
    b->m_style = BS_PATTERN;
    b->m_pattern = pattern;
    return AttachNew(b);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush)
        return FALSE;
    switch (logBrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(logBrush->lbHatch), logBrush->lbColor);
    case BS_NULL: {
        auto* b = new GdiBrushData;
        b->m_style = BS_NULL;
        b->m_color = logBrush->lbColor;
        b->m_hatch = int(logBrush->lbHatch);
        return AttachNew(b);
    }
    default: return FALSE; // pattern brushes are made from a bitmap
    }
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    return GetObject(sizeof(LOGBRUSH), logBrush);
}
