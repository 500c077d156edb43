// Window messages reach the controller in order: the controller holding the capture first, then the
// event made of the message for the listeners of the controller's router, then the controller's own
// message map. Driven with real Qt input into a view window.
#include "diagram/view/CODViewport.h"
#include "diagram/view/events/CEventFactory.h"
#include "diagram/view/events/CEventListenerBase.h"
#include "diagram/view/mvc/MvcController.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Tests the order in which a window message passes through the controllers and listeners of a
// viewport. Recording controllers and listeners append "name:event" to one shared log, and each
// test sends real input or a message and compares the whole log, so an extra recipient fails as
// surely as a missing one. The fixture opens a viewport whose controller records, attaches one
// listener and empties the log before the test begins. Two further tests need no window: one tries
// a controller that was not plugged in, the other checks which events the factory makes and how
// they decode parameters.
typedef std::vector<std::string> Log;

// A controller whose message map records what reaches it.
class CRecordingController : public MvcController {
    DECLARE_MESSAGE_MAP()

public:
    CRecordingController(Log* pLog, std::string name) : m_pLog(pLog), m_name(std::move(name)) { }
    // Keeps the coordinates as the handler received them, so a test can check that points outside
    // the window arrive unchanged.
    CPoint m_ptLastMove;

protected:
    void Record(const char* what) { m_pLog->push_back(m_name + ":" + what); }
    void OnLButtonDown(UINT, CPoint) { Record("lbuttondown"); }
    void OnMouseMove(UINT, CPoint pt)
    {
        m_ptLastMove = pt;
        Record("mousemove");
    }
    BOOL OnMouseWheel(UINT, short, CPoint)
    {
        Record("mousewheel");
        return TRUE;
    }
    void OnKeyDown(UINT, UINT, UINT) { Record("keydown"); }
    void OnSize(UINT, int, int) { Record("size"); }
    // Tells an edit control's message apart by its type code and returns no brush.
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor)
    {
        Record(nCtlColor == CTLCOLOR_EDIT ? "ctlcolor edit" : "ctlcolor");
        return nullptr;
    }

private:
    Log* m_pLog;
    std::string m_name;
};

