// Creation, attachment and the attributes of a window object.
#include "platform/ui/CWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/ole/Clipboard.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    // A temporary object from FromHandle holds the handle too, but the window's wnd does not point
    // back to it, so deleting it leaves the window alone. The derived part is already gone here,
    // so a PostNcDestroy override that deletes the object cannot run again.
    if (m_hWnd && IsLiveWindow(m_hWnd) && m_hWnd->wnd == this)
        DestroyWindow();
}

// Gives just the object attached to the window, and null where FromHandle would make a temporary
// one.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return IsLiveWindow(hWnd) ? hWnd->wnd : nullptr; }

// Prefers the attached object; failing that, it makes one wrapper per window and reuses it. The
// window's handle data own that wrapper, so callers must not delete it or keep it longer than the
// window.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!IsLiveWindow(hWnd))
        return nullptr;
    if (hWnd->wnd)
        return hWnd->wnd;
    if (!hWnd->temporaryWnd) {
        hWnd->temporaryWnd = std::make_unique<CWnd>();
        // Only this side of the link is set. With wnd still null, the window can later be attached
        // to a real object.
        hWnd->temporaryWnd->m_hWnd = hWnd;
    }
    return hWnd->temporaryWnd.get();
}

// Both links are cut before PostNcDestroy, so a destructor run from there finds no window to
// destroy. Nothing may touch pWnd after that call.
void CWnd::WindowDestroyed(CWnd* pWnd)
{
    if (pWnd->m_hWnd && IsLiveWindow(pWnd->m_hWnd))
        pWnd->m_hWnd->wnd = nullptr;
    pWnd->m_hWnd = nullptr;
    pWnd->PostNcDestroy(); // may delete the object
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    UINT nID, CCreateContext* pContext)
{
    // The context travels as the creation parameter and comes out as lpCreateParams, where
    // CView::OnCreate reads it.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // An object stands for one window at a time; destroy or detach the old one first.
    if (m_hWnd)
        return FALSE;
    // The fields follow Win32's order, height before width and y before x: a rect of left 10, top
    // 20, right 110, bottom 70 gives 50, 100, 20, 10. The control ID takes the menu's place, as
    // Win32 has it for child windows.
    CREATESTRUCT cs { lpParam, nullptr, reinterpret_cast<HMENU>(UINT_PTR(nID)), pParentWnd ? pParentWnd->m_hWnd : nullptr,
        int(rect.bottom - rect.top), int(rect.right - rect.left), int(rect.top), int(rect.left), LONG(dwStyle),
        lpszWindowName, lpszClassName, dwExStyle };
    // An override may change any field, as CView does with the style, so the call below reads
    // everything from cs and not from the arguments.
    if (!PreCreateWindow(cs))
        return FALSE;
    // Names this object for the duration of the call; m_hWnd is not assigned in this method. The
    // reset to null afterwards keeps a later creation from finding it.
    SetCreatingWnd(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
        cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    SetCreatingWnd(nullptr);
    // Judged by the local handle, not a member: if creation failed late, PostNcDestroy may already
    // have deleted the object.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    if (!IsLiveWindow(hWnd) || hWnd->wnd != this) {
        m_hWnd = nullptr; // a borrowed handle is not ours to destroy
        return FALSE;
    }
    // The object may be deleted during this call, so nothing after it may use a member.
    return ::DestroyWindow(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Refuses when this object already has a window, when the handle is dead, or when another
    // object is attached. A temporary wrapper does not count as attached.
    if (m_hWnd || !IsLiveWindow(hWndNew) || hWndNew->wnd)
        return FALSE;
    hWndNew->wnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Separates the two without destroying the window, which becomes the caller's concern. The handle
// is returned even if the window is dead or was merely borrowed.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (IsLiveWindow(hWnd) && hWnd->wnd == this)
        hWnd->wnd = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) { return Attach(hWnd); }

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // A missing control gives a null handle, which Attach refuses, so the result is FALSE.
    return pParent && SubclassWindow(::GetDlgItem(pParent->m_hWnd, int(nID)));
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendNotifyMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND child : ChildWindows(m_hWnd)) {
        ::SendMessage(child, message, wParam, lParam);
        // The handler may have destroyed the child, so it is checked again before descending.
        // FromHandle supplies a wrapper for children without an object of their own.
        if (bDeep && IsLiveWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const
{
    // The owner is kept as a handle, so one that has been destroyed is noticed and the parent
    // answers instead.
    return IsLiveWindow(m_hWndOwner) ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    // Climbs only through child windows: a popup ends the walk even if it has a parent. A dead
    // handle gives null.
    while (IsLiveWindow(h) && (h->style & WS_CHILD) && h->parent)
        h = h->parent;
    return FromHandle(h);
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (!IsLiveWindow(m_hWnd))
        return FALSE;
    const BOOL bPrevious = m_hWnd->toolTips;
    m_hWnd->toolTips = bEnable;
    return bPrevious;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int nID) { return int(::SetWindowLong(m_hWnd, GWL_ID, nID)); }

DWORD CWnd::GetStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

// Bits are removed first and then added, so a bit in both ends up set: 0x50000000 without
// 0x10000000 and with 0x00800000 gives 0x40800000. FALSE means that the style was already as
// asked.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetStyle();
    DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(changed));
    // The zeros are placeholders: the fixed flags keep size, place, order and activation, leaving
    // the caller's flags, such as SWP_FRAMECHANGED, to act.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    DWORD style = GetExStyle();
    DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG(changed));
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = ::GetWindowTextLength(m_hWnd);
    // One character more than the text, for the terminating zero: a length of 5 needs a buffer of
    // 6. The string is then cut to what was really copied, which also drops that zero.
    std::string text(size_t(length) + 1, '\0');
    int copied = ::GetWindowText(m_hWnd, text.data(), length + 1);
    text.resize(size_t(std::max(copied, 0)));
    rString = CString(std::move(text));
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // A null font sends a null handle, which under Win32 asks for the system font.
    SendMessage(WM_SETFONT, WPARAM(pFont ? static_cast<HFONT>(*pFont) : nullptr), MAKELPARAM(bRedraw, 0));
}

CFont* CWnd::GetFont() const
{
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font ? CFont::FromHandle(font) : nullptr;
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Turns edges into a size: left 10, right 110 is a width of 100. The rectangle must not be
    // null.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // Null has the value of HWND_TOP, so without SWP_NOZORDER the window goes to the top.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

// Treats the rectangle as two adjacent points, left/top and right/bottom, and converts each in
// turn; this relies on RECT and POINT having the same member type.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// As in Win32, the result is the window that held the mouse before, or null.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// A null rectangle stands for the whole client area.
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
}

// A DC from here or from GetWindowDC must be handed back through ReleaseDC.
CDC* CWnd::GetDC() { return ::GetDC(m_hWnd); }

CDC* CWnd::GetWindowDC() { return ::GetWindowDC(m_hWnd); }

int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC); }

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return ::BeginPaint(m_hWnd, lpPaint); }

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // A null pointer gives FALSE; otherwise the call's result is dropped and the answer is TRUE.
    return lpScrollInfo && (::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw), TRUE);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    // Size and mask are overwritten, so callers choose the fields through nMask and need not
    // prepare the structure.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

// Besides SB_HORZ and SB_VERT, Win32 accepts SB_BOTH here.
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, int(nBar), bShow); }
