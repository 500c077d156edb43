#pragma once
// The offset of a move or a drag as the user shapes it: with Shift it keeps to one axis (on a tie the
// vertical move stays), and while the viewport snaps, the tracker's reference point lands on the grid.
// The controller's move and the drop target share it, so that both outlines go where the other's would.
#include "platform/base/WinTypes.h"

class CODComponentSetTracker;
class CODViewport;

void ODShapeDragOffset(CODViewport* pViewport, const CODComponentSetTracker& tracker, BOOL bOneAxis, int& dx, int& dy);
