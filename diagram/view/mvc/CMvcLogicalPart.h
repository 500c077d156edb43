#pragma once
// A visual part with a logical coordinate system and a zoom: its bounds are device units of the
// window; what it shows is the logical area from the logical origin over the bounds' size scaled by
// the extents and the zoom. Scrolling moves the logical origin within the virtual area.
#include "diagram/view/mvc/CMvcVisualPart.h"
#include "diagram/view/mvc/ILogCoordinatesImpl.h"
#include "diagram/view/mvc/IZoom.h"

class CDC;

class CMvcLogicalPart : public CMvcVisualPart, public ILogCoordinatesImpl, public IZoom {
public:
    CMvcLogicalPart() = default;

    // The logical-coordinates and zoom faces, then the visual component's.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;

    // ---- Logical coordinates
    // The bounds' size in logical units (arithmetic), its height times GetYAxisDirection.
    CSize GetLogSize() override;
    // Sets the bounds' size to the logical size in device units; answers the old logical size.
    CSize SetLogSize(int cx, int cy) override;
    void GetScale(float& fScaleX, float& fScaleY) override;
    void LogToDeviceSize(CSize& size) override;
    void LogToDeviceRect(CRect& rc) override;
    void LogToDevicePoints(POINT* pPoints, int nCount) override;
    void DeviceToLogSize(CSize& size) override;
    void DeviceToLogRect(CRect& rc) override;
    void DeviceToLogPoints(POINT* pPoints, int nCount) override;
    // Without a device context of its own a logical part converts arithmetically.
    void LPtoDPSize(CSize& size) override { LogToDeviceSize(size); }
    void LPtoDPRect(CRect& rc) override { LogToDeviceRect(rc); }
    void LPtoDPPoints(POINT* pPoints, int nCount) override { LogToDevicePoints(pPoints, nCount); }
    void DPtoLPSize(CSize& size) override { DeviceToLogSize(size); }
    void DPtoLPRect(CRect& rc) override { DeviceToLogRect(rc); }
    void DPtoLPPoints(POINT* pPoints, int nCount) override { DeviceToLogPoints(pPoints, nCount); }

    // ---- Zoom
    // SetZoom (100 / x, 100 / y) in single precision; answers the visible logical size.
    CSize SetMagnification(int nPercentX, int nPercentY) override;
    CSize GetMagnification() override;
    CSize IncreaseMagnification(int dx, int dy) override;
    CSize DecreaseMagnification(int dx, int dy) override;
    // Window extent times the zoom factors, truncated; a result of 0 becomes 1 (a negative extent
    // keeps its sign).
    void ApplyZoom(CSize& windowExt, const CSize& viewportExt) override;
    float GetZoomX() const { return m_fZoomX; }
    float GetZoomY() const { return m_fZoomY; }
    // Multiplies the size by the zoom factors, truncating: a distance on the screen in logical units.
    void ScaleSize(CSize& size) const;

    // ---- Operations of the logical part
    // Scrolls so that (x, y) is the centre of the visible area (within the virtual area).
    virtual CRect CenterOn(int x, int y);
    // Axis 0 x, any other value y; whatever the mapping mode, without invalidating.
    virtual void SetExtents(int nAxis, int nLogical, int nDevice);
    virtual void GetExtents(int nAxis, int& nLogical, int& nDevice);
    // Stores the factors; answers the visible logical size.
    virtual CSize SetZoom(float fZoomX, float fZoomY);
    virtual CSize ZoomBy(float fFactorX, float fFactorY);
    // Moves the logical origin by the offset, kept so that the visible area stays within the virtual
    // area (the left and top edges win when the area is smaller than the view); answers the visible
    // area afterwards.
    virtual CRect ScrollTo(int dx, int dy);
    // Axis 0 x, 1 y (any other value scrolls by nothing): a line is a 45th of the width or a 25th of
    // the height, a page the visible width or height.
    virtual CRect ScrollLineBack(int nAxis);
    virtual CRect ScrollLineForward(int nAxis);
    virtual CRect ScrollPageBack(int nAxis);
    virtual CRect ScrollPageForward(int nAxis);
    // Scales a viewport extent chosen on the screen to the device's resolution (MM_TEXT, MM_ISOTROPIC
    // and MM_ANISOTROPIC only); TRUE when it changed.
    virtual BOOL ScaleExtentForDevice(CDC* pDC, CSize& extent);

    // The visible area for the part itself, the bounds for another part.
    void InvalidatePart(CMvcVisualComponent* pPart, BOOL bErase, BOOL bUpdate) override;

protected:
    CRect ScrollBy(int nAxis, int nSign, bool bPage);

    float m_fZoomX = 1.0f;
    float m_fZoomY = 1.0f;
};
