#pragma once
// The state of one command's user-interface item (a menu item, a tool-bar button, a pane), as the
// command's ON_UPDATE_COMMAND_UI handler sets it. The command states are asked before a popup menu
// opens (WM_INITMENUPOPUP) and when the program is idle (WM_IDLEUPDATECMDUI).
#include "platform/ui/WinUser.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0; // the item's position in m_pMenu
    CMenu* m_pMenu = nullptr; // the menu of the item, or null
    CMenu* m_pSubMenu = nullptr; // the popup the item opens, or null
    CWnd* m_pOther = nullptr; // the window of the item (a button, a bar), or null
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (shown checked in a menu).
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks target for the state. With bDisableIfNoHandler, an item whose command nobody handles is
    // disabled. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};
