#pragma once
// The stored mapping of a logical part: mode (MM_ANISOTROPIC), logical origin (0, 0) and window and
// viewport extents (1, 1). The conversions that need the part's bounds and zoom are the part's.
#include "diagram/view/mvc/ILogCoordinates.h"
#include "platform/gdi/GdiTypes.h"

class ILogCoordinatesImpl : public ILogCoordinates {
public:
    CPoint GetLogOrigin() const override { return m_ptLogOrigin; }
    // The scrollable area: by default (0, 0) and the visible size.
    CPoint GetVirtualOrigin() override { return CPoint(0, 0); }
    CSize GetVirtualSize() override { return GetLogSize(); }
    int GetMapMode() const override { return m_nMapMode; }
    CSize GetViewportExtent() const override { return m_sizeViewportExt; }
    CSize GetLogExtent() const override { return m_sizeLogExt; }
    // -1 for the fixed modes whose y grows upwards, or when the extents' y signs differ.
    int GetYAxisDirection() override;

    // Stores the origin; nothing is invalidated.
    CPoint SetLogOrigin(int x, int y) override;
    // The virtual area cannot be set here.
    CPoint SetVirtualOrigin(int, int) override { return GetVirtualOrigin(); }
    CSize SetVirtualSize(int, int) override { return GetVirtualSize(); }
    int SetMapMode(int nMapMode) override;
    CSize SetViewportExtent(const CSize& size) override;
    CSize SetLogExtent(const CSize& size) override;
    // TRUE for every mode but MM_ISOTROPIC and MM_ANISOTROPIC.
    BOOL IsFixedScale() const override;

    // The visible area: from the logical origin over GetLogSize, normalised.
    CRect GetLogBounds();

protected:
    int m_nMapMode = MM_ANISOTROPIC;
    CPoint m_ptLogOrigin;
    CSize m_sizeLogExt { 1, 1 };
    CSize m_sizeViewportExt { 1, 1 };
};
