// The program's chart window with a chart open and a box selected, as a new user meets it: every key
// of the accelerator table reaches its command through real Qt key events, and the menus and the
// context menu show the commands enabled by their rules.
#include "charts/boxes/CIndiBox.h"
#include "diagram/view/events/CEventListenerBase.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records the commands that reach the chart's controller, handling none of them.
class CCommandSpy : public CEventListenerBase<ICommandListener> {
public:
    // The spy is a member of the fixture, so its lifetime does not depend on references: AddRef
    // and Release keep no count and Release deletes nothing.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // The cast to ICommandListener* comes before the pointer turns into void*, so a caller gets
    // the address of the interface part whichever of the two ids it asks for. An unknown id yields
    // null and FALSE.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override
    {
        *ppvObj = guid == IID_ICommandListener || guid == IID_IEventListener ? static_cast<ICommandListener*>(this)
                                                                             : nullptr;
        return *ppvObj != nullptr;
    }
    BOOL OnCmdUpdate(CCmdUI*) override { return FALSE; }
    // Returning FALSE leaves the command unhandled, so its real effect still takes place and the
    // tests can check it after the spy has noted the id.
    BOOL OnCommand(UINT nID, int) override
    {
        m_ids.push_back(nID);
        return FALSE;
    }
    // Ids in order of arrival, repeats kept, so a command delivered twice shows up as two entries.
    std::vector<UINT> m_ids;
};

