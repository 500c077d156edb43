// Tracker outlines: drawn by the tracker on a viewport DC with the viewport's mapping and zoom, clipped
// to the drawing area so that they never reach the rulers or the scroll bars.
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CRgn.h"

class CODViewport::CTrackerDC : public MvcViewport::DC {
public:
    explicit CTrackerDC(CODViewport* pViewport) : DC(pViewport, TRUE)
    {
        CRect rc = pViewport->GetBounds();
        CRgn clip;
        clip.CreateRectRgnIndirect(&rc);
        SelectClipRgn(&clip);
    }
};

BOOL CODViewport::TrackMove(CODComponentSetTracker* pTracker, int dx, int dy)
{
    CTrackerDC dc(this);
    pTracker->Move(&dc, dx, dy);
    return TRUE;
}

void CODViewport::TrackRotate(CODComponentSetTracker* pTracker, int nAngle)
{
    CTrackerDC dc(this);
    SIZE aspect;
    GetAspectRatio(aspect);
    pTracker->Rotate(&dc, nAngle, aspect);
}

void CODViewport::TrackScale(CODComponentSetTracker* pTracker, float sx, float sy, int nHandle)
{
    CTrackerDC dc(this);
    pTracker->Scale(&dc, sx, sy, nHandle);
}

int CODViewport::TrackMoveVertex(CODComponentSetTracker* pTracker, int nIndex, int dx, int dy)
{
    CTrackerDC dc(this);
    return pTracker->MoveVertex(&dc, nIndex, dx, dy);
}

void CODViewport::DrawTracker(CODComponentSetTracker* pTracker)
{
    CTrackerDC dc(this);
    pTracker->Draw(&dc);
}

// Drawing the outlines again erases them. The tracker keeps them listed until its next operation, so
// that they can be drawn again after the window was repainted.
void CODViewport::EraseTracker(CODComponentSetTracker* pTracker)
{
    CTrackerDC dc(this);
    pTracker->Draw(&dc);
}
