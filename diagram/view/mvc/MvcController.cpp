#include "diagram/view/mvc/MvcController.h"

IMPLEMENT_DYNAMIC(MvcController, SECWndPlugIn)

namespace {
MvcController* g_pCapturedController = nullptr;
}

BOOL IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL; }

MvcController* GetCapturedController() { return g_pCapturedController; }

void SetCapturedController(MvcController* pController)
{
    if (pController == g_pCapturedController)
        return;
    // Changed before the capture moves, so that the capture-changed message the old holder gets tells
    // a release of its own from a capture taken away by another window.
    MvcController* pFormer = g_pCapturedController;
    g_pCapturedController = pController;
    if (pFormer)
        ::ReleaseCapture();
    if (pController && pController->GetWindow())
        ::SetCapture(pController->GetWindow()->m_hWnd);
}

MvcController::~MvcController()
{
    if (g_pCapturedController == this)
        SetCapturedController(nullptr);
}

BOOL MvcController::Create(CWnd* pWnd, CMvcVisualComponent* pVisual) { return AttachToWindow(pWnd, pVisual); }

BOOL MvcController::AttachToWindow(CWnd* pWnd, CMvcVisualComponent* pVisual)
{
    m_pWnd = pWnd;
    SetVisual(pVisual);
    m_hWnd = nullptr;
    return PlugIn(pWnd);
}

BOOL MvcController::PassesFilter(UINT message)
{
    // The colour message of each control kind (WM_CTLCOLOREDIT for the in-place editor among them)
    // passes as well as the old single one, so that OnCtlColor sees the edit control. The loss of the
    // mouse or the keyboard passes too: a gesture that holds the mouse ends with it.
    return IsMouseMessage(message) || message == WM_CTLCOLOR
        || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_SETCURSOR
        || message == WM_CONTEXTMENU || (message >= WM_KEYDOWN && message <= WM_CHAR) || message == WM_COMMAND
        || message == WM_TIMER || message == WM_CAPTURECHANGED || message == WM_KILLFOCUS;
}

BOOL MvcController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!PassesFilter(message))
        return FALSE;
    return SECWndPlugIn::OnWndMsg(message, wParam, lParam, pResult);
}
