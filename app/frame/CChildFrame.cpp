#include "app/frame/CChildFrame.h"
#include "platform/ui/frames/CFrameWnd.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Assigned, not combined: whatever style the caller passed is replaced. This must happen
    // before the base call, which sees the final style.
    cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | FWS_ADDTOTITLE | WS_THICKFRAME
        | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}
