/*
 * Keeps menus as plain HMENU__ records and turns them into Qt menus only while a popup is tracked.
 * A set of live handles lets the code test a handle before following it, since menus can be
 * destroyed while CMenu objects or open popups still refer to them. One CMenu may be attached to a
 * record and then owns it; other callers get a temporary object kept inside the record. Edits
 * change the record's items, and TrackPopupMenu builds a QMenu tree from them, lets the owner
 * update states as each popup opens, and delivers the chosen id.
 */
#include "platform/ui/CMenu.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/res/MenuResource.h"
#include "platform/ui/user/WindowHandle.h"

#include <QMenu>
#include <algorithm>
#include <set>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// A static inside a function is built on first use, so menus created during static initialization
// find it ready.
std::set<HMENU>& LiveMenus()
{
    static std::set<HMENU> menus;
    return menus;
}

// Looks up the pointer's value without reading through it, so the test also works on a handle that
// was already deleted.
bool IsMenu(HMENU h) { return h && LiveMenus().count(h) > 0; }

void Destroy(HMENU h)
{
    if (!IsMenu(h))
        return;
    // Leaving the set before the popups are visited ends the recursion even if a popup leads back
    // to this menu.
    LiveMenus().erase(h);
    for (HMENU__::Item& item : h->items)
        Destroy(item.popup);
    // The attached object outlives the record, so its handle is cleared rather than left pointing
    // at deleted memory.
    if (h->menu)
        h->menu->m_hMenu = nullptr;
    if (h->temporaryMenu)
        h->temporaryMenu->m_hMenu = nullptr;
    delete h;
}

// The item an id or a position names; by command the popups are searched too.
HMENU__::Item* Find(HMENU h, UINT position, UINT flags)
{
    if (!IsMenu(h))
        return nullptr;
    // MF_BYCOMMAND is 0, so a command search is simply the absence of MF_BYPOSITION. Positions
    // count this menu's own items and never reach into popups.
    if (flags & MF_BYPOSITION)
        return position < h->items.size() ? &h->items[position] : nullptr;
    // Searches depth first, and the first match wins. An item with a popup is not matched by id,
    // only searched inside. The returned pointer is into the items vector, so it is good only
    // until items are added or removed.
    for (HMENU__::Item& item : h->items) {
        if (item.popup) {
            if (HMENU__::Item* inner = Find(item.popup, position, flags))
                return inner;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == position) {
            return &item;
        }
    }
    return nullptr;
}

