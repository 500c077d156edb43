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
    if (g_pCapturedController)
        ::ReleaseCapture();
    if (pController && pController->GetWindow())
        ::SetCapture(pController->GetWindow()->m_hWnd);
    g_pCapturedController = pController;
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
    // passes as well as the old single one, so that OnCtlColor sees the edit control.
    return IsMouseMessage(message) || message == WM_CTLCOLOR
        || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_SETCURSOR
        || message == WM_CONTEXTMENU || (message >= WM_KEYDOWN && message <= WM_CHAR) || message == WM_COMMAND
        || message == WM_TIMER;
}

BOOL MvcController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!PassesFilter(message))
        return FALSE;
    return SECWndPlugIn::OnWndMsg(message, wParam, lParam, pResult);
}
