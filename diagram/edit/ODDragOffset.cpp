/*
 * Shapes the offset in place, the axis lock first and the snap second.
 */
#include "diagram/edit/ODDragOffset.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/view/CODViewport.h"
#include <cstdlib>

void ODShapeDragOffset(CODViewport* pViewport, const CODComponentSetTracker& tracker, BOOL bOneAxis, int& dx, int& dy)
{
    if (bOneAxis) {
        if (std::abs(dy) < std::abs(dx))
            dy = 0;
        else
            dx = 0;
    }
    if (pViewport->m_bSnapToGrid) {
        const CPoint ref = tracker.GetReferencePoint();
        const CPoint snapped = pViewport->SnapToGrid(ref.x + dx, ref.y + dy);
        // Back to an offset: with ref.x 13 and dx 10, if 23 snaps to 24, dx becomes 11.
        dx = snapped.x - ref.x;
        dy = snapped.y - ref.y;
    }
}
