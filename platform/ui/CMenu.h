#pragma once
// A menu: items with command ids, texts, states and popups. A popup menu is tracked with
// TrackPopupMenu; before each popup opens its owner gets WM_INITMENUPOPUP, whose default handling
// asks the command states (CCmdUI) through the owner's command routing.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/ui/WinUser.h"

#include <memory>
#include <vector>

class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)

public:
    CMenu() = default;
    // Destroys the menu when this object holds one.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The object of a menu handle: the one attached to it, or one that lives as long as the menu.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Builds the menu from the registered menu resource (res/MenuResource.h); FALSE when there is none.
    BOOL LoadMenu(UINT nIDResource);
    // Destroys the menu and its popups.
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    // nIDNewItem is the popup's HMENU for MF_POPUP; the popup then belongs to this menu.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // RemoveMenu keeps a removed popup alive; DeleteMenu destroys it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    int GetMenuItemCount() const;
    // The command id at a position: 0 for a separator, -1 for a popup.
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP of the item; 0xFFFFFFFF when absent.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // Both answer the previous state, or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    // Shows the popup at the screen point. The chosen command is posted to pWnd as WM_COMMAND, or
    // with TPM_RETURNCMD returned (0 when none was chosen).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};

struct HMENU__ {
    struct Item {
        UINT flags = 0; // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED
        UINT id = 0;
        CString text;
        HMENU popup = nullptr;
    };
    std::vector<Item> items;
    CMenu* menu = nullptr; // the attached object
    std::unique_ptr<CMenu> temporaryMenu;
};
