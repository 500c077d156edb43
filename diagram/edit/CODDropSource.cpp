#include "diagram/edit/CODDropSource.h"
#include "diagram/edit/CODController.h"
#include "platform/sys/ModuleResource.h"
#include "platform/ui/WinUser.h"

// The effect is compared whole: a move or copy that also scrolls gets the platform's cursors.
SCODE CODDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    UINT nCursor = 0;
    if (dropEffect == DROPEFFECT_MOVE)
        nCursor = CODController::kCursorMoving;
    else if (dropEffect == DROPEFFECT_COPY)
        nCursor = CODController::kCursorCopying;
    else
        return DRAGDROP_S_USEDEFAULTCURSORS;
    ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nCursor)));
    return S_OK;
}
