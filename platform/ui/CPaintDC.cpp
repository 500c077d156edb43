/*
 * Begins painting a live window on construction and ends it on destruction; without one it becomes
 * a memory DC with nothing to end.
 */
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

CPaintDC::CPaintDC(CWnd* pWnd)
{
    HWND hwnd = pWnd ? pWnd->m_hWnd : nullptr;
    if (!IsLiveWindow(hwnd)) {
        CreateCompatibleDC(nullptr);
        return;
    }
    m_hWnd = hwnd;
    BeginPaintOn(*this, hwnd, m_ps);
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd)
        EndPaintOn(*this, m_hWnd, m_ps);
}
