#pragma once
// The dialog window (window class "#32770"): it paints the background its WM_CTLCOLORDLG answer gives,
// answers DM_GETDEFID with its default push button, turns WM_CLOSE into IDCANCEL, and is made from a
// template together with its controls.
#include "platform/ui/dialogs/CDialogTemplates.h"
#include "platform/ui/user/WindowClass.h"

class CWnd;

class CDialogClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
};

// Creates the window of a template with its controls in the template's font, attached to wnd (which
// handles its messages from WM_CREATE on), hidden. A template with WS_CHILD becomes a child of parent
// at (0, 0); any other becomes a top-level window owned by parent, centred over it for DS_CENTER and
// otherwise placed at the template's position in the owner's client area. Null on failure.
HWND CreateDialogWindow(const DialogTemplate& dialog, HWND parent, CWnd* wnd);
// The same for a window without a template (a property sheet): an empty dialog of the given client
// size in pixels, in the system's dialog font.
HWND CreateEmptyDialogWindow(LPCTSTR caption, DWORD style, SIZE clientSize, HWND parent, CWnd* wnd);
// The font of a template (fonts live for the whole run, as the dialogs that share them).
HFONT DialogFont(LPCTSTR face, WORD pointSize);
// A template's size in pixels (its client area), for its font.
SIZE DialogPixelSize(const DialogTemplate& dialog);