// A controller that takes only mouse moves, as one does while it drags; it notes the keys it is
// offered and leaves them.
class CDraggingController : public CRecordingController {
    DECLARE_MESSAGE_MAP()

public:
    using CRecordingController::CRecordingController;
    // Notes the key before the normal lookup and then returns that lookup's answer. As the message
    // map below has no entry for keys, the message counts as not taken and travels on.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_KEYDOWN)
            Record("offered keydown");
        return CRecordingController::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// The map names MvcController as its base although the class derives from CRecordingController.
// Lookup therefore skips the recording controller's entries; with CRecordingController here, a key
// would be recorded as "captured:keydown" and would count as taken.
BEGIN_MESSAGE_MAP(CDraggingController, MvcController)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRecordingController, MvcController)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A listener of mouse, keyboard and window events that records them and handles them when told.
class CRecordingListener : public CEventListenerBase<IMouseListener>, public IKeyboardListener,
                           public IWindowListener {
public:
    CRecordingListener(Log* pLog, std::string name) : m_pLog(pLog), m_name(std::move(name)) { }
    bool m_bHandle = false;

    // No references are counted: the listeners are members of the fixture, which decides how long
    // they live, so Release must not delete.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // The casts matter because the object has several interface bases, which may sit at different
    // addresses, and a void pointer carries no type to correct that later. A request for the
    // general IID_IEventListener gets the mouse interface, the same one the fixture registers and
    // removes. An unknown id sets the pointer to null and returns FALSE.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override
    {
        if (guid == IID_IMouseListener || guid == IID_IEventListener)
            *ppvObj = static_cast<IMouseListener*>(this);
        else if (guid == IID_IKeyboardListener)
            *ppvObj = static_cast<IKeyboardListener*>(this);
        else if (guid == IID_IWindowListener)
            *ppvObj = static_cast<IWindowListener*>(this);
        else
            *ppvObj = nullptr;
        return *ppvObj != nullptr;
    }
    // Hands over the mouse interface for all events. Key and size events are still expected to
    // reach their methods, and QueryGuid is where the matching interface can be obtained from this
    // one.
    BOOL HandleEvent(IEvent* pEvent) override { return pEvent->Dispatch(static_cast<IMouseListener*>(this)); }

    BOOL OnLButtonDown(UINT, CPoint) override { return Record("lbuttondown"); }
    BOOL OnLButtonUp(UINT, CPoint) override { return Record("lbuttonup"); }
    BOOL OnLButtonDblClk(UINT, CPoint) override { return Record("lbuttondblclk"); }
    BOOL OnRButtonDown(UINT, CPoint) override { return Record("rbuttondown"); }
    BOOL OnRButtonUp(UINT, CPoint) override { return Record("rbuttonup"); }
    BOOL OnRButtonDblClk(UINT, CPoint) override { return Record("rbuttondblclk"); }
    BOOL OnMouseMove(UINT, CPoint) override { return Record("mousemove"); }
    // The handlers that return FALSE without recording keep messages such as cursor, paint and
    // timer out of the log, where they would upset the exact comparisons.
    BOOL OnSetCursor(HWND, UINT, UINT) override { return FALSE; }
    BOOL OnKeyDown(UINT, UINT, UINT) override { return Record("keydown"); }
    BOOL OnKeyUp(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnChar(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnDeadChar(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnSysKeyDown(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnSysKeyUp(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnSysChar(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnSysDeadChar(UINT, UINT, UINT) override { return FALSE; }
    BOOL OnCreate(LPCREATESTRUCT) override { return FALSE; }
    BOOL OnDestroy() override { return FALSE; }
    BOOL OnSize(UINT, int, int) override { return Record("size"); }
    BOOL OnEraseBkgnd(CDC*) override { return FALSE; }
    BOOL OnPaint(WPARAM) override { return FALSE; }
    BOOL OnTimer(UINT_PTR) override { return FALSE; }

private:
    // The return value tells the router whether the event was handled. With m_bHandle at its
    // default of false, the listener merely watches and the message goes on.
    BOOL Record(const char* what)
    {
        m_pLog->push_back(m_name + ":" + what);
        return m_bHandle;
    }
    Log* m_pLog;
    std::string m_name;
};

class CRoutingViewport : public CODViewport {
public:
    explicit CRoutingViewport(Log* pLog) : m_pLog(pLog) { }
    // Installs the recording controller while the viewport is being opened, so it is already there
    // when the fixture asks for it.
    BOOL CreateController() override
    {
        SetController(new CRecordingController(m_pLog, "controller"), TRUE);
        return TRUE;
    }

private:
    Log* m_pLog;
};

class ControllerRouting : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Open(std::make_unique<CRoutingViewport>(&m_log)));
        m_pController = m_window.Viewport()->GetController();
        // The listener class has more than one interface base, so the cast picks the one to
        // register; TearDown must pass the same pointer for the removal to match.
        m_pController->AddListener(static_cast<IMouseListener*>(&m_first));
        m_widget = m_window.Widget();
        // Opening the window may already have sent messages such as a size change, and the tests
        // count from here.
        m_log.clear();
    }
    void TearDown() override
    {
        // Capture is released first, so that a test which stopped early does not leave it to the
        // next one. Both listeners are then detached while they still exist; m_second is removed
        // even where a test did not add it, so RemoveListener has to accept that.
        SetCapturedController(nullptr);
        m_pController->RemoveListener(static_cast<IMouseListener*>(&m_first));
        m_pController->RemoveListener(static_cast<IMouseListener*>(&m_second));
    }
    // Returns the entries and leaves the log empty, so each check sees just what happened since
    // the one before.
    Log Take() { return std::exchange(m_log, {}); }

    // Declared before the window because members are destroyed in reverse order: the controller
    // holds a plain pointer to the log, which must outlive it. The listeners come later and go
    // before the window, which is why TearDown detaches them.
    Log m_log;
    ViewportWindow m_window;
    MvcController* m_pController = nullptr;
    CRecordingListener m_first { &m_log, "first" };
    CRecordingListener m_second { &m_log, "second" };
    QWidget* m_widget = nullptr;
};

TEST_F(ControllerRouting, AnUnhandledEventGoesOnToTheControllersMessageMap)
{
    SendMouse(m_widget, QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Take(), (Log { "first:lbuttondown", "controller:lbuttondown" }));
    SendKey(m_widget, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(Take(), (Log { "first:keydown", "controller:keydown" }));
}

TEST_F(ControllerRouting, EveryListenerGetsAHandledEventAndTheMessageMapNone)
{
    m_pController->AddListener(static_cast<IMouseListener*>(&m_second));
    // Both listeners report the event as handled. The first one's answer does not keep it from the
    // second, but together they keep it from the controller's message map.
    m_first.m_bHandle = m_second.m_bHandle = true;
    SendMouse(m_widget, QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Take(), (Log { "first:lbuttondown", "second:lbuttondown" }));
}

TEST_F(ControllerRouting, MessagesWithoutAnEventOrOutsideTheFilterGoOneWayOnly)
{
    // The factory makes no event for the wheel, so the listener hears nothing and the message goes
    // straight to the message map.
    SendWheel(m_widget, QPoint(50, 60), QPoint(0, 120));
    EXPECT_EQ(Take(), (Log { "controller:mousewheel" }));
    // A size change takes the opposite way: the listener gets it and does not handle it, yet the
    // controller's own size entry is not reached.
    m_window.View()->MoveWindow(0, 0, 350, 250);
    EXPECT_EQ(Take(), (Log { "first:size" }));
}

TEST_F(ControllerRouting, ThePartOfTheWindowOutsideTheViewportIsNobodysBusiness)
{
    // The bounds exclude their right and bottom edges, so (99, 99) is the last point inside, while
    // (200, 150) lies in the window but outside the viewport.
    m_window.Viewport()->SetBounds(CRect(0, 0, 100, 100));
    SendMouse(m_widget, QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Take(), Log {});
    SendMouse(m_widget, QEvent::MouseButtonPress, QPoint(99, 99), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Take(), (Log { "first:lbuttondown", "controller:lbuttondown" }));
}

TEST_F(ControllerRouting, TheCapturingControllerComesFirstWhereverTheMouseIs)
{
    // This controller lives on the stack and is gone before TearDown runs, so the capture has to
    // be released within the test body.
    CDraggingController captured(&m_log, "captured");
    ASSERT_TRUE(captured.Create(m_window.View(), nullptr));
    SetCapturedController(&captured);
    EXPECT_EQ(CWnd::GetCapture(), m_window.View());

    // The point is left of and above the window. Its negative coordinates must survive being
    // packed into 16-bit halves of the message parameter, and the fixture's own listener and
    // controller must see nothing of the move.
    SendMouse(m_widget, QEvent::MouseMove, QPoint(-5, -30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Take(), (Log { "captured:mousemove" }));
    EXPECT_EQ(captured.m_ptLastMove, CPoint(-5, -30));

    // What the captured controller leaves goes the usual way after it.
    SendKey(m_widget, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(Take(), (Log { "captured:offered keydown", "first:keydown", "controller:keydown" }));

    // Capturing a second time keeps the window's mouse capture, and one call with null is then
    // enough to end both the controller's capture and the window's.
    SetCapturedController(&captured);
    EXPECT_EQ(CWnd::GetCapture(), m_window.View());
    SetCapturedController(nullptr);
    EXPECT_EQ(GetCapturedController(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ControllerRouting, TheEditControlsColourMessageReachesTheController)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The message carries a pointer to the CDC object, and the view's own handle stands for the
    // control. The listener stays silent and the message map alone receives it.
    m_window.View()->SendMessage(WM_CTLCOLOREDIT, WPARAM(&dc), LPARAM(m_window.View()->m_hWnd));
    EXPECT_EQ(Take(), (Log { "controller:ctlcolor edit" }));
}

// The class has a key handler in its message map, yet without a window OnWndMsg returns FALSE, the
// default procedure returns 0 and nothing is logged. Create refuses a null window, so it cannot be
// used to plug in without one.
TEST(ControllerPlugIn, AControllerHandlesNothingUntilPluggedIn)
{
    Log log;
    CRecordingController controller(&log, "controller");
    LRESULT result = 0;
    EXPECT_FALSE(controller.IsPluggedIn());
    EXPECT_FALSE(controller.OnWndMsg(WM_KEYDOWN, 'A', 0, &result));
    EXPECT_EQ(controller.DefWindowProc(WM_KEYDOWN, 'A', 0), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(controller.Create(nullptr, nullptr));
}

TEST(EventFactory, MakesAnEventForEachModelledMessageAndDecodesItsParameters)
{
    CEventFactory factory;
    struct Case {
        UINT message;
        const GUID* family; // null: the factory makes no event
    } cases[] = {
        { WM_MOUSEMOVE, &IID_IMouseEvent },
        { WM_RBUTTONDBLCLK, &IID_IMouseEvent },
        { WM_MBUTTONDOWN, nullptr },
        { WM_MOUSEWHEEL, nullptr },
        { WM_SETCURSOR, &IID_IMouseSetCursorEvent },
        { WM_KEYDOWN, &IID_IKeyboardEvent },
        { WM_SYSDEADCHAR, &IID_IKeyboardEvent },
        { WM_SIZE, &IID_IWindowSizeEvent },
        { WM_TIMER, &IID_IWindowTimerEvent },
        { WM_HSCROLL, &IID_IScrollEvent },
        { WM_COMMAND, &IID_ICommandEvent },
        { WM_DESTROY, &IID_IWinEvent },
        { WM_NOTIFY, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // One pair of parameters serves all messages, since this loop checks just whether an event
        // is made and which interfaces it offers.
        IEvent* pEvent = factory.CreateWindowsEvent(c.message, MAKEWPARAM(7, 0xFFFE), MAKELPARAM(-3, 4));
        ASSERT_EQ(pEvent != nullptr, c.family != nullptr);
        if (!pEvent)
            continue;
        // IEvent is not asked directly for other interfaces; the dynamic cast crosses over to
        // IQueryGuid on the same object. An event must answer both to its family and to plain
        // IEvent.
        auto* pQuery = dynamic_cast<IQueryGuid*>(pEvent);
        void* pFace = nullptr;
        EXPECT_TRUE(pQuery->QueryGuid(*c.family, &pFace));
        EXPECT_TRUE(pQuery->QueryGuid(IID_IEvent, &pFace));
        // The caller holds a reference to each event it gets and gives it back once its checks are
        // done.
        pEvent->Release();
    }

    IEvent* pEvent = factory.CreateWindowsEvent(WM_COMMAND, MAKEWPARAM(7, 0xFFFE), MAKELPARAM(-3, 4));
    auto* pCommand = dynamic_cast<ICommandEvent*>(pEvent);
    EXPECT_EQ(pCommand->GetCommandID(), 7u);
    // The high word 0xFFFE is read as a signed 16-bit number, giving -2, while the low word 7 is
    // the command. The other parameter is no handle of an existing window, so there is no control.
    EXPECT_EQ(pCommand->GetNotifyCode(), -2);
    EXPECT_EQ(pCommand->GetControl(), nullptr);
    pEvent->Release();
    pEvent = factory.CreateWindowsEvent(WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(-3, 4));
    auto* pMouse = dynamic_cast<IMouseEvent*>(pEvent);
    // The low word of MAKELPARAM(-3, 4) is 0xFFFD and must be sign-extended; read as unsigned, x
    // would be 65533.
    EXPECT_EQ(pMouse->GetPoint(), CPoint(-3, 4));
    // TestKeys is true when at least one of the given keys is down: Shift alone satisfies Shift or
    // Control, but not Control by itself.
    EXPECT_TRUE(pMouse->TestKeys(MK_SHIFT | MK_CONTROL));
    EXPECT_FALSE(pMouse->TestKeys(MK_CONTROL));
    pEvent->Release();
}

} // namespace
