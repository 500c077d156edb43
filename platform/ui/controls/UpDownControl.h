#pragma once
// The up-down control (window class "msctls_updown32"): two arrow buttons that step a position within
// a range. Before each step the parent may refuse it (WM_NOTIFY UDN_DELTAPOS); then the position
// changes, a buddy edit shows it (UDS_SETBUDDYINT) and the parent gets WM_VSCROLL (WM_HSCROLL for
// UDS_HORZ) with SB_THUMBPOSITION. UDS_AUTOBUDDY takes the control created just before as the buddy;
// UDS_ALIGNRIGHT / UDS_ALIGNLEFT put the arrows inside the buddy's right or left edge and narrow the
// buddy by their width. The position read back is the buddy's number when it holds one. As under
// Win32, a new control counts from 100 (lower) to 0 (upper) until its range is set.
#include "platform/ui/user/WindowClass.h"

class CUpDownClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
};
