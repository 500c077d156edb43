#pragma once
// The system's scroll-bar control (window class "SCROLLBAR"): SBS_HORZ or SBS_VERT bars report to
// their parent; SBS_SIZEBOX is the inert square where two bars meet.
#include "platform/ui/user/WindowClass.h"

class CScrollBarClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
};
