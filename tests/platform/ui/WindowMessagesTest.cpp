// Real Qt input events sent into a window arrive as Win32's messages, in Win32's order and with its
// parameter layouts.
#include "platform/ui/CWnd.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The input messages that the fixture's window records. Painting, sizing and similar messages are
// left out, so the tests can compare complete lists.
const std::set<UINT> kInput = { WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
    WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_CONTEXTMENU, WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_KEYDOWN, WM_KEYUP,
    WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR, WM_CAPTURECHANGED };

// The tests send Qt events to m_widget and read what m_wnd recorded, which checks the whole way
// from the event to the window procedure.
class WindowMessages : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateTopLevel());
        m_widget = WidgetOf(m_wnd);
    }
    // The capture belongs to no single window, so a test that stops early while holding it would
    // otherwise affect the next one.
    void TearDown() override { ReleaseCapture(); }

    // Returns what was recorded and empties the list, so the next step starts from nothing.
    std::vector<Message> Take() { return std::exchange(m_wnd.m_messages, {}); }

    CRecordingWnd m_wnd { kInput };
    QWidget* m_widget = nullptr;
};

// WM_SETCURSOR packs the hit-test code in the low word and the mouse message in the high word: for
// WM_LBUTTONDOWN that is 0x02010001.
WPARAM SetCursorFor(UINT message) { return MAKELPARAM(HTCLIENT, message); }

TEST_F(WindowMessages, MouseButtonsArriveWithKeyFlagsAndClientPoint)
{
    HWND h = m_wnd.m_hWnd;
    struct Case {
        const char* name;
        QEvent::Type type;
        Qt::MouseButton button;
        // The buttons held after the event, as Qt reports them: a press includes its own button
        // and a release does not. That is why left down carries MK_LBUTTON and left up carries 0.
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        // Order counts: for the presses and the move, WM_SETCURSOR comes before the mouse message.
        // The rows for the release and the double click expect the mouse message alone.
        std::vector<Message> expected;
    } cases[] = {
        { "left down with Shift", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier,
            { { WM_SETCURSOR, WPARAM(h), LPARAM(SetCursorFor(WM_LBUTTONDOWN)) },
                { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20) } } },
        { "move with the button held and Ctrl", QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier,
            { { WM_SETCURSOR, WPARAM(h), LPARAM(SetCursorFor(WM_MOUSEMOVE)) },
                { WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, 20) } } },
        { "left up", QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
            { { WM_LBUTTONUP, 0, MAKELPARAM(10, 20) } } },
        { "left double click", QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
            { { WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 20) } } },
        { "middle down", QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier,
            { { WM_SETCURSOR, WPARAM(h), LPARAM(SetCursorFor(WM_MBUTTONDOWN)) },
                { WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 20) } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMouse(m_widget, c.type, QPoint(10, 20), c.button, c.buttons, c.modifiers);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(WindowMessages, RightButtonUpBringsTheContextMenuAtTheScreenPoint)
{
    SendMouse(m_widget, QEvent::MouseButtonRelease, QPoint(30, 40), Qt::RightButton, Qt::NoButton);
    // WM_CONTEXTMENU gives its point in screen coordinates, while WM_RBUTTONUP for the same click
    // gives it relative to the client area, so the expected point is converted.
    POINT screen { 30, 40 };
    ::ClientToScreen(m_wnd.m_hWnd, &screen);
    std::vector<Message> expected = { { WM_RBUTTONUP, 0, MAKELPARAM(30, 40) },
        { WM_CONTEXTMENU, WPARAM(m_wnd.m_hWnd), MAKELPARAM(screen.x, screen.y) } };
    EXPECT_EQ(Take(), expected);
}

TEST_F(WindowMessages, UnderCaptureMovesOutsideTheWindowComeNegativeAndWithoutSetCursor)
{
    EXPECT_EQ(m_wnd.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &m_wnd);
    // Both coordinates are negative to test the sign: each is 16 bits wide in lParam, and read
    // unsigned -5 would be 65531 and -700 would be 64836.
    SendMouse(m_widget, QEvent::MouseMove, QPoint(-5, -700), Qt::NoButton, Qt::LeftButton);
    std::vector<Message> got = Take();
    // A single message means that no WM_SETCURSOR came with the move, which the same move without
    // capture would bring.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), -5);
    EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), -700);
    EXPECT_EQ(CPoint(got[0].lParam), CPoint(-5, -700));

    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // lParam names the window that gains the capture, and it is 0 because none does.
    EXPECT_EQ(Take(), (std::vector<Message> { { WM_CAPTURECHANGED, 0, 0 } }));
}

