#pragma once
// The magnification of a visual part, kept per axis as a zoom factor that multiplies the window
// extent: magnification in percent = 100 / factor.
#include "diagram/base/IQueryGuid.h"
#include "platform/base/CSize.h"

// {8407B2B4-4B5E-11D3-AF1B-006008AFE059}
DEFINE_GUID(IID_IZoom, 0x8407B2B4, 0x4B5E, 0x11D3, 0xAF, 0x1B, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IZoom : public IQueryGuid {
public:
    // Answers the visible logical size afterwards.
    virtual CSize SetMagnification(int nPercentX, int nPercentY) = 0;
    virtual CSize GetMagnification() = 0;
    virtual CSize IncreaseMagnification(int dx, int dy) = 0;
    virtual CSize DecreaseMagnification(int dx, int dy) = 0;
    // Scales the window extent by the zoom factors; the viewport extent is not changed.
    virtual void ApplyZoom(CSize& windowExt, const CSize& viewportExt) = 0;
};
