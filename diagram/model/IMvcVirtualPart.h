#pragma once
// The views of a model (not owned, not counted).
#include "platform/base/WinTypes.h"

class MvcVisualPart;

class IMvcVirtualPart {
public:
    virtual ~IMvcVirtualPart() = default;
    // Appends the part (also a second time); answers its index.
    virtual int AddVisualPart(MvcVisualPart* pPart) = 0;
    // Removes every occurrence.
    virtual void RemoveVisualPart(MvcVisualPart* pPart) = 0;
};