TEST_F(WindowMessages, EveryWheelStepArrivesWithItsSignedDelta)
{
    struct Case {
        const char* name;
        // Qt counts 120 for one notch, as Win32 does, so vertical steps pass unchanged, and small
        // ones arrive at once instead of adding up to a notch. Sideways the sign turns round: -30
        // in Qt is 30 in WM_MOUSEHWHEEL, where positive means right.
        QPoint angleDelta;
        std::vector<std::pair<UINT, int>> expected;
    } cases[] = {
        { "a notch away from the user", { 0, 120 }, { { WM_MOUSEWHEEL, 120 } } },
        { "a notch toward the user", { 0, -120 }, { { WM_MOUSEWHEEL, -120 } } },
        { "a small touchpad step", { 0, 8 }, { { WM_MOUSEWHEEL, 8 } } },
        { "a small step back", { 0, -3 }, { { WM_MOUSEWHEEL, -3 } } },
        { "sideways", { -30, 0 }, { { WM_MOUSEHWHEEL, 30 } } },
        { "nothing", { 0, 0 }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendWheel(m_widget, QPoint(50, 60), c.angleDelta, Qt::ControlModifier);
        std::vector<Message> got = Take();
        // Stops here if the counts differ, since the loop indexes both lists with the same number.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].message, c.expected[i].first);
            // The delta is the signed high word of wParam (-120 is stored as 0xFF88), and the key
            // flags are the low word.
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[i].wParam), c.expected[i].second);
            EXPECT_EQ(GET_KEYSTATE_WPARAM(got[i].wParam), MK_CONTROL);
            POINT screen { 50, 60 };
            ::ClientToScreen(m_wnd.m_hWnd, &screen);
            // Unlike the button messages, wheel messages carry the screen point.
            EXPECT_EQ(CPoint(got[i].lParam), CPoint(screen));
        }
    }
}

