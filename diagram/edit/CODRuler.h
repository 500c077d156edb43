#pragma once
// The ruler object of a viewport: the display unit, the drawing scale, and the length of one logical
// unit under the viewport's mapping, which the viewport hands over whenever it changes (SetMapping).
#include "diagram/edit/IODRuler.h"
#include "platform/base/CSize.h"
#include "platform/gdi/GdiTypes.h"

class CODRuler : public IODRuler {
public:
    CODRuler() = default;

    void SetUnits(WORD nUnit) override { m_nUnit = nUnit; }
    WORD GetUnits() const override { return m_nUnit; }
    void SetDrawingScale(const CODMeasure& drawing, const CODMeasure& real) override;
    float GetScaleFactor() const override { return m_fScale; }

    // The two scale measures (drawing first), as GetScale and GetDrawingScale hand them out.
    void GetScale(CODMeasure& drawing, CODMeasure& real) const;
    void GetDrawingScale(CODMeasure& drawing, CODMeasure& real) const { GetScale(drawing, real); }

    // The viewport's mapping mode, window (logical) extent and viewport (device) extent.
    void SetMapping(int nMapMode, const CSize& windowExt, const CSize& viewportExt);
    int GetMapMode() const { return m_nMapMode; }
    CSize GetWindowExt() const { return m_windowExt; }
    CSize GetViewportExt() const { return m_viewportExt; }
    void GetLogicalUnitSize(CODMeasure& x, CODMeasure& y) const override;
    // Makes one logical unit measure x by y: an anisotropic mapping with window extents 10000 / LOGPIXELS
    // and viewport extents of the lengths in inches x 10000, each truncated.
    void SetLogicalUnitSize(const CODMeasure& x, const CODMeasure& y);

private:
    WORD m_nUnit = OD_INCHES;
    CODMeasure m_drawing { OD_INCHES, 1.0f };
    CODMeasure m_real { OD_INCHES, 1.0f };
    float m_fScale = 1.0f;
    int m_nMapMode = MM_TEXT;
    CSize m_windowExt { 1, 1 };
    CSize m_viewportExt { 1, 1 };
};
