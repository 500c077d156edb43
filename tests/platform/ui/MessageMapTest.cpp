// Message maps: numeric messages reach typed handlers, commands route through the maps with their
// enabling by CCmdUI, and a window's messages can be handled by an object that borrows its handle.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr UINT kCmdOpen = 100;
constexpr UINT kCmdDisabled = 101;
constexpr UINT kCmdChecked = 102;
// Both ends belong to the range, so 110 to 114 all reach OnZoom with their own id.
constexpr UINT kCmdFirstZoom = 110;
constexpr UINT kCmdLastZoom = 114;
// Stands in no map entry, which makes it the case of a command that has no handler at all.
constexpr UINT kCmdNobody = 120;

class CHandlerWnd : public CWnd {
public:
    std::vector<std::string> m_log;
    // A member, so that the handle OnCtlColor returns stays valid after the call.
    CBrush m_editBrush { RGB(255, 0, 0) };

    BOOL CreateTopLevel()
    {
        return CreateEx(0, "KelTestWindow", "test", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0);
    }
    void Log(const std::string& s) { m_log.push_back(s); }

protected:
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Log("down " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint)
    {
        Log("wheel " + std::to_string(nFlags) + " " + std::to_string(zDelta));
        return TRUE;
    }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        // The comparison logs 1 when the handle in wParam was turned back into this very object.
        Log("cursor " + std::to_string(pWnd == this) + " " + std::to_string(nHitTest) + " " + std::to_string(message));
        return TRUE;
    }
    void OnTimer(UINT_PTR nIDEvent) { Log("timer " + std::to_string(nIDEvent)); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Bit 0x100 of the flags marks an extended key. It is bit 24 of the message's lParam, so
        // 0x01000001 gives a repeat count of 1 and 256 here.
        Log("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " + std::to_string(nFlags & 0x100));
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags); // default processing: Shift+F10 and the menu key make the menu
    }
    void OnContextMenu(CWnd*, CPoint pos) { Log("menu " + std::to_string(pos.x) + "," + std::to_string(pos.y)); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor)
    {
        Log("ctlcolor " + std::to_string(nCtlColor));
        pDC->SetTextColor(RGB(0, 0, 255));
        return m_editBrush;
    }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam)
    {
        Log("private " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 42;
    }
    void OnOpen() { Log("open"); }
    // Logs although it should not run, so that a command getting past its update handler shows up
    // in a test.
    void OnDisabled() { Log("disabled ran"); }
    void OnZoom(UINT nID) { Log("zoom " + std::to_string(nID)); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Checked &Item");
    }
    void OnEditEnd(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The value put in pResult is what the sender of WM_NOTIFY gets back as its answer.
        Log("notify " + std::to_string(pNMHDR->code) + " " + std::to_string(pNMHDR->idFrom));
        *pResult = 7;
    }
    void OnEditChange() { Log("change"); }

    DECLARE_MESSAGE_MAP()
};

// Ties messages and ids to the handlers above; what finds no entry goes on to CWnd's map.
// ON_NOTIFY takes the notification code first and the control's id second. kCmdChecked needs its
// ON_COMMAND entry as well as the update entry, since a menu item without a command handler is
// disabled.
BEGIN_MESSAGE_MAP(CHandlerWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_USER + 5, OnPrivate)
    ON_COMMAND(kCmdOpen, OnOpen)
    ON_COMMAND(kCmdDisabled, OnDisabled)
    ON_UPDATE_COMMAND_UI(kCmdDisabled, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kCmdChecked, OnUpdateChecked)
    ON_COMMAND(kCmdChecked, OnOpen)
    ON_COMMAND_RANGE(kCmdFirstZoom, kCmdLastZoom, OnZoom)
    ON_NOTIFY(100, 1125, OnEditEnd)
    ON_EN_CHANGE(1125, OnEditChange)
END_MESSAGE_MAP()

// A derived class's entry comes before its base's.
class CDerivedWnd : public CHandlerWnd {
protected:
    // Does not call the base's handler, so a press logs a single entry.
    void OnLButtonDown(UINT, CPoint) { Log("derived down"); }
    DECLARE_MESSAGE_MAP()
};

