/*
 * The logical unit's length is not stored: it is worked out from the last mapping on each request,
 * and setting it replaces that mapping.
 */
#include "diagram/edit/CODRuler.h"
#include "platform/gdi/CDC.h"

void CODRuler::SetDrawingScale(const CODMeasure& drawing, const CODMeasure& real)
{
    m_drawing = drawing;
    m_real = real;
    // A zero drawing length keeps the factor it had.
    m_fScale = ScaleFactor(drawing, real, m_fScale);
}

void CODRuler::GetScale(CODMeasure& drawing, CODMeasure& real) const
{
    drawing = m_drawing;
    real = m_real;
}

void CODRuler::SetMapping(int nMapMode, const CSize& windowExt, const CSize& viewportExt)
{
    m_nMapMode = nMapMode;
    m_windowExt = windowExt;
    m_viewportExt = viewportExt;
}

void CODRuler::GetLogicalUnitSize(CODMeasure& x, CODMeasure& y) const
{
    CODMeasure::GetLogicalUnitSize(m_nMapMode, m_windowExt, m_viewportExt, x, y);
}

void CODRuler::SetLogicalUnitSize(const CODMeasure& x, const CODMeasure& y)
{
    // Without a device context the resolution stays at 96 pixels per inch.
    CDC dc;
    int nPixelsX = 96, nPixelsY = 96;
    if (dc.CreateCompatibleDC(nullptr)) {
        nPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
        nPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    }
    // Keeps the divisions below from dividing by zero; the old mapping stays.
    if (nPixelsX <= 0 || nPixelsY <= 0)
        return;
    // At 96 pixels per inch, 0.5 inch gives extents 104 and 5000, about 48 pixels per unit.
    SetMapping(MM_ANISOTROPIC, CSize(10000 / nPixelsX, 10000 / nPixelsY),
        CSize(int(x.GetValueIn(OD_INCHES) * 10000.0f), int(y.GetValueIn(OD_INCHES) * 10000.0f)));
}
