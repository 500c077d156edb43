// The members of a window object that concern frames: finding them, their menus, placement and drops.
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/ui/frames/FileDrop.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/frames/WindowPlacement.h"
#include "platform/ui/user/WindowHandle.h"

#include <deque>

// Climbs the parent chain to find frames, searches the child windows for an id, and passes menu,
// placement and file drop calls on to the window functions with this window's handle.
// GetTopLevelFrame builds on GetParentFrame, which starts at the parent and so never answers the
// window itself.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent))
            return frame;
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, const_cast<CWnd*>(this));
    if (!frame)
        frame = GetParentFrame();
    // Each round moves to the next frame further out, and the last one with no frame above it is
    // the answer.
    while (frame)
        if (CFrameWnd* outer = frame->GetParentFrame())
            frame = outer;
        else
            break;
    return frame;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // A first-in, first-out queue finishes one level before the next, so the match nearest this
    // window wins.
    std::deque<HWND> pending(1, m_hWnd);
    while (!pending.empty()) {
        HWND h = pending.front();
        pending.pop_front();
        for (HWND child : ChildWindows(h)) {
            if (int(child->id) == nID && (!bOnlyPerm || child->wnd))
                return bOnlyPerm ? child->wnd : FromHandle(child);
            // Children that do not match are queued even without a permanent object, so bOnlyPerm
            // limits the answer, not the depth of the search.
            pending.push_back(child);
        }
    }
    return nullptr;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->GetSafeHmenu() : nullptr); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
