// A frame window: creation, its view, commands, titles, prompts and closing.
#include "platform/ui/frames/CFrameWnd.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CView.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/bars/CControlBar.h"
#include "platform/ui/frames/FileDrop.h"
#include "platform/ui/frames/FrameWindowClasses.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/res/MenuResource.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_SIZE()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_DROPFILES, OnDropFiles)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// Where a frame opens when its creator does not say: three quarters of the screen, centred.
CRect DefaultFrameRect()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // On a screen area of 1024 x 768 at the origin the frame is 768 x 576 and starts at (128, 96).
    QSize size = area.size() * 3 / 4;
    QPoint at = area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    return CRect(at.x(), at.y(), at.x() + size.width(), at.y() + size.height());
}

// The string that holds a menu item's prompt: the items the menus make as they open (recent files,
// listed windows) share one.
UINT PromptString(UINT nID)
{
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16)
        return ID_FILE_MRU_FILE1;
    // The upper bound is exclusive, so the item for more windows keeps a prompt of its own. For
    // the recent files above, both ends belong to the range.
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_MORE_WINDOWS)
        return AFX_IDS_MDICHILD;
    return nID;
}

// The first field of a string-table entry of '\n'-separated fields.
CString FirstField(UINT nID)
{
    CString text;
    text.LoadString(nID);
    // For "Open a file\nOpen" this gives "Open a file"; text without a separator is returned
    // whole.
    int end = text.Find('\n');
    return end < 0 ? text : text.Left(end);
}

} // namespace

// The frame owns the menu kept in m_hMenuDefault. Create destroys the old one before it stores
// another, so this frees the last.
CFrameWnd::~CFrameWnd()
{
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The classes are registered before the default class name is filled in, as creation needs a
    // registered class. A class name given by the caller is kept.
    AfxRegisterFrameClasses();
    if (!cs.lpszClass)
        cs.lpszClass = KEL_FRAME_CLASS;
    // Keeps the frame's own painting off the areas of its view and bars.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

// The object goes with its window, so a frame must be allocated with new and not touched after its
// window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName;
    // A child frame gets no menu, even if one is named.
    HMENU menu = lpszMenuName && !(dwStyle & WS_CHILD) ? ::LoadMenu(nullptr, lpszMenuName) : nullptr;
    CRect area(rect);
    // Only the left edge is tested: with CW_USEDEFAULT there, as in rectDefault, the rest of the
    // rectangle is ignored.
    if (area.left == CW_USEDEFAULT)
        area = DefaultFrameRect();
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, area, pParentWnd, 0, pContext)) {
        // Only the local menu is touched here, since a window that failed during its creation may
        // already have deleted this frame through PostNcDestroy.
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    if (menu) {
        if (m_hMenuDefault)
            ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = menu;
        ::SetMenu(m_hWnd, menu);
    }
    return TRUE;
}

// One resource id serves the title string, the menu, the accelerators and the help. A missing
// accelerator table is no failure: m_hAccelTable stays null and PreTranslateMessage then
// translates nothing.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title = FirstField(nIDResource);
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext))
        return FALSE;
    m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The creation context travels through lpCreateParams. The view is made within this call, so a
    // derived frame finds it in place when it adds its bars afterwards; -1 abandons the window.
    if (!OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams)))
        return -1;
    // Posted, so that a status bar the derived frame makes after this starts with the idle text.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Having no context or no view class counts as success with an empty frame. Only a view that
    // was asked for and could not be made fails.
    return !pContext || !pContext->m_pNewViewClass || CreateView(pContext, AFX_IDW_PANE_FIRST);
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    // A runtime class can make objects that are not windows; such an object is deleted and
    // reported as a failure.
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // The zero size does not matter, as RecalcLayout makes the pane the central widget and the
    // layout sizes it.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
        if (!view->GetSafeHwnd())
            delete view; // a view whose window never came cannot delete itself
        return nullptr;
    }
    return view;
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

// bNotify decides only whether the view takes the focus; the pointer changes either way. Null
// leaves the frame without an active view, and commands then start at the frame itself.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify && pViewNew->GetSafeHwnd())
        pViewNew->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    QMainWindow* frame = GetMainWindowWidget();
    if (!frame)
        return;
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    // The first pane fills the centre of the main window. It is set only when it differs from the
    // current one, so repeated layouts leave a settled frame alone.
    if (IsLiveWindow(pane) && pane->widget && frame->centralWidget() != pane->widget)
        frame->setCentralWidget(pane->widget);
    // Forces the layout to run now, so that the loop below reports the new geometry and not the
    // old.
    frame->layout()->activate();
    // Children laid out while the frame is hidden get no resize events from Qt until it is shown.
    for (HWND child : ChildWindows(m_hWnd))
        WindowGeometryChanged(child);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    QMainWindow* frame = GetMainWindowWidget();
    // With no state given, a minimized frame is restored and any other is shown as it is.
    if (nCmdShow == -1)
        nCmdShow = frame && frame->isMinimized() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    // A child frame, or one that nCmdShow has just hidden, is not brought to the front.
    if (frame && frame->isWindow() && frame->isVisible()) {
        frame->raise();
        frame->activateWindow();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // The search covers descendants and not just direct children, so a view nested in another pane
    // can become the active one.
    CView* first = DYNAMIC_DOWNCAST(CView, GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    for (HWND child : ChildWindows(m_hWnd))
        if (CView* view = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(child)))
            view->OnInitialUpdate();
    // A view that was already made active keeps its place. The views are updated before the frame
    // is shown, so that it does not appear with unprepared contents.
    if (first && !GetActiveView())
        SetActiveView(first);
    if (bMakeVisible)
        ActivateFrame();
    // Comes last because the title is built from the active view's document, and the view may have
    // been chosen just above.
    OnUpdateFrameTitle(TRUE);
}

