/*
 * Builds a GdiPenData from loose values, a LOGBRUSH or a LOGPEN; both structure forms go through
 * the first CreatePen, which raises a negative width to 0.
 */
#include "platform/gdi/CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    auto* p = new GdiPenData;
    p->m_style = DWORD(style);
    p->m_width = width < 0 ? 0 : width;
    p->m_color = color;
    return AttachNew(p);
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush)
{
    if (!brush || !CreatePen(style, width, brush->lbColor))
        return FALSE;
    // The pen already exists by now, so a hollow brush just switches its style.
    if (brush->lbStyle == BS_NULL)
        static_cast<GdiPenData*>(m_hObject)->m_style = PS_NULL;
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    return logPen && CreatePen(int(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* logPen) const
{
    return GetObject(sizeof(LOGPEN), logPen);
}
