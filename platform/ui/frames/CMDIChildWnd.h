#pragma once
// A child frame of a multiple-document program: a document's window inside the main frame's MDI client.
// Its caption is the document's title (with ":n" when the document has several windows).
#include "platform/ui/frames/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
    DECLARE_MESSAGE_MAP()

public:
    CMDIChildWnd() = default;

    HMENU m_hMenuShared = nullptr; // the template's menu, shown by the main frame while active

    // pParentWnd null: the application's main frame.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // The child frame of the context's template: its menu and accelerators are the template's; its
    // accelerators send their commands to the main frame.
    BOOL LoadFrame(UINT nIDResource,
        DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* pParentWnd = nullptr,
        CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy();

    // Shows a child that was made for a document while it waited hidden for it (WS_VISIBLE asked):
    // the child shows and becomes the active one, as its creation would have made it.
    void ShowWhenReady();
    // Shows the child (maximised when it was made with WS_MAXIMIZE or the active one is maximised,
    // nCmdShow -1) and makes it the active one.
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // bActivate: this child became the active one; otherwise it stopped being it.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

private:
    BOOL m_bStartMaximized = FALSE;
    BOOL m_bShowWhenReady = FALSE;
    using CFrameWnd::Create; // a child frame is made with the Create above
};
