#pragma once
// The source side of a drag: decides when a press becomes a drag (the mouse leaving the start
// rectangle with the left button down) and chooses the cursors as the drop effect changes.
#include "platform/base/CRect.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/ole/OleTypes.h"

class CWnd;

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)

public:
    COleDropSource() = default;

    // Called when the effect the target answers changes. S_OK: the source has set the cursor
    // (SetCursor); DRAGDROP_S_USEDEFAULTCURSORS: the platform's drag cursors.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Waits until the mouse leaves m_rectStartDrag (screen coordinates) with the left button held:
    // TRUE to begin the drag, FALSE when the button comes up first or Escape is pressed (a click).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    CRect m_rectStartDrag;
    BOOL m_bDragStarted = FALSE;
};