// Naming CHandlerWnd as the base is what lets a message without an entry here, such as WM_TIMER,
// still find its handler there.
BEGIN_MESSAGE_MAP(CDerivedWnd, CHandlerWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class MessageMaps : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_wnd.CreateTopLevel()); }
    // Empties the log while returning it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(m_wnd.m_log, {}); }
    CHandlerWnd m_wnd;
};

TEST_F(MessageMaps, NumericMessagesReachTypedHandlers)
{
    HWND h = m_wnd.m_hWnd;
    // The expected logs are in decimal: MK_SHIFT is 4, WM_MOUSEMOVE 512, VK_NEXT 34 and VK_APPS
    // 93. The coordinate -3 and the wheel delta -40 travel in 16-bit words and must come out
    // negative, not as 65533 and 65496.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string expected;
        LRESULT result;
    } cases[] = {
        { "point sign-extended", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40), "down 1 -3,40", 0 },
        { "wheel delta signed", WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WORD(-40)), 0, "wheel 4 -40", TRUE },
        { "cursor", WM_SETCURSOR, WPARAM(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "cursor 1 1 512", TRUE },
        { "timer id", WM_TIMER, 77, 0, "timer 77", 0 },
        { "key", WM_KEYDOWN, VK_NEXT, LPARAM(0x01000001), "key 34 1 256", 0 },
        { "private message", WM_USER + 5, 3, 4, "private 3 4", 42 },
        { "menu key brings the menu", WM_KEYDOWN, VK_APPS, 1, "key 93 1 0", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_wnd.SendMessage(c.message, c.wParam, c.lParam), c.result);
        std::vector<std::string> log = Take();
        ASSERT_FALSE(log.empty());
        // Only the first entry is compared, because default processing may add more: the menu key
        // also logs the context menu it brings up.
        EXPECT_EQ(log.front(), c.expected);
    }
}

TEST_F(MessageMaps, UnhandledMessagesGetDefaultProcessing)
{
    // WM_RBUTTONUP has no handler: its default makes WM_CONTEXTMENU, which has one.
    m_wnd.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    // The click is in client coordinates, but WM_CONTEXTMENU carries screen coordinates, so the
    // expected point is converted.
    POINT screen { 5, 6 };
    ::ClientToScreen(m_wnd.m_hWnd, &screen);
    EXPECT_EQ(Take(), (std::vector<std::string> { "menu " + std::to_string(screen.x) + "," + std::to_string(screen.y) }));
    m_wnd.SendMessage(WM_KEYDOWN, VK_APPS, 1);
    // A menu asked for by key has no mouse position, which the message shows as -1,-1.
    EXPECT_EQ(Take(), (std::vector<std::string> { "key 93 1 0", "menu -1,-1" }));
}

TEST_F(MessageMaps, DerivedEntriesComeFirst)
{
    CDerivedWnd derived;
    ASSERT_TRUE(derived.CreateTopLevel());
    derived.SendMessage(WM_LBUTTONDOWN, 0, 0);
    derived.SendMessage(WM_TIMER, 5, 0);
    EXPECT_EQ(derived.m_log, (std::vector<std::string> { "derived down", "timer 5" }));
}

TEST_F(MessageMaps, ControlColourMessagesReachTheColourHandlerWithTheirType)
{
    // The handler sets a text colour on the device context it is given, so it needs a real one; a
    // single pixel is enough.
    CDC dc;
    QImage pixel(1, 1, QImage::Format_RGB32);
    dc.CreateForImage(&pixel);
    auto brush = reinterpret_cast<HBRUSH>(m_wnd.SendMessage(WM_CTLCOLOREDIT, WPARAM(&dc), 0));
    EXPECT_EQ(brush, HBRUSH(m_wnd.m_editBrush));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
    m_wnd.SendMessage(WM_CTLCOLORSTATIC, WPARAM(&dc), 0);
    // One handler serves the whole family of colour messages. The type it gets is the message's
    // distance from WM_CTLCOLORMSGBOX, which is 1 for an edit and 6 for a static control.
    EXPECT_EQ(Take(), (std::vector<std::string> { "ctlcolor 1", "ctlcolor 6" }));
}