TEST_F(WindowMessages, KeysArriveAsVirtualKeysFollowedByTheirCharacters)
{
    SendKey(m_widget, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    SendKey(m_widget, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    SendKey(m_widget, QEvent::KeyPress, Qt::Key_Left);
    std::vector<Message> got = Take();
    // The press of A gives a key-down and a character, its release a key-up, and the left arrow a
    // key-down alone because it has no text.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, UINT(WM_KEYDOWN));
    // The virtual key is the capital letter whatever the case typed. The lower-case "a" appears in
    // WM_CHAR, which takes the text.
    EXPECT_EQ(got[0].wParam, WPARAM('A'));
    EXPECT_EQ(LOWORD(got[0].lParam), 1) << "repeat count";
    EXPECT_EQ(got[0].lParam & (1L << 31), 0) << "a press";
    EXPECT_EQ(got[1].message, UINT(WM_CHAR));
    EXPECT_EQ(got[1].wParam, WPARAM('a'));
    EXPECT_EQ(got[2].message, UINT(WM_KEYUP));
    // lParam is narrowed to 32 bits before its top bits are tested. Bit 31 marks a release, and
    // bit 30 says the key was down before the message.
    EXPECT_NE(DWORD(got[2].lParam) & (1u << 31), 0u) << "a release";
    EXPECT_NE(DWORD(got[2].lParam) & (1u << 30), 0u) << "was down";
    EXPECT_EQ(got[3].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(got[3].wParam, WPARAM(VK_LEFT));
    // Bit 24 tells the separate arrow keys from those on the numeric keypad, which share their
    // virtual key codes.
    EXPECT_NE(DWORD(got[3].lParam) & (1u << 24), 0u) << "an extended key";
}

TEST_F(WindowMessages, KeyStateFollowsTheModifierBeingHandled)
{
    // GetKeyState answers as of the message being handled: Shift is down during its own key-down.
    class CKeyWatcher : public CRecordingWnd {
    public:
        SHORT m_shiftAtDown = 0;
        SHORT m_shiftAtUp = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The state has to be read inside the handler, because by the time SendKey returns a
            // later answer could differ.
            if (message == WM_KEYDOWN && wParam == VK_SHIFT)
                m_shiftAtDown = GetKeyState(VK_SHIFT);
            if (message == WM_KEYUP && wParam == VK_SHIFT)
                m_shiftAtUp = GetKeyState(VK_SHIFT);
            return CRecordingWnd::WindowProc(message, wParam, lParam);
        }
    } watcher;
    ASSERT_TRUE(watcher.CreateTopLevel());
    QWidget* w = WidgetOf(watcher);
    // The modifiers sent with each event show the state before it: none at the press, Shift at the
    // release. Both wanted answers are the reverse, so they must take the key itself into account.
    SendKey(w, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    SendKey(w, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    // GetKeyState sets the high bit of its SHORT for a key that is down, which makes the value
    // negative.
    EXPECT_LT(watcher.m_shiftAtDown, 0);
    EXPECT_EQ(watcher.m_shiftAtUp, 0);
}

TEST_F(WindowMessages, AltKeysAreSystemKeys)
{
    SendKey(m_widget, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x");
    std::vector<Message> got = Take();
    // Alt changes both messages to their system forms, and the plain WM_KEYDOWN and WM_CHAR, which
    // are recorded as well, must not appear beside them.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, UINT(WM_SYSKEYDOWN));
    EXPECT_NE(DWORD(got[0].lParam) & (1u << 29), 0u) << "context code";
    EXPECT_EQ(got[1].message, UINT(WM_SYSCHAR));
}

TEST_F(WindowMessages, ADisabledWindowGetsNoInput)
{
    m_wnd.EnableWindow(FALSE);
    EXPECT_FALSE(m_wnd.IsWindowEnabled());
    // The events go straight to the widget, so it is the window layer or Qt's own disabled state
    // that has to hold them back, for mouse, wheel and keys alike.
    SendMouse(m_widget, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendWheel(m_widget, QPoint(5, 5), QPoint(0, 120));
    SendKey(m_widget, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_TRUE(Take().empty());
    m_wnd.EnableWindow(TRUE);
    // A release brings one message without WM_SETCURSOR, so a count of 1 shows that input is back
    // and that nothing from the disabled time was kept for later.
    SendMouse(m_widget, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(WindowMessages, ParentsPreTranslateKeysOfTheirChildrenBeforeTheyAreDispatched)
{
    class CEatsEscape : public CRecordingWnd {
    public:
        using CRecordingWnd::CRecordingWnd;
        // TRUE means the message is used up and is not dispatched. Only Escape is taken, so B
        // below shows that other keys still reach the child.
        BOOL PreTranslateMessage(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE; }
    } parent { { WM_KEYDOWN } };
    ASSERT_TRUE(parent.CreateTopLevel());
    CRecordingWnd child { { WM_KEYDOWN, WM_CHAR } };
    ASSERT_TRUE(child.Create("KelTestChild", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 7));
    QWidget* w = WidgetOf(child);
    SendKey(w, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_TRUE(child.m_messages.empty()) << "taken before dispatch, and no WM_CHAR follows";
    SendKey(w, QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(child.m_messages.size(), 2u);
    EXPECT_TRUE(parent.m_messages.empty()) << "keys go to the child only";
}

TEST_F(WindowMessages, PostedMessagesArriveThroughTheEventLoopInOrder)
{
    CRecordingWnd wnd { { WM_USER, WM_USER + 1 } };
    ASSERT_TRUE(wnd.CreateTopLevel());
    wnd.PostMessage(WM_USER, 1, 2);
    wnd.PostMessage(WM_USER + 1, 3, 4);
    // Posting only queues the messages. They are delivered when processEvents runs the loop,
    // unlike SendMessage, which calls the window at once.
    EXPECT_TRUE(wnd.m_messages.empty());
    QCoreApplication::processEvents();
    std::vector<Message> expected = { { WM_USER, 1, 2 }, { WM_USER + 1, 3, 4 } };
    EXPECT_EQ(wnd.m_messages, expected);
}

TEST_F(WindowMessages, CreationSizingAndDestructionMessages)
{
    CRecordingWnd wnd { { WM_CREATE, WM_SIZE, WM_DESTROY, WM_NCDESTROY } };
    ASSERT_TRUE(wnd.CreateTopLevel());
    wnd.MoveWindow(0, 0, 120, 80);
    wnd.ShowScrollBar(SB_VERT);
    // Kept because DestroyWindow clears m_hWnd, and the old handle is needed to ask whether the
    // window still exists.
    HWND h = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    std::vector<UINT> order;
    for (const Message& m : wnd.m_messages)
        order.push_back(m.message);
    // The three sizes come from the creation, MoveWindow and ShowScrollBar, in that order.
    // WM_NCDESTROY is the last message a window gets.
    EXPECT_EQ(order, (std::vector<UINT> { WM_CREATE, WM_SIZE, WM_SIZE, WM_SIZE, WM_DESTROY, WM_NCDESTROY }));
    EXPECT_EQ(wnd.m_messages[1].lParam, MAKELPARAM(200, 150));
    // The width is in the low word and the height in the high word. Index 0 is WM_CREATE, so the
    // sizes start at 1.
    EXPECT_EQ(wnd.m_messages[2].lParam, MAKELPARAM(120, 80));
    EXPECT_EQ(wnd.m_messages[3].lParam, MAKELPARAM(120 - GetSystemMetrics(SM_CXVSCROLL), 80)) << "the bar takes its width";
}

TEST_F(WindowMessages, FocusMovesAtOnceWithItsMessages)
{
    CRecordingWnd first { { WM_SETFOCUS, WM_KILLFOCUS } };
    CRecordingWnd second { { WM_SETFOCUS, WM_KILLFOCUS } };
    ASSERT_TRUE(first.Create("KelTestChild", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_wnd, 1));
    ASSERT_TRUE(second.Create("KelTestChild", nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 0, 100, 50), &m_wnd, 2));
    first.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &first);
    EXPECT_EQ(second.SetFocus(), &first);
    EXPECT_EQ(CWnd::GetFocus(), &second);
    // Each message names the other window: WM_KILLFOCUS the one that gains the focus, WM_SETFOCUS
    // the one that loses it. The first WM_SETFOCUS carries 0, as no window had the focus to give
    // up.
    EXPECT_EQ(first.m_messages, (std::vector<Message> { { WM_SETFOCUS, 0, 0 }, { WM_KILLFOCUS, WPARAM(second.m_hWnd), 0 } }));
    EXPECT_EQ(second.m_messages, (std::vector<Message> { { WM_SETFOCUS, WPARAM(first.m_hWnd), 0 } }));
    EXPECT_TRUE(m_wnd.IsChild(&second));
    EXPECT_EQ(second.GetParent(), &m_wnd);
    // The 2 is the child's identifier, the last argument of its Create call.
    EXPECT_EQ(m_wnd.GetDlgItem(2), &second);
}

TEST_F(WindowMessages, TheCursorSetWhileTheMouseIsOverAWindowShapesIt)
{
    class CCrossWnd : public CRecordingWnd {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(LoadCursor(nullptr, IDC_CROSS));
                // Returning TRUE ends the handling. Passed on, the message would reach the default
                // procedure, which sets the window's default cursor over the cross.
                return TRUE;
            }
            return CRecordingWnd::WindowProc(message, wParam, lParam);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    SendMouse(WidgetOf(wnd), QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(WidgetOf(wnd)->cursor().shape(), Qt::CrossCursor);
    // The mouse now moves over another window, whose own WM_SETCURSOR gives the arrow, so the
    // cross set for the first window does not carry over.
    SendMouse(m_widget, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m_widget->cursor().shape(), Qt::ArrowCursor) << "the plain window's default";
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1011)), nullptr) << "not a standard cursor";
}

} // namespace
