/*
 * Runs the main window of a multiple-document program by sending WM_MDI messages to a client
 * window, which holds the child frames and knows the active one. CreateClient has to succeed
 * first, because the other methods talk to the handle it stores. The active child is not cached
 * here: the title, the active document and command routing ask MDIGetActive each time, so they
 * follow the client's state. The Window menu's list is rebuilt from Children() at each opening,
 * and a choice in it is turned back into a window by its position in that order.
 */
#include "platform/ui/frames/CMDIFrameWnd.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/app/CDocTemplate.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/FrameWindowClasses.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/frames/CWindowListDialog.h"
#include "platform/ui/user/WindowHandle.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnWindowCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, OnUpdateWindowCommand)
ON_WM_INITMENUPOPUP()
ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + CMDIFrameWnd::kListedChildren - 1, OnActivateChild)
ON_COMMAND(AFX_IDM_MORE_WINDOWS, OnMoreWindows)
ON_COMMAND(ID_NEXT_PANE, OnNextPane)
ON_COMMAND(ID_PREV_PANE, OnPrevPane)
END_MESSAGE_MAP()

namespace {

// The window commands' ids: a popup holding one of them is the Window menu.
constexpr UINT kFirstWindowCommand = 0xE130;
constexpr UINT kLastWindowCommand = 0xE13F;

// Looks at the popup's own items only. A submenu's item reports the id UINT(-1), which lies above
// the range, so it never makes its parent count as the Window menu.
bool IsWindowMenu(CMenu& popup)
{
    for (int i = 0; i < popup.GetMenuItemCount(); ++i)
        if (UINT id = popup.GetMenuItemID(i); id >= kFirstWindowCommand && id <= kLastWindowCommand)
            return true;
    return false;
}

} // namespace

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs, nullptr); }

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    // The client's window class must be registered before CreateWindowEx can find it by name.
    AfxRegisterFrameClasses();
    // The zero size is no mistake: the client's widget becomes the main window's central widget,
    // and the layout sizes it.
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, KEL_MDICLIENT_CLASS, nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
        reinterpret_cast<HMENU>(UINT_PTR(AFX_IDW_PANE_FIRST)), nullptr, nullptr);
    return m_hWndMDIClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Set beforehand because the client writes the flag only when it gets the message; without a
    // client the caller still reads FALSE.
    if (pbMaximized)
        *pbMaximized = FALSE;
    if (!::IsWindow(m_hWndMDIClient))
        return nullptr;
    auto child = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, LPARAM(pbMaximized)));
    // The cast gives null both for no active child and for a window whose object is not a
    // CMDIChildWnd, so callers need only one test.
    return DYNAMIC_DOWNCAST(CMDIChildWnd, FromHandlePermanent(child));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (pWndActivate)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, WPARAM(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd)
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, WPARAM(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, WPARAM(pWnd->GetSafeHwnd()), 0);
}

// A wParam of 0 makes the client count from the active child. It steps in creation order and wraps
// round: with three children, next from the last gives the first, and previous (lParam 1) from the
// first gives the last.
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }

void CMDIFrameWnd::OnNextPane() { MDINext(); }

void CMDIFrameWnd::OnPrevPane() { MDIPrev(); }

void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

void CMDIFrameWnd::MDITile() { ::SendMessage(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); }

// Falls back to the main frame itself, so callers get a frame even with no child open.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = bAddToTitle ? GetActiveDocument() : nullptr;
    // With the title "Editor" and a document "a.txt", FWS_PREFIXTITLE gives "a.txt - Editor" and
    // its absence "Editor - a.txt". Without a document, or with an untitled one, the frame's title
    // stands alone.
    if (!document || document->GetTitle().IsEmpty())
        SetTitleText(m_strTitle);
    else if (GetStyle() & FWS_PREFIXTITLE)
        SetTitleText(document->GetTitle() + " - " + m_strTitle);
    else
        SetTitleText(m_strTitle + " - " + document->GetTitle());
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    // Setting the menu only when it differs spares the menu bar needless rebuilding when children
    // with the same menu take turns.
    if (::GetMenu(m_hWnd) != menu)
        ::SetMenu(m_hWnd, menu);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The child gets the command first and the base class sees only what it leaves unhandled, so a
    // child's handler wins over the main frame's for the same id.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnWindowCommand(UINT nID)
{
    if (nID == ID_WINDOW_CASCADE)
        MDICascade();
    else
        MDITile();
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    // The active child serves as the pattern for the new frame. The views get their first update
    // only if the frame was made.
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(document, active))
        docTemplate->InitialUpdateFrame(frame, document);
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

