#pragma once
// The logical coordinate system of a visual part: a GDI mapping (mode, logical origin, window and
// viewport extents) between its logical units and the device units of its window, the visible area
// and the scrollable (virtual) area. Setters answer the previous value.
#include "diagram/base/IQueryGuid.h"
#include "platform/base/CRect.h"

// {9EBF6B30-E26A-4CEA-BA7F-2C7E8220AA58}
DEFINE_GUID(IID_ILogCoordinates, 0x9EBF6B30, 0xE26A, 0x4CEA, 0xBA, 0x7F, 0x2C, 0x7E, 0x82, 0x20, 0xAA, 0x58);

class ILogCoordinates : public IQueryGuid {
public:
    virtual CPoint GetLogOrigin() const = 0;
    // The visible area's logical size; a negative height when the y axis points up.
    virtual CSize GetLogSize() = 0;
    virtual CPoint GetVirtualOrigin() = 0;
    virtual CSize GetVirtualSize() = 0;
    virtual int GetMapMode() const = 0;
    virtual CSize GetViewportExtent() const = 0;
    virtual CSize GetLogExtent() const = 0;
    // -1 when logical y grows upwards on the device, else 1.
    virtual int GetYAxisDirection() = 0;

    // Arithmetic conversions through GetScale and the part's device origin; results truncate.
    virtual void LogToDeviceSize(CSize& size) = 0;
    virtual void LogToDeviceRect(CRect& rc) = 0;
    virtual void LogToDevicePoints(POINT* pPoints, int nCount) = 0;
    virtual void DeviceToLogSize(CSize& size) = 0;
    virtual void DeviceToLogRect(CRect& rc) = 0;
    virtual void DeviceToLogPoints(POINT* pPoints, int nCount) = 0;
    // Conversions through a device context prepared for the part (GDI's rounding; sizes unsigned).
    virtual void LPtoDPSize(CSize& size) = 0;
    virtual void LPtoDPRect(CRect& rc) = 0;
    virtual void LPtoDPPoints(POINT* pPoints, int nCount) = 0;
    virtual void DPtoLPSize(CSize& size) = 0;
    virtual void DPtoLPRect(CRect& rc) = 0;
    virtual void DPtoLPPoints(POINT* pPoints, int nCount) = 0;

    virtual CPoint SetLogOrigin(int x, int y) = 0;
    virtual CSize SetLogSize(int cx, int cy) = 0;
    virtual CPoint SetVirtualOrigin(int x, int y) = 0;
    virtual CSize SetVirtualSize(int cx, int cy) = 0;
    virtual int SetMapMode(int nMapMode) = 0;
    // Extents change only under MM_ISOTROPIC and MM_ANISOTROPIC.
    virtual CSize SetViewportExtent(const CSize& size) = 0;
    virtual CSize SetLogExtent(const CSize& size) = 0;
    virtual BOOL IsFixedScale() const = 0;
    // Logical units per device unit on each axis.
    virtual void GetScale(float& fScaleX, float& fScaleY) = 0;
};
