// Tool bars: buttons and pictures from a tool bar resource, clicks that run commands, button states
// from the commands' CCmdUI handlers when idle, docking on rows and next to another bar, and the
// bars' places saved and restored in a new frame.
#include "platform/ui/AfxRes.h"
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/bars/CToolBar.h"
#include "platform/ui/res/ToolBarResource.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/platform/ui/app/AppTestSupport.h"

#include <QBuffer>
#include <QIcon>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A bitmap built in memory and a command table are registered as a tool bar resource; the first
// test loads a bar from it and checks the result both through CToolBar and through the QAction
// objects of the Qt widget underneath. The docking tests do without the resource: Bars puts three
// one-button bars in a frame, and WindowRect compares their positions after each move. Bars are
// declared after the fixture that owns the frame, so they are destroyed before it. Saved places
// are checked across two frames, the first gone before the second is made.
constexpr UINT kToolBarId = 950;

// Four 16 x 15 pictures: red, with the light grey background in the top-left corner of each.
QByteArray PictureStrip()
{
    // 64 pixels are four pictures of 16. The command table has five entries, but its separator
    // takes no picture.
    QImage strip(64, 15, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 0));
    // Picture i starts at x = i * 16, so the corners are at 0, 16, 32 and 48.
    for (int i = 0; i < 4; ++i)
        strip.setPixel(i * 16, 0, qRgb(192, 192, 192));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, since a buffer has no file name to take it from.
    strip.save(&buffer, "BMP");
    return bytes;
}

void RegisterToolBar()
{
    // The resource gets bare pointers to the bitmap bytes and to the commands, so both are static
    // and stay valid after this function returns.
    static const QByteArray strip = PictureStrip();
    static const UINT commands[] = { kCmdEnabled, ID_SEPARATOR, kCmdDisabled, kCmdChecked, kCmdUnhandled };
    AfxRegisterToolBar(kToolBarId,
        TOOLBARRESOURCE {
            16, 15, commands, 5, reinterpret_cast<const BYTE*>(strip.constData()), size_t(strip.size()) });
}

// Separators are actions too, so an index in this list is also the button's index in the bar.
QList<QAction*> Actions(const CToolBar& bar) { return qobject_cast<QToolBar*>(bar.m_hWnd->widget)->actions(); }

TEST(ToolBar, ButtonsRunTheirCommandsAndFollowTheirStates)
{
    RegisterToolBar();
    MdiFixture fixture("KelToolBarButtons");
    CStatusBar status;
    // The hover check at the end reads the prompt from this bar, so the frame needs it first.
    ASSERT_TRUE(status.Create(fixture.frame));
    CToolBar bar;
    ASSERT_TRUE(
        bar.CreateEx(fixture.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
    EXPECT_FALSE(bar.LoadToolBar(kToolBarId + 1)) << "no such tool bar";
    ASSERT_TRUE(bar.LoadToolBar(kToolBarId));
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(1), UINT(ID_SEPARATOR));
    EXPECT_EQ(bar.CommandToIndex(kCmdChecked), 3);
    EXPECT_EQ(bar.GetButtonStyle(1), UINT(TBBS_SEPARATOR));
    UINT id, style;
    int image;
    // Index 3 is kCmdChecked. With the separator at index 1 skipped, the pictures run 0 for
    // kCmdEnabled, 1 for kCmdDisabled and 2 for this button.
    bar.GetButtonInfo(3, id, style, image);
    EXPECT_EQ(image, 2) << "gaps have no picture";

    QList<QAction*> actions = Actions(bar);
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->toolTip(), "Enabled");
    QImage picture = actions[0]->icon().pixmap(16, 15).toImage();
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the light grey background is transparent";
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(255, 0, 0));

    // The test sends the idle message itself instead of waiting for an idle loop. TRUE asks for
    // commands without a handler to be disabled, which is what greys the button at index 4.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[3]->isEnabled());
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_FALSE(actions[4]->isEnabled()) << "nobody runs it";

    actions[0]->trigger();
    // Comparing the whole list also shows that loading the bar and updating its states ran no
    // command.
    EXPECT_EQ(fixture.app.m_commands, std::vector<UINT> { kCmdEnabled });
    emit actions[0]->hovered();
    EXPECT_EQ(status.GetStatusBarCtrl().GetText(0), "Runs the enabled command");

    bar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED);
    // The actions are fetched again, so the check holds even if the style change puts a new
    // QAction in the old one's place.
    EXPECT_TRUE(Actions(bar)[0]->isChecked());
}

