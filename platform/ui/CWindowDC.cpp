/*
 * Attaches to a live window over the whole rectangle of its image and detaches on destruction;
 * otherwise it is a memory DC with nothing to detach.
 */
#include "platform/ui/CWindowDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

CWindowDC::CWindowDC(CWnd* pWnd)
{
    HWND hwnd = pWnd ? pWnd->m_hWnd : nullptr;
    if (!IsLiveWindow(hwnd)) {
        CreateCompatibleDC(nullptr);
        return;
    }
    m_hWnd = hwnd;
    AttachWindowDC(*this, hwnd, QRegion(WindowImage(hwnd).rect()));
}

CWindowDC::~CWindowDC()
{
    if (m_hWnd)
        DetachWindowDC(*this, m_hWnd);
}