std::vector<HWND> CMDIFrameWnd::Children() const
{
    return ::IsWindow(m_hWndMDIClient) ? ChildWindows(m_hWndMDIClient) : std::vector<HWND>();
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // The list is added after the base class has dealt with the popup, and never to the system
    // menu.
    if (!bSysMenu && pPopupMenu && IsWindowMenu(*pPopupMenu))
        ListChildren(*pPopupMenu);
}

void CMDIFrameWnd::ListChildren(CMenu& windowMenu)
{
    // The list of the last opening goes first, with the separator before it.
    int count = windowMenu.GetMenuItemCount();
    bool listed = false;
    // Removes from the end while the ids belong to the list, so the menu's own items must have
    // lower ids and any item added after the children must not. UINT(-1) marks a submenu, which
    // would otherwise pass the comparison and be deleted.
    while (count > 0 && windowMenu.GetMenuItemID(count - 1) >= AFX_IDM_FIRST_MDICHILD
        && windowMenu.GetMenuItemID(count - 1) != UINT(-1)) {
        windowMenu.DeleteMenu(UINT(--count), MF_BYPOSITION);
        listed = true;
    }
    // Only a separator that stood before a removed list goes; one that ends the menu's own items
    // stays at the first opening.
    if (listed && count > 0 && (windowMenu.GetMenuState(UINT(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
        windowMenu.DeleteMenu(UINT(--count), MF_BYPOSITION);

    const std::vector<HWND> children = Children();
    if (children.empty())
        return;
    windowMenu.AppendMenu(MF_SEPARATOR);
    HWND active = MDIGetActive() ? MDIGetActive()->GetSafeHwnd() : nullptr;
    // The number shown is one more than the offset in the id: the third child is "&3 title" with
    // AFX_IDM_FIRST_MDICHILD + 2. With eleven children, nine are listed and the last item opens
    // the dialog.
    for (UINT i = 0; i < children.size() && i < kListedChildren; ++i) {
        CString title;
        CWnd::FromHandle(children[i])->GetWindowText(title);
        CString text;
        text.Format("&%u %s", i + 1, title.GetString());
        windowMenu.AppendMenu(MF_STRING | (children[i] == active ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + i, text);
    }
    if (children.size() > kListedChildren)
        windowMenu.AppendMenu(MF_STRING, AFX_IDM_MORE_WINDOWS, "&More Windows...");
}

void CMDIFrameWnd::OnActivateChild(UINT nID)
{
    const std::vector<HWND> children = Children();
    // The index is unsigned, so this one comparison also rejects an id below the first.
    if (UINT index = nID - AFX_IDM_FIRST_MDICHILD; index < children.size())
        MDIActivate(CWnd::FromHandle(children[index]));
}

void CMDIFrameWnd::OnMoreWindows()
{
    const std::vector<HWND> children = Children();
    HWND active = MDIGetActive() ? MDIGetActive()->GetSafeHwnd() : nullptr;
    std::vector<CString> titles;
    int nActive = 0;
    for (HWND child : children) {
        // The size before the title is added is this child's place in the list, which the dialog
        // selects at first.
        if (child == active)
            nActive = int(titles.size());
        CString title;
        CWnd::FromHandle(child)->GetWindowText(title);
        titles.push_back(title);
    }
    CWindowListDialog dialog(std::move(titles), nActive, this);
    if (dialog.DoModal() != IDOK)
        return;
    // A window may have closed while the list was open.
    const int chosen = dialog.GetChosen();
    // The place refers to the handles collected before the dialog opened, so it must not be looked
    // up in a fresh list.
    if (chosen >= 0 && size_t(chosen) < children.size() && ::IsWindow(children[size_t(chosen)]))
        MDIActivate(CWnd::FromHandle(children[size_t(chosen)]));
}
