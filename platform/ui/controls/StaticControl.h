#pragma once
// The system's static control (window class "STATIC") on a QLabel: text aligned left, centred or right
// and wrapped at word breaks ("&x" shows x, unless SS_NOPREFIX), frames and filled rectangles, and a
// bitmap given with STM_SETIMAGE (SS_BITMAP).
#include "platform/ui/user/WindowClass.h"

class CStaticClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
    void StyleChanged(HWND hwnd) const override;
};