HMENU__::Item MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR text)
{
    HMENU__::Item item;
    // Keeps just the flags that describe the item; MF_BYPOSITION only told the caller where to
    // look and is dropped.
    item.flags = nFlags & (MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (nFlags & MF_POPUP)
        item.popup = reinterpret_cast<HMENU>(nIDNewItem);
    else
        item.id = UINT(nIDNewItem);
    item.text = text ? text : "";
    return item;
}

void ApplyState(QAction* action, const HMENU__::Item& item)
{
    action->setText(QString::fromUtf8(item.text.GetString()));
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    // Checkable is set along with checked because Qt shows a check mark only on checkable actions.
    action->setCheckable(item.flags & MF_CHECKED);
    action->setChecked(item.flags & MF_CHECKED);
}

void Fill(QMenu* qmenu, HMENU h, HWND owner, int index);

// Before a popup opens its owner may change the items (WM_INITMENUPOPUP); the popup shows them then.
void Refresh(QMenu* qmenu, HMENU h)
{
    const QList<QAction*> actions = qmenu->actions();
    // Pairs actions and items by index. Both bounds are needed because the owner may change the
    // number of items while handling WM_INITMENUPOPUP: with 5 actions and 3 items, only the first
    // 3 are refreshed.
    for (int i = 0; i < actions.size() && i < int(h->items.size()); ++i)
        if (!(h->items[size_t(i)].flags & MF_SEPARATOR))
            ApplyState(actions[i], h->items[size_t(i)]);
}

void Fill(QMenu* qmenu, HMENU h, HWND owner, int index)
{
    // Adds exactly one action per item, separators included, which is what lets Refresh match them
    // by index.
    for (size_t i = 0; i < h->items.size(); ++i) {
        const HMENU__::Item& item = h->items[i];
        if (item.flags & MF_SEPARATOR) {
            qmenu->addSeparator();
        } else if (item.popup && IsMenu(item.popup)) {
            QMenu* sub = qmenu->addMenu(QString::fromUtf8(item.text.GetString()));
            Fill(sub, item.popup, owner, int(i));
        } else {
            QAction* action = qmenu->addAction(QString::fromUtf8(item.text.GetString()));
            // TrackPopupMenu reads the command id back from this data.
            action->setData(item.id);
            // A frame that owns the popup shows the pointed item's prompt, as for its own menu bar.
            const UINT id = item.id;
            QObject::connect(action, &QAction::hovered, [owner, id] {
                if (IsLiveWindow(owner))
                    SendMessage(owner, WM_SETMESSAGESTRING, id, 0);
            });
        }
    }
    // The signal handler captures the handle, not the items, and tests it each time the popup
    // opens.
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, h, owner, index] {
        if (!IsMenu(h))
            return;
        // The low word is the popup's position in its parent and the high word says it is not the
        // window menu. The owner's handler runs inside this call and may destroy the menu, hence
        // the second IsMenu test before Refresh.
        SendMessage(owner, WM_INITMENUPOPUP, WPARAM(h), MAKELPARAM(index, FALSE));
        if (IsMenu(h))
            Refresh(qmenu, h);
    });
    QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [owner] {
        if (IsLiveWindow(owner))
            SendMessage(owner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    });
    // Sets the enabled and checked states, since the loop above gave the actions only their texts
    // and ids.
    Refresh(qmenu, h);
}

} // namespace

// Only the attached object destroys the menu; a temporary one from FromHandle is not the record's
// menu, so its end leaves the menu alone.
CMenu::~CMenu()
{
    if (IsMenu(m_hMenu) && m_hMenu->menu == this)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!IsMenu(hMenu))
        return nullptr;
    if (hMenu->menu)
        return hMenu->menu;
    // Made once and stored in the record, so repeated calls return the same object. The record's
    // menu field stays null, which leaves the handle free for a later Attach.
    if (!hMenu->temporaryMenu) {
        hMenu->temporaryMenu = std::make_unique<CMenu>();
        hMenu->temporaryMenu->m_hMenu = hMenu;
    }
    return hMenu->temporaryMenu.get();
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    m_hMenu = new HMENU__;
    m_hMenu->menu = this;
    LiveMenus().insert(m_hMenu);
    return TRUE;
}

// The record is the same for both kinds; a menu becomes a popup by being put in an item or
// tracked.
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    if (m_hMenu)
        return FALSE;
    HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource));
    return menu && Attach(menu);
}

BOOL CMenu::DestroyMenu()
{
    if (!IsMenu(m_hMenu))
        return FALSE;
    // Both links are cut before Destroy. When called on a temporary object, Destroy deletes this
    // object along with the record, so no member may be touched afterwards.
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    if (h->menu == this)
        h->menu = nullptr;
    Destroy(h);
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // A record has at most one attached object; with two, both destructors would claim the menu.
    if (m_hMenu || !IsMenu(hMenu) || hMenu->menu)
        return FALSE;
    m_hMenu = hMenu;
    hMenu->menu = this;
    return TRUE;
}

