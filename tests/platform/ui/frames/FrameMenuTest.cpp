// A frame's menu bar and accelerators: before a popup opens its items are enabled, disabled and
// checked by the commands' CCmdUI handlers (an item nobody handles is disabled), the recent files are
// listed in the File menu, submenus show whole, the Window menu reaches every window, a chosen item
// runs its command, and a key of the accelerator table runs its command unless the command is disabled.
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/CWindowListDialog.h"
#include "platform/ui/frames/MenuBar.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/platform/ui/app/AppTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// The popup of the menu bar with that title, refreshed as when it opens.
QMenu* OpenPopup(CFrameWnd* frame, const QString& title)
{
    for (QAction* action : frame->GetMainWindowWidget()->menuBar()->actions()) {
        if (action->text() == title && action->menu()) {
            emit action->menu()->aboutToShow();
            return action->menu();
        }
    }
    return nullptr;
}

QAction* Item(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST(FrameMenu, ItemsAreEnabledAndCheckedByTheirHandlersBeforeThePopupOpens)
{
    MdiFixture fixture("KelFrameMenuStates");
    QMenu* test = OpenPopup(fixture.frame, "&Test");
    ASSERT_NE(test, nullptr);
    struct Case {
        const char* text;
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        { "&Enabled", true, false },
        { "&Disabled", false, false },
        { "&Checked", true, true },
        { "&Unhandled", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QAction* item = Item(test, c.text);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->isChecked(), c.checked);
    }
    Item(test, "&Enabled")->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fixture.app.m_commands, std::vector<UINT> { kCmdEnabled });
}

// A submenu shows in the bar with all its items, whatever their number: the count that a submenu's
// state carries in its high byte never passes for the separator bit (eight items and more set it).
TEST(FrameMenu, SubmenusShowWithAllTheirItems)
{
    MdiFixture fixture("KelFrameMenuSubmenus");
    for (int count : { 1, 7, 8, 14, 255 }) {
        SCOPED_TRACE(count);
        CMenu bar;
        ASSERT_TRUE(bar.CreateMenu());
        CMenu view;
        ASSERT_TRUE(view.CreatePopupMenu());
        CMenu bars;
        ASSERT_TRUE(bars.CreatePopupMenu());
        for (int i = 0; i < count; ++i) {
            CString text;
            text.Format("Bar %d", i);
            bars.AppendMenu(MF_STRING, kCmdEnabled, text);
        }
        view.AppendMenu(MF_POPUP, UINT_PTR(bars.Detach()), "&Bars");
        view.AppendMenu(MF_SEPARATOR);
        view.AppendMenu(MF_STRING, kCmdEnabled, "&Grid");
        bar.AppendMenu(MF_POPUP, UINT_PTR(view.Detach()), "&View");
        ASSERT_TRUE(::SetMenu(fixture.frame->m_hWnd, bar.m_hMenu));

        QMenu* shown = OpenPopup(fixture.frame, "&View");
        ASSERT_NE(shown, nullptr);
        QStringList texts;
        for (QAction* action : shown->actions())
            texts << (action->isSeparator() ? "-" : action->text());
        EXPECT_EQ(texts, (QStringList { "&Bars", "-", "&Grid" }));
        QAction* submenu = Item(shown, "&Bars");
        ASSERT_TRUE(submenu && submenu->menu());
        emit submenu->menu()->aboutToShow();
        EXPECT_EQ(submenu->menu()->actions().size(), count);
        ::SetMenu(fixture.frame->m_hWnd, nullptr);
    }
}

TEST(FrameMenu, TheFileMenuListsTheRecentFiles)
{
    TempFolder config; // no recent file stored yet, whatever ran before in this process
    ScopedEnv guard("XDG_CONFIG_HOME", config.Path().c_str());
    MdiFixture fixture("KelFrameMenuRecent");
    fixture.app.LoadStdProfileSettings(4);
    QMenu* file = OpenPopup(fixture.frame, "&File");
    ASSERT_NE(file, nullptr);
    QAction* placeholder = Item(file, "Recent File");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled()) << "no recent file yet";

    fixture.app.AddToRecentFileList("/charts/a.tst");
    fixture.app.AddToRecentFileList("/charts/b.tst");
    file = OpenPopup(fixture.frame, "&File");
    QStringList texts;
    for (QAction* action : file->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList { "&New\tCtrl+N", "&Open...", "", "&1 /charts/b.tst", "&2 /charts/a.tst", "E&xit" }));
    EXPECT_TRUE(Item(file, "&1 /charts/b.tst")->isEnabled());
}

// The Window menu names nine windows; past nine it ends with "More Windows...", whose list holds every
// window, the active one selected, and brings the chosen one to the front.
TEST(FrameMenu, MoreWindowsReachesEveryWindowPastNine)
{
    MdiFixture fixture("KelFrameMenuMoreWindows");
    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CMDIChildWnd* first = fixture.frame->MDIGetActive();
    ASSERT_NE(first, nullptr);
    for (int i = 1; i < 11; ++i)
        fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    QMenu* window = OpenPopup(fixture.frame, "&Window");
    ASSERT_NE(window, nullptr);
    QStringList listed;
    for (QAction* action : window->actions())
        if (action->text().startsWith("&") && action->text() != "&Cascade")
            listed << action->text().left(2);
    EXPECT_EQ(listed, (QStringList { "&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "&M" }));
    QAction* more = Item(window, "&More Windows...");
    ASSERT_NE(more, nullptr);

    LRESULT count = 0;
    LRESULT selected = -1;
    ModalScript person([&](CWnd& dialog) {
        count = dialog.SendDlgItemMessage(CWindowListDialog::kList, LB_GETCOUNT);
        selected = dialog.SendDlgItemMessage(CWindowListDialog::kList, LB_GETCURSEL);
        dialog.SendDlgItemMessage(CWindowListDialog::kList, LB_SETCURSEL, 0);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    more->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(count, 11);
    EXPECT_EQ(selected, 10) << "the active window is selected at first";
    EXPECT_EQ(fixture.frame->MDIGetActive(), first);
}

TEST(FrameMenu, AcceleratorsRunTheirCommandsWhenEnabled)
{
    MdiFixture fixture("KelFrameMenuKeys");
    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CMDIChildWnd* child = fixture.frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    QWidget* view = WidgetOf(*child->GetActiveView());
    int childrenBefore = CTestDoc::s_alive;

    SendKey(view, QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    SendKey(view, QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier); // Ctrl+E alone is no accelerator
    SendKey(view, QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier); // disabled: nothing happens
    EXPECT_EQ(fixture.app.m_commands, std::vector<UINT> { kCmdEnabled });

    SendKey(view, QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(CTestDoc::s_alive, childrenBefore + 1) << "Ctrl+N made a new document";
}

} // namespace
