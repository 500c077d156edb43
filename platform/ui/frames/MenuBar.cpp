/*
 * Shows a menu handle as the menu bar of a frame's QMainWindow and sends the user's choices back
 * as messages. SetMenu stores the handle in a property of the QMainWindow, where GetMenu and
 * DrawMenuBar find it again. ShowBar builds the top level at once, while popups stay empty until
 * they open: FillPopup's handler then lets the owner update the menu, and ShowItems copies the
 * result. Handles are looked up again before use, because a QMenu can outlive the menu or window
 * it stands for.
 */
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/frames/FrameWindowClasses.h"
#include "platform/ui/user/WindowHandle.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

const char* const kMenuProperty = "kelMenu";

HMENU MenuOf(QMainWindow* frame) { return static_cast<HMENU>(frame->property(kMenuProperty).value<void*>()); }

void FillPopup(QMenu* qmenu, HWND owner, HMENU popup, int index);

// The popup's items as they are now; sub-popups fill themselves when they open.
void ShowItems(QMenu* qmenu, HWND owner, HMENU popup)
{
    // Clearing comes before the lookup, so a menu that has been destroyed leaves an empty popup
    // and no stale items.
    qmenu->clear();
    CMenu* menu = CMenu::FromHandle(popup);
    if (!menu)
        return;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        UINT state = menu->GetMenuState(UINT(i), MF_BYPOSITION);
        // A submenu's state holds its item count in the high byte, where the separator bit lies: a
        // submenu of eight items or more would pass for a separator if that were asked first.
        if (CMenu* sub = menu->GetSubMenu(i)) {
            QMenu* child = qmenu->addMenu(QString::fromUtf8(text.GetString()));
            FillPopup(child, owner, sub->GetSafeHmenu(), i);
        } else if (state & MF_SEPARATOR) {
            qmenu->addSeparator();
        } else {
            UINT id = menu->GetMenuItemID(i);
            QAction* action = qmenu->addAction(QString::fromUtf8(text.GetString()));
            action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            action->setCheckable(state & MF_CHECKED);
            action->setChecked(state & MF_CHECKED);
            // The command is posted, so it runs after the action's signal has returned; a handler
            // that rebuilds the menu then does not delete the action while it is still emitting.
            QObject::connect(
                action, &QAction::triggered, [owner, id] { PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
            QObject::connect(
                action, &QAction::hovered, [owner, id] { SendMessage(owner, WM_SETMESSAGESTRING, id, 0); });
        }
    }
}

void FillPopup(QMenu* qmenu, HWND owner, HMENU popup, int index)
{
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, owner, popup, index] {
        if (!IsLiveWindow(owner) || !CMenu::FromHandle(popup))
            return;
        // The low word of lParam is the popup's position in its parent menu; FALSE in the high
        // word says it is not the window menu.
        SendMessage(owner, WM_INITMENUPOPUP, WPARAM(popup), MAKELPARAM(index, FALSE));
        // The owner's handler may have destroyed the window, so it is checked a second time.
        if (IsLiveWindow(owner))
            ShowItems(qmenu, owner, popup);
    });
    QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [owner] {
        if (IsLiveWindow(owner))
            SendMessage(owner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    });
}

void ShowBar(QMainWindow* frame, HWND owner, HMENU hMenu)
{
    QMenuBar* bar = frame->menuBar();
    bar->clear();
    CMenu* menu = CMenu::FromHandle(hMenu);
    if (!menu)
        return;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (CMenu* sub = menu->GetSubMenu(i)) {
            QMenu* popup = bar->addMenu(QString::fromUtf8(text.GetString()));
            FillPopup(popup, owner, sub->GetSafeHmenu(), i);
        } else if (!(menu->GetMenuState(UINT(i), MF_BYPOSITION) & MF_SEPARATOR)) {
            // A top-level item without a submenu acts as a command straight from the bar;
            // separators are left out.
            UINT id = menu->GetMenuItemID(i);
            QObject::connect(bar->addAction(QString::fromUtf8(text.GetString())), &QAction::triggered,
                [owner, id] { PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
        }
    }
}

} // namespace

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    QMainWindow* frame = FrameMainWindow(hWnd);
    if (!frame)
        return FALSE;
    frame->setProperty(kMenuProperty, QVariant::fromValue(static_cast<void*>(hMenu)));
    ShowBar(frame, hWnd, hMenu);
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    QMainWindow* frame = FrameMainWindow(hWnd);
    // The property holds only the handle, so a menu destroyed since SetMenu is answered as null;
    // DrawMenuBar then empties the bar.
    return frame && CMenu::FromHandle(MenuOf(frame)) ? MenuOf(frame) : nullptr;
}

BOOL DrawMenuBar(HWND hWnd)
{
    QMainWindow* frame = FrameMainWindow(hWnd);
    if (!frame)
        return FALSE;
    ShowBar(frame, hWnd, GetMenu(hWnd));
    return TRUE;
}
