#pragma once
// Menu resources: the program registers each menu of its resource script once at start-up as a flat
// table, and LoadMenu builds a live menu from it. A level of the table runs until its item that
// carries MF_END; the items of an MF_POPUP item follow it directly, as in a compiled menu resource.
// Separators are MF_SEPARATOR items without text.
#include "platform/ui/WinUser.h"

#include <cstddef>

#ifndef MF_END
#define MF_END 0x00000080L
#endif

struct MENUITEMRESOURCE {
    UINT flags; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_END
    UINT id; // the command id (0 for popups and separators)
    LPCSTR text;
};

// Registers the menu under the id. The items are copied. FALSE when the table is malformed (a level
// without its MF_END, or items after the outermost MF_END); such a table is not registered. An id
// registered before keeps its first table.
BOOL AfxRegisterMenu(UINT nID, const MENUITEMRESOURCE* items, size_t count);
template <size_t N> BOOL AfxRegisterMenu(UINT nID, const MENUITEMRESOURCE (&items)[N])
{
    return AfxRegisterMenu(nID, items, N);
}

// A new menu (the caller destroys it) built from the resource of that id (MAKEINTRESOURCE), or null
// when none is registered. The instance is ignored: the program has one set of resources.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
BOOL DestroyMenu(HMENU hMenu);
