/*
 * Attaches a device context to a live window's client area until destruction, or makes a memory
 * context when there is no live window.
 */
#include "platform/ui/CClientDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

CClientDC::CClientDC(CWnd* pWnd)
{
    HWND hwnd = pWnd ? pWnd->m_hWnd : nullptr;
    if (!IsLiveWindow(hwnd)) {
        CreateCompatibleDC(nullptr);
        return;
    }
    m_hWnd = hwnd;
    AttachWindowDC(*this, hwnd, QRegion(hwnd->ClientRect()));
}

CClientDC::~CClientDC()
{
    if (m_hWnd)
        DetachWindowDC(*this, m_hWnd);
}
