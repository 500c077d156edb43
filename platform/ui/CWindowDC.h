#pragma once
// A device context on the whole window, scroll bars included, taken at any moment (not only while
// painting), as under Win32: what it draws goes into the window's image and shows on the screen once
// the DC goes. Drawing twice with R2_NOTXORPEN leaves the image as it was.
#include "platform/gdi/CDC.h"
#include "platform/ui/WinUser.h"

class CWnd;

class CWindowDC : public CDC {
public:
    // A null window gives a DC like the screen's.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