// Starts each test with a new chart holding two person boxes, the first of them selected, and the
// spy listening on the controller. Press drives the chart through key events, while PopupOf and
// MenuState find a command's popup and read the state it would show.
class ChartWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_fixture.frame, nullptr);
        m_pView = m_fixture.NewChart();
        ASSERT_NE(m_pView, nullptr);
        m_pController = KelFixture::Controller(m_pView);
        CODModel& model = KelFixture::Doc(m_pView)->GetModel();
        m_pFirst = AddPersonBox(model, CPoint(50, 50), 1, "First");
        m_pSecond = AddPersonBox(model, CPoint(50, 200), 2, "Second");
        m_pController->AddToSelection(m_pFirst);
        m_pController->AddListener(&m_spy);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp still leads here, possibly with m_pView null; m_pController
        // is set whenever m_pView is not null. The spy has to leave the controller now, because it
        // is destroyed before m_fixture.
        if (m_pView && ::IsWindow(m_pView->m_hWnd))
            m_pController->RemoveListener(&m_spy);
    }
    // The modifiers come as an int so that a table row can hold a combination such as ctrl | alt;
    // they become Qt flags again here. The keys go to m_pView's widget, even if another chart has
    // become active.
    void Press(int key, int modifiers)
    {
        QWidget* w = m_pView->m_hWnd->widget;
        SendKey(w, QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        SendKey(w, QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    }
    // The state the chart menu's item shows once its popup has been prepared by the frame.
    UINT MenuState(CMenu* pPopup, UINT nId)
    {
        // The message makes the frame bring the popup's items up to date for the current
        // selection; without it the state read next could be that of an earlier selection. The
        // mask drops other flags, so an enabled, unchecked item gives 0.
        m_fixture.frame->SendMessage(WM_INITMENUPOPUP, WPARAM(pPopup->GetSafeHmenu()), 0);
        return pPopup->GetMenuState(nId, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
    }
    // The popup of the chart menu that holds the command (searched through every level).
    CMenu* PopupOf(UINT nId)
    {
        // A std::function rather than auto, because the lambda has to call itself by name. The
        // search goes depth first and returns the menu that directly holds the command, not the
        // outermost one.
        std::function<CMenu*(CMenu*)> find = [&](CMenu* pMenu) -> CMenu* {
            for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
                if (pMenu->GetMenuItemID(i) == nId)
                    return pMenu;
                // pSub is first the submenu and then the result of searching it; a null result
                // fails the condition and the loop goes on with the next item.
                if (CMenu* pSub = pMenu->GetSubMenu(i); pSub && (pSub = find(pSub)))
                    return pSub;
            }
            return nullptr;
        };
        return find(CMenu::FromHandle(::GetMenu(m_fixture.frame->m_hWnd)));
    }

    // Declared first and so destroyed last: the pointers below refer to objects that live in its
    // chart.
    KelFixture m_fixture { "KelChartWindowCommands" };
    CKelView* m_pView = nullptr;
    CKelController* m_pController = nullptr;
    CIndiBox* m_pFirst = nullptr;
    CIndiBox* m_pSecond = nullptr;
    CCommandSpy m_spy;
};

TEST_F(ChartWindow, EveryAcceleratorReachesItsCommand)
{
    // A copy taken before any key is sent; the offsets given to firstAt count from here, not from
    // the previous row.
    const CRect start = m_pFirst->GetBounds();
    // Unattended, printing goes to a file without its dialog.
    TempFolder folder;
    const std::string printed = folder.File("printed.pdf");
    struct Row {
        const char* keys;
        int key;
        int modifiers;
        UINT nId;
        // What the command did, where it shows beyond reaching the chart; null: only that it reached
        // the chart's controller.
        std::function<void()> check;
        bool bReachesController = true; // false: the view or the document handles it first
    };
    // Class names of the modal dialogs shown so far, the newest last, filled by the ModalScript
    // below.
    std::vector<CString> dialogs;
    // kind is captured by value because the returned check runs after this call has ended; dialogs
    // is captured by reference because it fills up later. The ASSERT leaves just the check, not
    // the test, and keeps back() off an empty vector.
    auto dialogShown = [&](const char* kind) {
        return [&, kind] {
            ASSERT_FALSE(dialogs.empty());
            EXPECT_EQ(dialogs.back(), CString(kind));
        };
    };
    auto firstAt = [&](int dx, int dy) {
        return [&, dx, dy] { EXPECT_EQ(m_pFirst->GetBounds().TopLeft(), start.TopLeft() + CPoint(dx, dy)); };
    };
    const int ctrl = Qt::ControlModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
    // The rows share one chart and build on each other, so their order matters. The four nudges
    // take the first box to (0,1), (1,1), (1,0) and (0,0); Ctrl+Z takes back Left, giving (1,0),
    // Alt+Backspace takes back Up, giving (1,1), and Ctrl+Y repeats Up, giving (1,0). Ctrl+A
    // selects both boxes so that Delete empties the chart, and Ctrl+N comes last because it
    // activates another window.
    const Row rows[] = {
        { "Down", Qt::Key_Down, 0, ID_OD_NUDGE_DOWN, firstAt(0, 1) },
        { "Right", Qt::Key_Right, 0, ID_OD_NUDGE_RIGHT, firstAt(1, 1) },
        { "Up", Qt::Key_Up, 0, ID_OD_NUDGE_UP, firstAt(1, 0) },
        { "Left", Qt::Key_Left, 0, ID_OD_NUDGE_LEFT, firstAt(0, 0) },
        { "Ctrl+Z", Qt::Key_Z, ctrl, ID_EDIT_UNDO, firstAt(1, 0) },
        { "Alt+Backspace", Qt::Key_Backspace, alt, ID_EDIT_UNDO, firstAt(1, 1) },
        { "Ctrl+Y", Qt::Key_Y, ctrl, ID_EDIT_REDO, firstAt(1, 0) },
        { "Ctrl+O", Qt::Key_O, ctrl, ID_FILE_OPEN, dialogShown("CFileDialog") },
        { "Ctrl+Alt+O", Qt::Key_O, ctrl | alt, ID_FILE_RUN_COMMAND, dialogShown("CFileDialog") },
        { "Ctrl+S", Qt::Key_S, ctrl, ID_FILE_SAVE, dialogShown("CFileDialog"), false },
        { "Ctrl+P", Qt::Key_P, ctrl, ID_FILE_PRINT,
            [&] { EXPECT_EQ(TempFolder::Read(printed).compare(0, 4, "%PDF"), 0) << "the chart printed"; }, false },
        { "Ctrl+Alt+P", Qt::Key_P, ctrl | alt, ID_CHART_PROPERTIES, dialogShown("CDialog"), false },
        { "Ctrl+T", Qt::Key_T, ctrl, ID_VIEW_ALL_OFF, [&] { EXPECT_TRUE(m_fixture.frame->IsAllOff()); } },
        { "Ctrl+Shift+T", Qt::Key_T, ctrl | shift, ID_VIEW_ALL_ON, [&] { EXPECT_FALSE(m_fixture.frame->IsAllOff()); } },
        { "Ctrl+A", Qt::Key_A, ctrl, ID_SELECT_ALL, [&] { EXPECT_EQ(m_pController->GetSelection().GetCount(), 2); } },
        { "Ctrl+Alt+6", Qt::Key_6, ctrl | alt, ID_SELECT_REACHABLE, nullptr },
        { "Ctrl+M", Qt::Key_M, ctrl, ID_VIEW_PORTS, nullptr },
        { "Ctrl+R", Qt::Key_R, ctrl, ID_VIEW_RULERS, nullptr },
        { "Ctrl+Alt+Insert", Qt::Key_Insert, ctrl | alt, ID_SAVE_BOX_PICTURES, nullptr },
        { "Ctrl+Alt+PageDown", Qt::Key_PageDown, ctrl | alt, ID_SCALE_DOWN, nullptr },
        { "Ctrl+Alt+PageUp", Qt::Key_PageUp, ctrl | alt, ID_SCALE_UP, nullptr },
        { "Delete", Qt::Key_Delete, 0, ID_EDIT_CLEAR,
            [&] { EXPECT_EQ(KelFixture::Doc(m_pView)->GetModel().GetChildren()->GetCount(), 0) << "all deleted"; } },
        { "F11", Qt::Key_F11, 0, ID_VIEW_FULLSCREEN, nullptr },
        { "F11 again", Qt::Key_F11, 0, ID_VIEW_FULLSCREEN, nullptr },
        { "F1", Qt::Key_F1, 0, ID_HELP, nullptr },
        // The next command chosen would be explained, not run, until Escape.
        { "Shift+F1", Qt::Key_F1, shift, ID_CONTEXT_HELP, [&] { Press(Qt::Key_Escape, 0); } },
        { "F6", Qt::Key_F6, 0, ID_NEXT_PANE, nullptr },
        { "Shift+F6", Qt::Key_F6, shift, ID_PREV_PANE, nullptr },
        { "Ctrl+N", Qt::Key_N, ctrl, ID_FILE_NEW,
            [&] { EXPECT_NE(m_fixture.frame->MDIGetActive()->GetActiveView(), m_pView) << "a new chart window"; } },
    };
    CPrintInfo::SetPrintToFile(printed.c_str());
    ModalScript person([&](CWnd& dialog) { dialogs.push_back(dialog.GetRuntimeClass()->m_lpszClassName); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        // Clearing also drops whatever a previous row's check sent, such as the Escape after
        // Shift+F1, so the comparison sees this key alone.
        m_spy.m_ids.clear();
        Press(row.key, row.modifiers);
        // The whole vector is compared, so a press and release must bring exactly one command, and
        // the right one.
        if (row.bReachesController)
            EXPECT_EQ(m_spy.m_ids, std::vector<UINT> { row.nId });
        else
            EXPECT_TRUE(m_spy.m_ids.empty());
        // Rows without a check hold an empty std::function, which would throw if called.
        if (row.check)
            row.check();
    }
    // The setting is static and would outlast this test.
    CPrintInfo::SetPrintToFile(nullptr);
}

TEST_F(ChartWindow, TheMenusAndTheContextMenuShowWhatTheRulesAllow)
{
    struct Row {
        UINT nId;
        UINT nOneSelected; // MF_GRAYED and MF_CHECKED as shown
        UINT nTwoSelected;
    };
    // For example, aligning is grayed with one box and enabled with two, while ungrouping stays
    // grayed in both cases, as two plain person boxes are selected and no group.
    const Row rows[] = {
        { ID_OD_NUDGE_UP, 0, 0 },
        { ID_OD_ALIGN_TOP, MF_GRAYED, 0 },
        { ID_OD_SAME_SIZE, MF_GRAYED, 0 },
        { ID_OD_FRONT, 0, 0 },
        { ID_EDIT_CLEAR, 0, 0 },
        { ID_OD_GROUP, MF_GRAYED, 0 },
        { ID_OD_UNGROUP, MF_GRAYED, MF_GRAYED },
        { ID_OD_COMPONENTS, 0, 0 },
        { ID_OD_MEASUREMENTS, 0, 0 },
        { ID_FILE_PAGE_SETUP, 0, 0 },
        { ID_OD_ZOOM_NORMAL, MF_GRAYED, MF_GRAYED },
        { ID_OD_ZOOM_100, MF_CHECKED, MF_CHECKED },
        { ID_OD_ZOOM_CUSTOM, 0, 0 },
        { ID_OD_GRID_PROPERTIES, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nId);
        CMenu* pPopup = PopupOf(row.nId);
        ASSERT_NE(pPopup, nullptr);
        // The previous row left both boxes selected, so the one-box state has to be set up afresh.
        m_pController->ClearSelection();
        m_pController->AddToSelection(m_pFirst);
        EXPECT_EQ(MenuState(pPopup, row.nId), row.nOneSelected);
        // This adds to the selection rather than replacing it, and MenuState then prepares the
        // popup again for two boxes.
        m_pController->AddToSelection(m_pSecond);
        EXPECT_EQ(MenuState(pPopup, row.nId), row.nTwoSelected);
    }

    // The component popup of the context menu is prepared the same way.
    m_pController->ClearSelection();
    m_pController->AddToSelection(m_pFirst);
    CMenu* pContext = m_pController->GetContextMenu();
    ASSERT_NE(pContext, nullptr);
    CMenu* pOrder = nullptr;
    CMenu* pGrouping = nullptr;
    for (int i = 0; i < pContext->GetMenuItemCount(); ++i) {
        // The popups are told apart by their first item: the one starting with ID_OD_FRONT is the
        // order popup, and another one is taken as grouping. A further popup in this menu would
        // overwrite pGrouping, so the test relies on there being just these two.
        if (CMenu* pSub = pContext->GetSubMenu(i))
            (pSub->GetMenuItemID(0) == ID_OD_FRONT ? pOrder : pGrouping) = pSub;
    }
    ASSERT_NE(pOrder, nullptr);
    ASSERT_NE(pGrouping, nullptr);
    // The same states as in the table's one-box column, now read from popups of the context menu.
    EXPECT_EQ(MenuState(pOrder, ID_OD_FRONT), 0u);
    EXPECT_EQ(MenuState(pGrouping, ID_OD_GROUP), UINT(MF_GRAYED));
}

} // namespace