// Three bars with one button each, docking on any side of the frame.
struct Bars {
    explicit Bars(CFrameWnd* frame)
    {
        // Docking has to be allowed on both sides: by the frame here, and by each bar after it is
        // created.
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // Each Bars object uses the same three ids, so the bars of a second frame can be matched
        // with the places saved from the first.
        UINT ids[] = { 961, 962, 963 };
        CToolBar* bars[] = { &a, &b, &c };
        for (int i = 0; i < 3; ++i) {
            bars[i]->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), ids[i]);
            const UINT command = kCmdEnabled;
            bars[i]->SetButtons(&command, 1);
            bars[i]->EnableDocking(CBRS_ALIGN_ANY);
        }
    }
    CToolBar a, b, c;
};

CRect WindowRect(CWnd& wnd)
{
    // Screen coordinates let bars with different parent windows be compared.
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

TEST(ToolBar, BarsDockOnRowsAndNextToOneAnother)
{
    MdiFixture fixture("KelToolBarDocking");
    fixture.frame->MoveWindow(0, 0, 800, 600);
    Bars bars(fixture.frame);
    fixture.frame->DockControlBar(&bars.a);
    fixture.frame->DockControlBar(&bars.b);
    EXPECT_GE(WindowRect(bars.b).top, WindowRect(bars.a).bottom) << "docked without a place: a row of its own";

    // The second argument is the bar that moves; the third stays where it is and gives the row.
    DockControlBarNextTo(fixture.frame, &bars.c, &bars.a);
    EXPECT_EQ(WindowRect(bars.c).top, WindowRect(bars.a).top) << "on the other bar's row";
    EXPECT_GE(WindowRect(bars.c).left, WindowRect(bars.a).right) << "just after it";

    fixture.frame->DockControlBar(&bars.b, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(bars.b.GetBarStyle() & CBRS_ALIGN_LEFT);
    // Moving b to the left must not take a along. Only the next call does that, and it names no
    // side: a gets its side from b.
    EXPECT_TRUE(bars.a.GetBarStyle() & CBRS_ALIGN_TOP);
    DockControlBarNextTo(fixture.frame, &bars.a, &bars.b);
    EXPECT_TRUE(bars.a.GetBarStyle() & CBRS_ALIGN_LEFT) << "next to a bar on the left: on the left";

    fixture.frame->FloatControlBar(&bars.c, CPoint(300, 320));
    EXPECT_TRUE(bars.c.IsFloating());
    EXPECT_TRUE(bars.c.GetBarStyle() & CBRS_FLOATING);
    fixture.frame->DockControlBar(&bars.c, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(bars.c.IsFloating());
    EXPECT_TRUE(bars.c.GetBarStyle() & CBRS_ALIGN_BOTTOM);
}

TEST(ToolBar, TheirPlacesAreSavedAndComeBackInANewFrame)
{
    {
        MdiFixture fixture("KelToolBarState");
        fixture.frame->MoveWindow(0, 0, 800, 600);
        Bars bars(fixture.frame);
        fixture.frame->DockControlBar(&bars.a);
        DockControlBarNextTo(fixture.frame, &bars.c, &bars.a);
        fixture.frame->DockControlBar(&bars.b, AFX_IDW_DOCKBAR_RIGHT);
        // c is hidden after it was docked, so the saved state has to hold a row for a bar that is
        // not showing. The last FALSE means without delay, so the change is done before the save.
        fixture.frame->ShowControlBar(&bars.c, FALSE, FALSE);
        fixture.frame->SaveBarState("KelTestBars");
    }
    MdiFixture fixture("KelToolBarState");
    fixture.frame->MoveWindow(0, 0, 800, 600);
    Bars bars(fixture.frame); // each on a top row of its own, all shown
    fixture.frame->LoadBarState("KelTestBars");
    EXPECT_TRUE(bars.b.GetBarStyle() & CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(bars.a.IsVisible());
    EXPECT_FALSE(bars.c.IsVisible());
    // c must be showing again before its position can be compared with that of a.
    fixture.frame->ShowControlBar(&bars.c, TRUE, FALSE);
    EXPECT_EQ(WindowRect(bars.c).top, WindowRect(bars.a).top) << "back on the row of the bar it was next to";

    fixture.frame->LoadBarState("KelNoSuchState"); // nothing saved: the bars stay
    // The right side is a telling check, because a reset to the starting layout would put b back
    // at the top.
    EXPECT_TRUE(bars.b.GetBarStyle() & CBRS_ALIGN_RIGHT);
}

} // namespace
