#pragma once
// The visual face of an MVC part: draws itself into a device context that it prepares and cleans up.
#include "diagram/base/IQueryGuid.h"
#include "platform/base/CRect.h"

class CDC;

// {E7707E00-1E4F-4F4E-A525-290CFA9C1EF3}
DEFINE_GUID(IID_IVisual, 0xE7707E00, 0x1E4F, 0x4F4E, 0xA5, 0x25, 0x29, 0x0C, 0xFA, 0x9C, 0x1E, 0xF3);

class IVisual : public IQueryGuid {
public:
    virtual void Draw(CDC* pDC) = 0;
    virtual void PrepareDC(CDC* pDC) = 0;
    virtual void CleanupDC(CDC* pDC) = 0;
    // Called once the part has its window and model; the buffered wrappers set themselves up here.
    virtual void OnInitialUpdate() = 0;
};
