#pragma once
// What the viewport asks of the tracker that shows components being moved, turned, scaled or
// reshaped: drawing their outlines on a device context the viewport prepared and clipped (in not-xor,
// so that drawing again erases them), and the bounds of what it tracks.
#include "platform/base/CRect.h"

class CDC;

class CODComponentSetTracker {
public:
    virtual ~CODComponentSetTracker() = default;

    virtual void Move(CDC* pDC, int dx, int dy) = 0;
    // Angle in tenths of a degree; the aspect ratio of the viewport's mapping.
    virtual void Rotate(CDC* pDC, int nAngle, const CSize& aspect) = 0;
    virtual void Scale(CDC* pDC, float sx, float sy, int nHandle) = 0;
    // 3 when nothing was done.
    virtual int MoveVertex(CDC* pDC, int nIndex, int dx, int dy) = 0;
    virtual void Draw(CDC* pDC) = 0;
    // Forgets the outlines drawn last (once they have been erased).
    virtual void EmptyDrawnTrackers() = 0;
    // The union of the tracked components' bounds (logical); empty when there are none.
    virtual CRect GetBounds() = 0;
};