// With the frame title "Viewer" and the document "Map" the result is "Map - Viewer" under
// FWS_PREFIXTITLE and "Viewer - Map" otherwise. Without FWS_ADDTOTITLE the window text is left as
// it is.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    CString title = m_strTitle;
    if (bAddToTitle && document && !document->GetTitle().IsEmpty()) {
        if (m_strTitle.IsEmpty())
            title = document->GetTitle();
        else if (GetStyle() & FWS_PREFIXTITLE)
            title = document->GetTitle() + " - " + m_strTitle;
        else
            title = m_strTitle + " - " + document->GetTitle();
    }
    SetTitleText(title);
}

void CFrameWnd::SetTitleText(const CString& text)
{
    CString current;
    GetWindowText(current);
    // An unchanged title is not set again, which saves needless repainting when updates repeat.
    if (current != text)
        SetWindowText(text);
}

// Looks in the top-level frame, so that prompts from a child frame appear in the main status bar.
// Null when there is no such bar.
CWnd* CFrameWnd::GetMessageBar()
{
    CFrameWnd* top = GetTopLevelFrame();
    CFrameWnd* frame = top ? top : this;
    return frame->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, LPARAM(lpszText)); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

// Text in lParam wins over the string id in wParam; with both zero the bar is cleared. The id is
// recorded even without a bar, and the previous one is the answer. Setting plain text records 0.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT previous = m_nIDLastMessage;
    m_nIDLastMessage = UINT(wParam);
    CWnd* bar = GetMessageBar();
    if (!bar)
        return previous;
    CString text;
    if (lParam) {
        text = reinterpret_cast<LPCTSTR>(lParam);
    } else if (wParam == AFX_IDS_IDLEMESSAGE) {
        if (!text.LoadString(AFX_IDS_IDLEMESSAGE))
            text = "Ready";
    } else if (wParam) {
        text = FirstField(PromptString(UINT(wParam))); // the prompt before the tool tip
    }
    bar->SetWindowText(text);
    return previous;
}

LRESULT CFrameWnd::OnDropFiles(WPARAM wParam, LPARAM)
{
    auto drop = reinterpret_cast<HDROP>(wParam);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        CString path;
        // A null buffer asks for the length without the terminating zero, hence length + 1 in the
        // next call.
        UINT length = DragQueryFile(drop, i, nullptr, 0);
        DragQueryFile(drop, i, path.GetBufferSetLength(int(length)), length + 1);
        path.ReleaseBuffer(int(length));
        if (CWinApp* app = AfxGetApp())
            app->OpenDocumentFile(path);
    }
    // Frees the drop handle, so it must follow the last query.
    DragFinish(drop);
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    UINT key = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
        : pCmdUI->m_nID == ID_INDICATOR_NUM       ? VK_NUMLOCK
                                                  : VK_SCROLL;
    // The low bit of GetKeyState is the toggle, which tells whether the lock is on; whether the
    // key is held down is in the high bit.
    pCmdUI->Enable(::GetKeyState(int(key)) & 1);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        // Leaves the command to the next target in the route, which may be the frame that owns the
        // bar.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsVisible());
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    // A child frame has no bars of its own: the command goes on to the frame that has them.
    CControlBar* bar = GetControlBar(nID);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, so its layout waits until it is restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// The main window asks to save every modified document, then closes them all and itself. Any other
// frame asks its active document, which can refuse, and closes it along with itself only if no
// other frame shows it.
void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    if (document && document->m_bAutoDelete) {
        BOOL otherFrame = FALSE;
        // Looks for a view of the document in another frame; one is enough to keep the document
        // open. A document without m_bAutoDelete skips this and outlives the frame.
        for (POSITION pos = document->GetFirstViewPosition(); pos;)
            if (document->GetNextView(pos)->GetParentFrame() != this)
                otherFrame = TRUE;
        if (!otherFrame) {
            document->OnCloseDocument(); // destroys this frame too
            return;
        }
        // The document stays open in another frame, so it is told about this one before the window
        // goes.
        document->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The child windows are destroyed after this message. Dropping the pointer now keeps command
    // routing and GetActiveDocument from reaching a view that is gone.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The application must not keep a pointer to a frame that is about to be deleted.
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0); // the program ends with its main window
    }
    // Must be the last step: the base handling leads to PostNcDestroy, which deletes this object.
    CWnd::OnNcDestroy();
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

// Only keyboard messages are tried against the accelerators. TRUE means the key became a command
// and must not be dispatched as well.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HACCEL table = GetDefaultAccelerator();
    return table && ::TranslateAccelerator(m_hWnd, table, pMsg);
}

// A command goes to the active view first, then to the frame and its message map, and last to the
// application; the first to handle it ends the route.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // In help mode a chosen command opens its help topic and does not run, and the mode ends with
    // it. Update requests and mere searches for a handler, which pass pHandlerInfo, are routed as
    // usual, and so is ID_CONTEXT_HELP itself.
    if (nCode == CN_COMMAND && !pHandlerInfo && nID != ID_CONTEXT_HELP && IsInHelpMode()) {
        EndHelpMode();
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(HID_BASE_COMMAND + nID);
        return TRUE;
    }
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

QMainWindow* CFrameWnd::GetMainWindowWidget() const { return FrameMainWindow(m_hWnd); }
