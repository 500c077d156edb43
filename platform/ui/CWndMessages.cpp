// The message side of a window object: the window procedure, the one place where a numeric message
// becomes a call of its typed handler, command routing and pre-translation.
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/user/WindowHandle.h"

namespace {

// Takes each message sent to a window object from WindowProc to a typed handler, or to
// DefWindowProc when nothing handles it. OnWndMsg sends WM_COMMAND and WM_NOTIFY through command
// routing, looks other messages up in the message map and unpacks their parameters in
// DispatchWindowMessage. Notifications are offered to the control's own object before the parent's
// handlers. While OnWndMsg runs, this pointer names its message, which is how Default() can repeat
// it without arguments. Pre-translation is a separate walk up the parents, made before dispatch.
const MSG* g_currentMessage = nullptr;

// Keeps the message being handled for Default() and GetCurrentMessage().
class CurrentMessageScope {
public:
    // Handlers often send further messages, so scopes nest, and each puts back the one outside it.
    // Only the address is kept: the MSG must outlive the scope.
    explicit CurrentMessageScope(const MSG& msg) : m_previous(g_currentMessage) { g_currentMessage = &msg; }
    ~CurrentMessageScope() { g_currentMessage = m_previous; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    const MSG* m_previous;
};

// Only asks whether a command is enabled.
class CTestCmdUI : public CCmdUI {
public:
    // Starts TRUE, so a command that has no update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // Empty, so an update handler that also sets a check mark or text changes nothing while a
    // command is only being tested.
    void SetCheck(int) override { }
    void SetRadio(BOOL) override { }
    void SetText(LPCTSTR) override { }
};

// Relies on the control colour messages having consecutive numbers.
bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

bool IsOwnerDraw(UINT message)
{
    return message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_DELETEITEM
        || message == WM_COMPAREITEM;
}

// Searches the most derived map first and then its bases, so a derived class's entry hides the
// base's. Entries with an id or code belong to commands and notifications and are passed over. All
// control colour messages share the one WM_CTLCOLOR entry.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message)
{
    UINT key = IsCtlColor(message) ? UINT(WM_CTLCOLOR) : message;
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e)
            if (e->nMessage == key && e->nID == 0 && e->nCode == 0)
                return e;
    return nullptr;
}

// The signed macros matter: left of the primary screen x is negative, and LOWORD would turn -5
// into 65531.
CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

} // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

LRESULT AfxCallWndProc(CWnd* pWnd, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    return pWnd->WindowProc(message, wParam, lParam);
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    HWND top = pMsg->hwnd;
    // Stops at the first window that is not a child, so the walk does not go on from a popup or
    // dialog to its owner.
    while (IsLiveWindow(top) && (top->style & WS_CHILD) && top->parent)
        top = top->parent;
    return CWnd::WalkPreTranslateTree(top, pMsg);
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; IsLiveWindow(h); h = (h->style & WS_CHILD) ? h->parent : nullptr) {
        // Windows without a permanent object are skipped, but the walk still goes on to their
        // parents.
        if (CWnd* wnd = FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the call, so the stop window itself is still offered the message.
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

const MSG* CWnd::GetCurrentMessage() { return g_currentMessage; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG* msg = g_currentMessage;
    // Uses the parameters as the message brought them, so a handler that changes its own arguments
    // does not change the default processing. Outside any message the answer is 0.
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Time and cursor position are left zero, so GetCurrentMessage() cannot supply them.
    MSG msg { m_hWnd, message, wParam, lParam, 0, {} };
    CurrentMessageScope scope(msg);
    LRESULT result = 0;
    BOOL handled = FALSE;
    // These two are tested before the map, so a plain map entry for WM_COMMAND or WM_NOTIFY is not
    // looked up here.
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled;
    } else if (message == WM_NOTIFY) {
        // OnNotify reads the header behind lParam at once, so a null one counts as not handled.
        handled = lParam && OnNotify(wParam, lParam, &result);
    } else if (const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message)) {
        handled = DispatchWindowMessage(entry, message, wParam, lParam, result);
    } else if (IsOwnerDraw(message)) {
        // Reached only when the map has no entry: a parent that handles an owner drawing message
        // itself keeps it from the control.
        handled = ReflectOwnerDraw(message, lParam, &result);
    }
    // An unhandled message leaves the caller's result as it was.
    if (handled && pResult)
        *pResult = result;
    return handled;
}

