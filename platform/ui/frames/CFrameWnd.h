#pragma once
// A frame window: the window around a document's view (or, in a multiple-document program, around
// the child frames), with a menu, accelerators, control bars (tool bars and the status bar) and the
// routing of commands. Its widget is a QMainWindow: tool bars dock in its tool-bar areas, the status
// bar is its status bar, and the view (child id AFX_IDW_PANE_FIRST) or the MDI client is its central
// widget. Commands go to the active view (and its document) first, then to the frame, then to the
// application. A frame deletes itself when its window is destroyed; when it is the application's main
// window, the program ends then.
#include "platform/ui/CWnd.h"
#include "platform/ui/res/AcceleratorTable.h"

#include <vector>

class CControlBar;
class QMainWindow;
class CDocument;
class CView;

// Frame styles: add the document's title to the caption (after the application's name, or before it
// with FWS_PREFIXTITLE).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBAR 0x00002000L

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
    DECLARE_MESSAGE_MAP()

public:
    static const CRect rectDefault;

    CFrameWnd() = default;
    ~CFrameWnd() override;

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr; // the menu the frame shows of its own (destroyed with the frame)
    CString m_strTitle; // the application's part of the caption
    BOOL m_bAutoMenuEnable = TRUE;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
        CCreateContext* pContext = nullptr);
    // Creates the frame with the menu, accelerators and title (the first field of the string) of the
    // resource id. FALSE when the window cannot be made.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // The frame whose view is active: this one, or the active child frame of a multiple-document frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    // Lays the bars and the view out again (at once, also while the frame is hidden).
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Shows the frame (nCmdShow -1: as it was) and brings it to the front.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Makes the frame's view the active one, sends it OnInitialUpdate and shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The window that shows prompts: the status bar, or null.
    virtual CWnd* GetMessageBar();
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);

    // ---- Control bars ----
    // The sides (CBRS_ALIGN_*) on which bars may dock.
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar on the side of the dock bar id (AFX_IDW_DOCKBAR_TOP ...; 0: the first side both the
    // bar and the frame allow, in the order top, bottom, left, right). Without a rectangle the bar gets
    // a row of its own after the side's rows; with one (screen coordinates) it joins the row of the
    // bar docked at the rectangle's top-left corner, just after that bar, or a new row when no bar is
    // there.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Takes the bar out of its side into a small window of its own at the screen point.
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    // Writes (reads) the docking side, row, order, floating place and visibility of every bar of the
    // frame under the profile sections named after lpszProfileName. Bars that the saved state does
    // not know stay where they are.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

    // Our own: the QMainWindow of the frame.
    QMainWindow* GetMainWindowWidget() const;
    // Our own: called by a control bar made inside the frame; the bar goes to the side of its
    // alignment style (a row of its own), the status bar to the bottom.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    // In help mode a command shows its help instead of running (and ends the mode).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- Help (CFrameWndHelp.cpp): the framework's help commands, for a frame to map.
    // Help Topics: the help file's contents.
    void OnHelpFinder();
    // F1: the help of the active frame (its resource's context).
    void OnHelp();
    // Shift+F1: help mode. The pointer becomes the help cursor; the next command chosen shows its help
    // instead of running, a click elsewhere shows the help of the active frame, Escape ends the mode.
    void OnContextHelp();
    static BOOL IsInHelpMode();
    static void EndHelpMode();
    // The frame's help context: the resource id it was loaded from.
    UINT m_nIDHelp = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Creates the context's view as a child with the id; null when it cannot be made.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = 0xE900);
    // The accelerator table that applies now.
    virtual HACCEL GetDefaultAccelerator();
    // Sets the caption when it differs.
    void SetTitleText(const CString& text);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnDestroy();
    void OnNcDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);

    CView* m_pViewActive = nullptr;
    UINT m_nIDLastMessage = 0;
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;
    using CWnd::Create; // a frame is made with the Create above
};

// Docks pBar on the side of pOther, just after it on its row: the frame is laid out again, and pBar is
// docked at pOther's window rectangle moved one pixel to the right.
void DockControlBarNextTo(CFrameWnd* pFrame, CControlBar* pBar, CControlBar* pOther);