// The menu stays alive, and destroying it becomes the caller's task, because this object's
// destructor no longer has a handle.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (IsMenu(h) && h->menu == this)
        h->menu = nullptr;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!IsMenu(m_hMenu))
        return FALSE;
    m_hMenu->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    if (!IsMenu(m_hMenu))
        return FALSE;
    auto& items = m_hMenu->items;
    size_t at = items.size();
    if (nFlags & MF_BYPOSITION) {
        // A position past the end appends: 9 in a menu of 3 items becomes 3, and so does UINT(-1).
        at = std::min<size_t>(nPosition, items.size());
    } else {
        auto it = std::find_if(items.begin(), items.end(), [&](const HMENU__::Item& i) { return !i.popup && i.id == nPosition; });
        if (it == items.end())
            return FALSE;
        at = size_t(it - items.begin());
    }
    items.insert(items.begin() + long(at), MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // nFlags both selects the item and supplies its new state, so a state not passed again is
    // lost: a checked item modified without MF_CHECKED ends up unchecked.
    HMENU__::Item* item = Find(m_hMenu, nPosition, nFlags);
    if (!item)
        return FALSE;
    *item = MakeItem(nFlags, nIDNewItem, lpszNewItem);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    if (!IsMenu(m_hMenu))
        return FALSE;
    auto& items = m_hMenu->items;
    for (size_t i = 0; i < items.size(); ++i) {
        bool match = (nFlags & MF_BYPOSITION) ? i == nPosition : (!items[i].popup && items[i].id == nPosition);
        if (match) {
            items.erase(items.begin() + long(i));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    HMENU__::Item* item = Find(m_hMenu, nPosition, nFlags);
    // The popup's handle is copied before RemoveMenu erases the item it is read from. Destroy
    // ignores null, so plain items need no special case.
    HMENU popup = item ? item->popup : nullptr;
    if (!RemoveMenu(nPosition, nFlags))
        return FALSE;
    Destroy(popup);
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return IsMenu(m_hMenu) ? int(m_hMenu->items.size()) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const
{
    // A position out of range answers the same value as a popup.
    if (!IsMenu(m_hMenu) || nPos < 0 || size_t(nPos) >= m_hMenu->items.size())
        return UINT(-1);
    const HMENU__::Item& item = m_hMenu->items[size_t(nPos)];
    if (item.popup)
        return UINT(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (!IsMenu(m_hMenu) || nPos < 0 || size_t(nPos) >= m_hMenu->items.size())
        return nullptr;
    // A plain item has a null popup, for which FromHandle answers null.
    return FromHandle(m_hMenu->items[size_t(nPos)].popup);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const HMENU__::Item* item = Find(m_hMenu, nID, nFlags);
    if (!item)
        return UINT(-1);
    // For a popup the item count goes above the low byte: 3 items with only MF_POPUP (0x10) set
    // give 0x310.
    if (item->popup && IsMenu(item->popup))
        return (UINT(item->popup->items.size()) << 8) | (item->flags & 0xFF);
    return item->flags;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const HMENU__::Item* item = Find(m_hMenu, nIDItem, nFlags);
    // A missing item empties rString and gives length 0, the same answer as an item without text.
    rString = item ? item->text : CString();
    return rString.GetLength();
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // nEnable carries both the way to look the item up and the new state. MF_ENABLED is 0, so
    // passing it clears both bits, and a previous state of 0 means the item was enabled.
    HMENU__::Item* item = Find(m_hMenu, nIDEnableItem, nEnable);
    if (!item)
        return UINT(-1);
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    HMENU__::Item* item = Find(m_hMenu, nIDCheckItem, nCheck);
    if (!item)
        return UINT(-1);
    UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (nCheck & MF_CHECKED);
    return previous;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!IsMenu(m_hMenu) || !pWnd)
        return FALSE;
    // The handle is copied because exec runs an event loop, during which the CWnd object may go
    // away.
    HWND owner = pWnd->m_hWnd;
    QMenu popup;
    Fill(&popup, m_hMenu, owner, 0);
    QAction* chosen = popup.exec(QPoint(x, y));
    // 0 stands for no choice, so an item with id 0 cannot be told apart from a dismissed popup.
    UINT id = chosen ? chosen->data().toUInt() : 0;
    if (nFlags & TPM_RETURNCMD)
        return BOOL(id);
    // Posted rather than sent, so the command runs after this function has returned and the QMenu
    // is gone.
    if (id)
        ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}