// The entry's signature code selects the type its general function pointer is cast back to, so it
// must match the handler's real parameters. Handlers that return void leave result at the 0
// OnWndMsg gave it.
BOOL CWnd::DispatchWindowMessage(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam,
    LRESULT& result)
{
    AFX_PMSG pfn = entry->pfn;
    switch (entry->nSig) {
    case AfxSig_vv:
        (this->*AfxMsgHandler<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_vw:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT)>(pfn))(UINT(wParam));
        break;
    case AfxSig_is:
        result = (this->*AfxMsgHandler<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    // Here wParam is taken as a CDC pointer itself, whereas window and menu handles go through
    // FromHandle.
    case AfxSig_bD:
        result = (this->*AfxMsgHandler<BOOL (CWnd::*)(CDC*)>(pfn))(reinterpret_cast<CDC*>(wParam));
        break;
    // For WM_SIZE an lParam of 0x02580320 gives cx 800 and cy 600.
    case AfxSig_vwii:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, int, int)>(pfn))(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwp:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, CPoint)>(pfn))(UINT(wParam), PointOf(lParam));
        break;
    // The wheel movement is the signed high word: 0xFF88 means -120, and without the cast to short
    // it would read 65416.
    case AfxSig_bwsp:
        result = (this->*AfxMsgHandler<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
            LOWORD(wParam), short(HIWORD(wParam)), PointOf(lParam));
        break;
    case AfxSig_bWww:
        result = (this->*AfxMsgHandler<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vWp:
        (this->*AfxMsgHandler<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam));
        break;
    case AfxSig_vwww:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vt:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT_PTR)>(pfn))(UINT_PTR(wParam));
        break;
    // The handler gets the kind of control counted from WM_CTLCOLORMSGBOX, so WM_CTLCOLORSTATIC
    // arrives as 6.
    case AfxSig_hDWw:
        result = LRESULT((this->*AfxMsgHandler<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(reinterpret_cast<CDC*>(wParam),
            FromHandle(reinterpret_cast<HWND>(lParam)), IsCtlColor(message) ? message - WM_CTLCOLORMSGBOX : 0));
        break;
    // The scroll bar pointer is null unless lParam names a window whose permanent object is a
    // CScrollBar, so handlers must expect null.
    case AfxSig_vwwS:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(LOWORD(wParam), HIWORD(wParam),
            DYNAMIC_DOWNCAST(CScrollBar, FromHandlePermanent(reinterpret_cast<HWND>(lParam))));
        break;
    // WM_CAPTURECHANGED names the other window in lParam, the focus messages in wParam.
    case AfxSig_vW:
        (this->*AfxMsgHandler<void (CWnd::*)(CWnd*)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? WPARAM(lParam) : wParam)));
        break;
    case AfxSig_vMwb:
        (this->*AfxMsgHandler<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(
            CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwR:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, LPRECT)>(pfn))(UINT(wParam), reinterpret_cast<LPRECT>(lParam));
        break;
    case AfxSig_lwl:
        result = (this->*AfxMsgHandler<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    default:
        // With an unknown signature nothing was called, so the message still goes to
        // DefWindowProc.
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A wParam of 0x030003E9 is code 0x0300 from id 1001.
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    // lParam holds the control's handle for a notification and is 0 for a menu item or
    // accelerator.
    if (lParam != 0) {
        // A control's notification: not while UpdateData writes the controls, and the control's own
        // object sees it first.
        if (m_hWnd && LockoutNotifyWindow() == m_hWnd)
            return TRUE;
        if (ReflectToChild(reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        return nID != 0 && OnCmdMsg(nID, nCode, nullptr, nullptr);
    }
    if (nID == 0)
        return FALSE;
    // A menu item or accelerator whose command has become disabled meanwhile does nothing.
    CTestCmdUI state;
    state.m_nID = nID;
    // The same routing that will run the command is asked for its state first, so both answers
    // come from the same handlers.
    OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    if (!state.m_bEnabled)
        return TRUE;
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Answers TRUE without touching pResult, so the control gets the 0 set in OnWndMsg.
    if (m_hWnd && LockoutNotifyWindow() == m_hWnd)
        return TRUE;
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, header->idFrom, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify { pResult, header };
    // The low word of the code is packed with WM_NOTIFY above it, which keeps it apart from
    // WM_COMMAND codes: NM_CLICK (-2) becomes 0x004EFFFE.
    return OnCmdMsg(UINT(header->idFrom), int(MAKELONG(header->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A control without a permanent object has no handlers of its own, so FALSE leaves the
    // notification to the parent.
    CWnd* child = FromHandlePermanent(hWndChild);
    return child && child->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (!lParam)
        return FALSE;
    HWND child = nullptr;
    switch (message) {
    case WM_DRAWITEM: child = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem; break;
    // This structure carries no window handle, only the control id, so the child has to be looked
    // up.
    case WM_MEASUREITEM: child = ::GetDlgItem(m_hWnd, int(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID)); break;
    case WM_DELETEITEM: child = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem; break;
    default: child = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem; break;
    }
    // wParam is not passed in; it comes from the message OnWndMsg has just made current.
    const MSG* msg = GetCurrentMessage();
    return ReflectToChild(child, message, msg ? msg->wParam : 0, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        // The qualified call skips any override of OnCmdMsg, so a reflected message stays with
        // this object's own map. Id 0 and the WM_REFLECT_BASE offset keep it from matching
        // ordinary notification entries.
        return CCmdTarget::OnCmdMsg(0, int(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr);
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT ignored = 0;
        // A handler may write its result through this pointer, so a caller that passed none gets a
        // local to write to.
        AFX_NOTIFY notify { pResult ? pResult : &ignored, header };
        return CCmdTarget::OnCmdMsg(0, int(MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    default:
        // Owner drawing ends here by default; a control that draws itself has to override
        // OnChildNotify.
        return FALSE;
    }
}

void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    Default();
    // Only the window's own menus are updated; the system menu keeps the state the default
    // processing gave it.
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = UINT(pPopupMenu->GetMenuItemCount());
    // The loop counter is a member of state, so an update handler can tell which item it is being
    // asked about.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == UINT(-1))
            continue; // separators and popups
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, TRUE);
    }
}

// The default handlers ignore their arguments because Default() reads the current message again. A
// derived handler can therefore call its base version to get the built-in behaviour, but only
// while that message is being handled.
int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// Turns the result back into a brush handle; DispatchWindowMessage makes the opposite conversion
// for the sender.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
