// A frame's menu bar and accelerators: before a popup opens its items are enabled, disabled and
// checked by the commands' CCmdUI handlers (an item nobody handles is disabled), the recent files are
// listed in the File menu, a chosen item runs its command, and a key of the accelerator table runs
// its command unless the command is disabled.
#include "platform/ui/AfxRes.h"
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/platform/ui/app/AppTestSupport.h"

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

TEST(FrameMenu, TheFileMenuListsTheRecentFiles)
{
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
