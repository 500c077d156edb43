#pragma once
// The size and bounds faces of an MVC part: a rectangle with an origin (its top-left corner).
#include "diagram/base/IQueryGuid.h"
#include "platform/base/CRect.h"

// {A332FE8E-B30D-47EE-AF1B-7E863FDEFFE5}
DEFINE_GUID(IID_IBounds2D, 0xA332FE8E, 0xB30D, 0x47EE, 0xAF, 0x1B, 0x7E, 0x86, 0x3F, 0xDE, 0xFF, 0xE5);
// {A989AFCB-D665-4FAF-93A6-34E378BF75E0}
DEFINE_GUID(IID_ISize2D, 0xA989AFCB, 0xD665, 0x4FAF, 0x93, 0xA6, 0x34, 0xE3, 0x78, 0xBF, 0x75, 0xE0);

class ISize2D : public IQueryGuid {
public:
    virtual CSize GetSize() const = 0;
    // Keeps the top-left corner; answers the old size.
    virtual CSize SetSize(int cx, int cy) = 0;
};

class IBounds2D : public ISize2D {
public:
    virtual CRect GetBounds() const = 0;
    virtual CPoint GetOrigin() const = 0;
    // Answers the old origin.
    virtual CPoint SetOrigin(int x, int y) = 0;
    // Answers the new origin.
    virtual CPoint OffsetOrigin(int dx, int dy) = 0;
};