TEST_F(MessageMaps, CommandsAndNotificationsRouteThroughTheMap)
{
    // The high word of wParam is 0 for a menu command and 1 for an accelerator. A disabled command
    // still counts as handled, though nothing runs, while one without a handler returns FALSE.
    struct Case {
        const char* name;
        WPARAM wParam;
        std::vector<std::string> expected;
        BOOL handled;
    } cases[] = {
        { "menu command", MAKEWPARAM(kCmdOpen, 0), { "open" }, TRUE },
        { "accelerator", MAKEWPARAM(kCmdOpen, 1), { "open" }, TRUE },
        { "range", MAKEWPARAM(kCmdFirstZoom + 2, 0), { "zoom 112" }, TRUE },
        { "disabled by its update handler: not run", MAKEWPARAM(kCmdDisabled, 0), {}, TRUE },
        { "nobody handles it", MAKEWPARAM(kCmdNobody, 0), {}, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, c.wParam, 0), c.handled);
        EXPECT_EQ(Take(), c.expected);
    }

    // A real child window, because the non-null handle in lParam marks a WM_COMMAND as coming from
    // a control. Its high word is then a notification code.
    CRecordingWnd edit;
    ASSERT_TRUE(edit.Create("KelTestChild", nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_wnd, 1125));
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(1125, EN_CHANGE), LPARAM(edit.m_hWnd));
    NMHDR header { edit.m_hWnd, 1125, 100 };
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, 1125, LPARAM(&header)), 7);
    EXPECT_EQ(Take(), (std::vector<std::string> { "change", "notify 100 1125" }));
}

TEST_F(MessageMaps, CommandStatesFillAPopupBeforeItOpens)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, kCmdOpen, "&Open");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, kCmdDisabled, "&Disabled");
    popup.AppendMenu(MF_STRING, kCmdChecked, "&Checked");
    popup.AppendMenu(MF_STRING, kCmdNobody, "&Nobody");

    // Sent as the system does just before a popup opens. The FALSE in the high word of lParam says
    // that it is not the window's system menu.
    m_wnd.SendMessage(WM_INITMENUPOPUP, WPARAM(popup.m_hMenu), MAKELPARAM(0, FALSE));
    EXPECT_EQ(popup.GetMenuState(kCmdOpen, MF_BYCOMMAND), UINT(MF_ENABLED));
    EXPECT_EQ(popup.GetMenuState(kCmdDisabled, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(popup.GetMenuState(kCmdChecked, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(popup.GetMenuState(kCmdNobody, MF_BYCOMMAND), UINT(MF_GRAYED)) << "no handler: disabled";
    CString text;
    popup.GetMenuString(kCmdChecked, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Checked &Item");
}

TEST_F(MessageMaps, TrackedPopupShowsTheStatesAndPostsTheChosenCommand)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, kCmdDisabled, "&Disabled");
    popup.AppendMenu(MF_STRING, kCmdOpen, "&Open");
    std::vector<bool> enabled;
    // TrackPopupMenu does not return until the menu closes, so the user's part is set up
    // beforehand. The timer fires inside the menu's own loop, notes the states and chooses the
    // second item with Enter.
    QTimer::singleShot(50, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        for (QAction* a : shown->actions())
            enabled.push_back(a->isEnabled());
        shown->setActiveAction(shown->actions().at(1));
        SendKey(shown, QEvent::KeyPress, Qt::Key_Return);
    });
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &m_wnd));
    EXPECT_EQ(enabled, (std::vector<bool> { false, true }));
    // The choice is only in the queue when the call returns, so OnOpen runs at the next turn of
    // the event loop.
    EXPECT_TRUE(Take().empty()) << "the command is posted";
    QCoreApplication::processEvents();
    EXPECT_EQ(Take(), (std::vector<std::string> { "open" }));
}

