#pragma once
// The device context of a WM_PAINT handler: clipped to the part of the window waiting to be painted,
// which it validates (erasing it first with WM_ERASEBKGND when that was asked). It draws into the
// window's image, which the screen then shows.
#include "platform/gdi/CDC.h"
#include "platform/ui/WinUser.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps {};

protected:
    HWND m_hWnd = nullptr;
};
