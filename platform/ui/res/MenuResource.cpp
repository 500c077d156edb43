/*
 * Keeps menus as flat item tables and builds a new live menu from one at each load.
 * AfxRegisterMenu first checks the nesting with LevelEnd, so BuildLevel can walk a stored table by
 * its MF_END marks. Both recurse in the same way, one level of calls for each level of popups.
 */
#include "platform/ui/res/MenuResource.h"
#include "platform/base/CString.h"
#include "platform/ui/CMenu.h"

#include <map>
#include <vector>

namespace {

struct StoredItem {
    UINT flags;
    UINT id;
    CString text;
};

std::map<UINT, std::vector<StoredItem>>& Menus()
{
    static std::map<UINT, std::vector<StoredItem>> menus;
    return menus;
}

constexpr size_t kOpenLevel = size_t(-1);

// The index just past the level that starts at first (a popup's items count as part of it), or
// kOpenLevel when the level has no item with MF_END.
size_t LevelEnd(const MENUITEMRESOURCE* items, size_t first, size_t count)
{
    for (size_t i = first; i < count;) {
        const MENUITEMRESOURCE& item = items[i++];
        if (item.flags & MF_POPUP) {
            i = LevelEnd(items, i, count);
            if (i == kOpenLevel)
                return kOpenLevel;
        }
        // A popup's own MF_END is looked at after its items, as it closes the level the popup
        // stands in. For File (popup), Open, Exit with MF_END, Help with MF_END, the inner level
        // ends at 3 and the outer at 4.
        if (item.flags & MF_END)
            return i;
    }
    return kOpenLevel;
}

// Appends the level at pos to menu; pos ends past the level.
void BuildLevel(CMenu& menu, const std::vector<StoredItem>& items, size_t& pos)
{
    while (pos < items.size()) {
        const StoredItem& item = items[pos++];
        // MF_END marks the structure of the table and is not a property of the menu item.
        UINT flags = item.flags & ~UINT(MF_END);
        if (flags & MF_POPUP) {
            CMenu popup;
            popup.CreatePopupMenu();
            BuildLevel(popup, items, pos);
            // Detach parts the handle from the local object, so the popup lives on in its parent
            // menu.
            menu.AppendMenu(flags, UINT_PTR(popup.Detach()), item.text);
        } else {
            menu.AppendMenu(flags, item.id, item.text);
        }
        if (item.flags & MF_END)
            return;
    }
}

} // namespace

BOOL AfxRegisterMenu(UINT nID, const MENUITEMRESOURCE* items, size_t count)
{
    // This refuses an open level, items after the last level and an empty table, for which
    // LevelEnd answers kOpenLevel.
    if (!items || LevelEnd(items, 0, count) != count)
        return FALSE;
    std::vector<StoredItem> stored;
    for (size_t i = 0; i < count; ++i)
        stored.push_back(StoredItem { items[i].flags, items[i].id, CString(items[i].text) });
    Menus().emplace(nID, std::move(stored));
    return TRUE;
}

HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName)
{
    if (!IS_INTRESOURCE(lpMenuName))
        return nullptr;
    auto it = Menus().find(UINT(UINT_PTR(lpMenuName)));
    if (it == Menus().end())
        return nullptr;
    CMenu menu;
    menu.CreateMenu();
    size_t pos = 0;
    BuildLevel(menu, it->second, pos);
    return menu.Detach();
}

BOOL DestroyMenu(HMENU hMenu)
{
    CMenu* menu = CMenu::FromHandle(hMenu);
    return menu && menu->DestroyMenu();
}