// Answers the command states of its items when idle, as tool bars do.
class CIdleWnd : public CHandlerWnd {
protected:
    // Catches the state in a variable instead of applying it to a menu or tool bar item.
    class CProbe : public CCmdUI {
    public:
        bool m_enabled = true;
        void Enable(BOOL bOn) override
        {
            m_enabled = bOn;
            // Tells DoUpdate that a handler has set the state, so that it does not go on to set
            // the state by whether a command handler exists.
            m_bEnableChanged = TRUE;
        }
    };
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        CProbe probe;
        probe.m_nID = kCmdDisabled;
        // Sends the probe through this window's map, where OnUpdateDisabled answers. TRUE asks for
        // the item to be disabled if no command handler is found.
        probe.DoUpdate(this, TRUE);
        Log(probe.m_enabled ? "idle enabled" : "idle disabled");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleWnd, CHandlerWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

TEST_F(MessageMaps, IdleUpdateFollowsActivity)
{
    CIdleWnd idle;
    ASSERT_TRUE(idle.CreateTopLevel());
    // The updates that creating the window causes may come a while later on a busy machine: the loop runs
    // until a time passes without one, as it does once the messages creating brought are handled.
    for (int nRound = 0; nRound < 100; ++nRound) {
        // Each round starts from an empty log. A hundred rounds of 50 ms bound the wait to about
        // five seconds, and if updates still come then, the check after the loop fails.
        idle.m_log.clear();
        RunEventLoop(50);
        if (idle.m_log.empty())
            break;
    }
    EXPECT_TRUE(idle.m_log.empty()) << "nothing happened, so no update";
    SendMouse(WidgetOf(idle), QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
    // The press logs two entries, the cursor message and the button, and the update follows only
    // when the loop falls idle. In the cursor entry 513 is WM_LBUTTONDOWN.
    RunEventLoopUntil([&] { return idle.m_log.size() >= 3; });
    EXPECT_EQ(idle.m_log, (std::vector<std::string> { "cursor 1 1 513", "down 1 1,1", "idle disabled" }));
}

// An object without a window of its own that handles a host window's messages through its own map,
// as an editing controller plugged into a view does.
class CPlugIn : public CWnd {
public:
    std::vector<std::string> m_log;
    // Only copies the handle: the host stays the window's object, while calls such as SetCapture
    // and GetClientRect made on this one act on the host's window.
    void PlugIn(CWnd* host) { m_hWnd = host->m_hWnd; }

protected:
    void OnLButtonDown(UINT, CPoint point)
    {
        SetCapture();
        CRect client;
        GetClientRect(&client);
        // The width shows whose client area was measured; the plug-in has no window of its own to
        // measure.
        m_log.push_back("down " + std::to_string(point.x) + " in " + std::to_string(client.Width()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlugIn, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CHostWnd : public CRecordingWnd {
public:
    using CRecordingWnd::CRecordingWnd;
    CPlugIn* m_plugIn = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // TRUE from OnWndMsg means that the plug-in's map had a handler and result is its answer,
        // so the host neither records nor processes the message.
        if (m_plugIn && m_plugIn->OnWndMsg(message, wParam, lParam, &result))
            return result;
        return CRecordingWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(WindowPlugIn, SeesTheHostsMessagesFirstAndLeavesTheWindowWhenItGoes)
{
    // The list names the messages the host records. The press is in it on purpose: its absence
    // from the host's record shows that the plug-in took it.
    CHostWnd host { { WM_LBUTTONDOWN, WM_LBUTTONUP } };
    ASSERT_TRUE(host.CreateTopLevel());
    {
        CPlugIn plugIn;
        plugIn.PlugIn(&host);
        host.m_plugIn = &plugIn;
        SendMouse(WidgetOf(host), QEvent::MouseButtonPress, QPoint(12, 3), Qt::LeftButton, Qt::LeftButton);
        SendMouse(WidgetOf(host), QEvent::MouseButtonRelease, QPoint(12, 3), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(plugIn.m_log, (std::vector<std::string> { "down 12 in 200" }));
        // The plug-in asked for the capture, but the handle belongs to the host, and looking the
        // handle up gives the host's object.
        EXPECT_EQ(CWnd::GetCapture(), &host) << "the capture is the host window's";
        // The plug-in's map has no entry for the release, so that message goes on to the host.
        EXPECT_EQ(host.m_messages, (std::vector<Message> { { WM_LBUTTONUP, 0, MAKELPARAM(12, 3) } }));
        // Must come before the block ends, or the next message would go through a pointer to a
        // destroyed plug-in.
        host.m_plugIn = nullptr;
    }
    ReleaseCapture();
    // The plug-in still held the handle when it was destroyed, and that must not take the host's
    // window with it.
    EXPECT_TRUE(::IsWindow(host.m_hWnd));
}

} // namespace
