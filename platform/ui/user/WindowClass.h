#pragma once
// A window class: the widget that shows its windows and its built-in window procedure (what
// DefWindowProc does for its windows). "EDIT", "SCROLLBAR", "BUTTON", "STATIC", "LISTBOX", "COMBOBOX",
// "msctls_updown32" and "msctls_progress32" are the system's controls, "#32770" the dialog; every
// other class name is a plain window that draws itself into its image.
#include "platform/ui/WinUser.h"

class QWidget;

class CWindowClass {
public:
    virtual ~CWindowClass() = default;

    // The class of a name (compared without case); the plain window's for unknown names.
    static const CWindowClass& Find(LPCSTR name);
    // Makes a class known under a name (compared without case) to CreateWindowEx, as registering a
    // window class does. The class object must live as long as the program.
    static void Register(LPCSTR name, const CWindowClass& windowClass);

    // The widget for a new window of the class, a child of parent (null for a top-level window).
    virtual QWidget* CreateWidget(HWND hwnd, QWidget* parent) const = 0;
    // The built-in procedure. The plain window's: WM_ERASEBKGND fills with COLOR_WINDOW, WM_PAINT
    // validates, WM_SETCURSOR asks the parent and then shows the arrow in the client area, the wheel
    // and WM_CONTEXTMENU of a child go to its parent, WM_RBUTTONUP and Shift+F10 make WM_CONTEXTMENU,
    // WM_SETTEXT / WM_GETTEXT / WM_SETFONT keep their values, WM_CTLCOLOR* give the system colours,
    // WM_CLOSE destroys the window.
    virtual LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;
    // TRUE for classes that paint through WM_PAINT into their image; FALSE for controls that Qt draws.
    virtual bool PaintsItself() const { return true; }
    // The window's style was changed (SetWindowLong GWL_STYLE).
    virtual void StyleChanged(HWND) const { }
    // The widget that stands for the whole window when it is shown, hidden, maximised or minimised:
    // the window's own widget, or the decoration around it (an MDI child's sub-window).
    virtual QWidget* FrameWidget(HWND hwnd) const;
};
