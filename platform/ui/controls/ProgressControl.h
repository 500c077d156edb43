#pragma once
// The progress bar (window class "msctls_progress32") on a QProgressBar: a position within a range
// (0 to 100 until set), moved by PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT (which starts again at the
// lower end once it passes the upper one).
#include "platform/ui/user/WindowClass.h"

class CProgressClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
};
