#pragma once
// The main frame of a multiple-document program: its central widget is the MDI client (a QMdiArea)
// that holds the child frames. Commands go to the active child frame first (its view, its document),
// then to the main frame and the application. While a child is active the frame shows the child's
// menu (its template's); without one, its own. The Window menu (the popup holding the window commands)
// lists the children after its own items, as Windows keeps it: "&1 title" and on, the active one
// checked; choosing one activates it. Past nine children it ends with "&More Windows...", which lists
// them all in a dialog.
#include "platform/ui/frames/CFrameWnd.h"

#include <vector>

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
    DECLARE_MESSAGE_MAP()

public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;

    // Makes the MDI client; pWindowMenu is ignored (the list is made each time the menu opens).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

    // The active child frame (also while the main frame is hidden), or null; pbMaximized receives
    // whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDITile();

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Shows the menu (the frame's own when null).
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    // Arrange, cascade and tile; New Window opens another frame on the active document.
    void OnWindowCommand(UINT nID);
    void OnWindowNew();
    void OnUpdateWindowCommand(CCmdUI* pCmdUI);
    // F6 and Shift+F6: the panes of a multiple-document frame are its child frames, each showing one
    // view; the keyboard goes to the next (previous) one.
    void OnNextPane();
    void OnPrevPane();
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnActivateChild(UINT nID);
    void OnMoreWindows();

    // The children the Window menu lists by name; the others are reached through "More Windows...".
    static constexpr UINT kListedChildren = 9;

private:
    // The child frames in the order they were made.
    std::vector<HWND> Children() const;
    void ListChildren(CMenu& windowMenu);
};
