#pragma once
// What a model asks of the views registered with it: repainting a rectangle in model coordinates.
#include "platform/base/CRect.h"

class MvcVisualPart {
public:
    virtual ~MvcVisualPart() = default;
    virtual void InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate) = 0;
};
