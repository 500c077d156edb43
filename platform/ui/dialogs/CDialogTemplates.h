#pragma once
// Dialog templates as data: the program describes each dialog (caption, style, size in dialog units,
// font) and its controls (id, window class, text, style, rectangle in dialog units) and registers it
// under its resource id at start-up; CDialog and CPropertyPage build their windows from it.
//
// The items and texts of a template are not copied: they must live as long as the program (static
// data). Item styles are the final ones, as a compiled template holds them: WS_CHILD is implied, and
// a control is shown only with WS_VISIBLE.
#include "platform/ui/WinUser.h"

#include <cstddef>

struct DialogItemTemplate {
    UINT id;
    LPCSTR className; // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "msctls_updown32" ...
    LPCSTR text;
    DWORD style;
    short x, y, cx, cy; // dialog units
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id;
    LPCSTR caption;
    DWORD style; // WS_POPUP | WS_CAPTION | DS_MODALFRAME ..., WS_CHILD for property pages
    short x, y, cx, cy; // dialog units; x and y from the owner's client area unless DS_CENTER
    LPCSTR fontFace; // null: "MS Shell Dlg"
    WORD pointSize; // 0: 8 points
    const DialogItemTemplate* items;
    size_t itemCount;
    DWORD exStyle = 0;
};

class CDialogTemplates {
public:
    // Registers a template under its id. FALSE when another template has that id already (it stays).
    static BOOL Register(const DialogTemplate& dialog);
    template<size_t N>
    static BOOL Register(UINT id, LPCSTR caption, DWORD style, short x, short y, short cx, short cy, LPCSTR fontFace,
        WORD pointSize, const DialogItemTemplate (&items)[N])
    {
        return Register(DialogTemplate { id, caption, style, x, y, cx, cy, fontFace, pointSize, items, N });
    }
    // The template of the id, or null.
    static const DialogTemplate* Find(UINT id);
    // By a resource name made with MAKEINTRESOURCE; null for other names.
    static const DialogTemplate* Find(LPCTSTR name);
};
