/*
 * Keeps a multiple-document child frame in step with the main frame around it. Creation places the
 * window inside the main frame's MDI client, after LoadFrame has taken the shared menu and
 * accelerators from the document template; a child made visible for a document first waits hidden.
 * On activation it hands its menu and title to the main frame, and its destruction passes the
 * activation on. The main frame is found through the window's parents, and the calls that use it
 * are skipped when none is found.
 */
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/CCreateContext.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CDocTemplate.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/frames/CMDIFrameWnd.h"
#include "platform/ui/frames/FrameWindowClasses.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_DESTROY()
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    AfxRegisterFrameClasses();
    if (!cs.lpszClass)
        cs.lpszClass = KEL_MDICHILD_CLASS;
    cs.style |= WS_CHILD;
    // Kept for the first ActivateFrame with -1, which shows the child maximized and clears it.
    m_bStartMaximized = (cs.style & WS_MAXIMIZE) != 0;
    // A frame made for a document waits hidden until the document is made or read: no empty window
    // shows, or comes in front, while it is read or after that failed.
    const auto* context = static_cast<const CCreateContext*>(cs.lpCreateParams);
    if (context && context->m_pCurrentDoc && (cs.style & WS_VISIBLE)) {
        m_bShowWhenReady = TRUE;
        cs.style &= ~WS_VISIBLE;
    }
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is used, if it is an MDI frame; creation
    // fails when there is no client window.
    if (!pParentWnd)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (!pParentWnd || !::IsWindow(pParentWnd->m_hWndMDIClient))
        return FALSE;
    m_strTitle = lpszWindowName;
    CRect area(rect);
    if (area.left == CW_USEDEFAULT)
        area.SetRect(0, 0, 400, 300); // the area places its children itself
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, area,
        CWnd::FromHandle(pParentWnd->m_hWndMDIClient), 0, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString strings, title;
    if (strings.LoadString(nIDResource))
        AfxExtractSubString(title, strings, CDocTemplate::docName);
    // Known before the window exists: a frame made visible (WS_VISIBLE) in a shown main frame becomes
    // the active child as it shows, and that activation is the one that shows its menu.
    if (auto* docTemplate = pContext ? dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate) : nullptr) {
        m_hMenuShared = docTemplate->m_hMenuShared;
        m_hAccelTable = docTemplate->m_hAccelTable;
    }
    return Create(nullptr, title, dwDefaultStyle, rectDefault, DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd), pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Two steps up, because the direct parent is the MDI client and not the frame.
    CWnd* client = GetParent();
    return client ? DYNAMIC_DOWNCAST(CMDIFrameWnd, client->GetParent()) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIRestore(this);
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

void CMDIChildWnd::ShowWhenReady()
{
    if (!m_bShowWhenReady)
        return;
    m_bShowWhenReady = FALSE;
    ShowWindow(SW_SHOW); // as its creation would have shown it
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    BOOL maximized = FALSE;
    // Asked before this child is shown, since showing it may change the active one.
    CMDIChildWnd* active = frame ? frame->MDIGetActive(&maximized) : nullptr;
    if (nCmdShow == -1) {
        // A child also opens maximized when another child is active and maximized. An explicit
        // nCmdShow skips this and leaves m_bStartMaximized as it is.
        bool maximize = m_bStartMaximized || (active && active != this && maximized);
        nCmdShow = maximize ? SW_SHOWMAXIMIZED : SW_SHOW;
        m_bStartMaximized = FALSE;
    }
    ShowWindow(nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* document = GetActiveDocument();
    if ((GetStyle() & FWS_ADDTOTITLE) && bAddToTitle && document) {
        // ":n" numbers the windows of a document that has more than one.
        int count = 0, index = 0;
        for (POSITION pos = document->GetFirstViewPosition(); pos;) {
            CFrameWnd* frame = document->GetNextView(pos)->GetParentFrame();
            // With one view each in frames A and B, frame B finds count at 1, gets index 2 and
            // ends with count 2, so the title Report becomes Report:2. With a single view no
            // number is added.
            if (frame == this)
                index = count + 1;
            ++count;
        }
        CString title = document->GetTitle();
        if (count > 1)
            title.AppendFormat(":%d", index);
        SetTitleText(title);
    } else {
        SetTitleText(m_strTitle);
    }
    // The main caption follows the active child only; the others leave it alone.
    if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this)
        frame->OnUpdateFrameTitle(bAddToTitle);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hAccelTable)
        return FALSE;
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame && ::TranslateAccelerator(frame->m_hWnd, m_hAccelTable, pMsg);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // Both the child losing and the child gaining activation get this message; lParam is the
    // window gaining it, so comparing it with m_hWnd tells which one this is.
    auto activated = reinterpret_cast<HWND>(lParam);
    auto deactivated = reinterpret_cast<HWND>(wParam);
    OnMDIActivate(activated == m_hWnd, FromHandle(activated), FromHandle(deactivated));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    // Nothing is done on deactivation: the child activated next sets menu and title, and OnDestroy
    // handles the last one.
    if (!bActivate || !frame)
        return;
    frame->OnUpdateFrameMenu(m_hMenuShared);
    OnUpdateFrameTitle(TRUE);
    if (CView* view = GetActiveView())
        view->SetFocus();
}

void CMDIChildWnd::OnDestroy()
{
    // Fetched while the window still has its parent, as it is needed after the base class has run.
    CMDIFrameWnd* frame = GetMDIFrame();
    // Moves the activation to another child while this one still exists.
    if (frame && frame->MDIGetActive() == this)
        ::SendMessage(frame->m_hWndMDIClient, WM_MDINEXT, WPARAM(m_hWnd), 0);
    CFrameWnd::OnDestroy();
    // The last child gone: the frame shows its own menu and title again.
    if (frame && !frame->MDIGetActive()) {
        frame->OnUpdateFrameMenu(nullptr);
        frame->OnUpdateFrameTitle(FALSE);
    }
}
