#pragma once
// The controller base: a plug-in of its viewport's window with the MVC controller part. The viewport
// hands it the window's messages; only input, commands, timers and the colour messages go on to its
// message map.
//
// One controller of the process may hold the mouse capture (during a gesture); every viewport offers
// each message to it first.
#include "diagram/view/mvc/CMvcController.h"
#include "diagram/view/mvc/SECWndPlugIn.h"

class MvcController : public SECWndPlugIn, public CMvcController {
    DECLARE_DYNAMIC(MvcController)

public:
    MvcController() = default;
    // A controller that holds the capture gives it up.
    ~MvcController() override;

    using SECWndPlugIn::Create;
    // Both store the host window and the visual, then plug into the window; TRUE on success.
    virtual BOOL Create(CWnd* pWnd, CMvcVisualComponent* pVisual);
    virtual BOOL AttachToWindow(CWnd* pWnd, CMvcVisualComponent* pVisual);
    CWnd* GetWindow() const { return m_pWnd; }

    // Passes only mouse messages, the colour messages, WM_SETCURSOR, WM_CONTEXTMENU, key down, key up,
    // WM_CHAR, WM_COMMAND and WM_TIMER on to the message map; every other message is not handled.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    static BOOL PassesFilter(UINT message);

private:
    CWnd* m_pWnd = nullptr; // the host window, not owned
};

// The controller holding the mouse capture, or null.
MvcController* GetCapturedController();
// Releases the capture of the previous holder, captures the mouse for the new one's window (nothing
// for null) and records it. Nothing happens when it holds the capture already.
void SetCapturedController(MvcController* pController);
// Messages 0x200 to 0x20A (WM_MOUSEMOVE to WM_MOUSEWHEEL).
BOOL IsMouseMessage(UINT message);
