#pragma once
// The system's button (window class "BUTTON"): push buttons, check boxes (two- and three-state),
// radio buttons and group boxes on Qt's buttons, and the owner-drawn button that its parent draws
// (WM_DRAWITEM). Clicks reach the parent as BN_CLICKED. The automatic styles change their own state
// on a click first: an automatic check box toggles (three-state: unchecked, checked, indeterminate),
// an automatic radio button checks itself and clears the automatic radio buttons of its group (the
// siblings from the one with WS_GROUP up to the next one with it).
#include "platform/ui/user/WindowClass.h"

class QAbstractButton;

class CButtonClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
    void StyleChanged(HWND hwnd) const override;
};
