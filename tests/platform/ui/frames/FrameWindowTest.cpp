// A frame window's placement kept and given back, a run nobody watches that never shows a window,
// files dropped on the frame opened as documents, and the full-screen view entered and left.
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/frames/CFullScreenView.h"
#include "platform/ui/frames/FileDrop.h"
#include "platform/ui/frames/WindowPlacement.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/platform/ui/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QDropEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Exercises a frame window through its Win32-style calls and checks the result both there and on
// the Qt widgets underneath. Most tests build their own MdiFixture, which supplies the application
// and its main frame, and send ID_FILE_NEW when they need a document. This first test sets a
// normal rectangle, reads it back, then maximises the frame and reads it again. The unattended
// setting and the hidden run are switched through static calls and outlive a fixture, so the test
// that changes them also puts them back.
TEST(FrameWindow, PlacementComesBackAsItWasGiven)
{
    MdiFixture fixture("KelFramePlacement");
    WINDOWPLACEMENT wp {};
    wp.length = sizeof wp;
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT { 40, 50, 640, 500 };
    ASSERT_TRUE(fixture.frame->SetWindowPlacement(&wp));
    WINDOWPLACEMENT back {};
    ASSERT_TRUE(fixture.frame->GetWindowPlacement(&back));
    EXPECT_EQ(back.showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_EQ(back.rcNormalPosition.left, 40);
    EXPECT_EQ(back.rcNormalPosition.top, 50);
    EXPECT_EQ(back.rcNormalPosition.right, 640);
    EXPECT_EQ(back.rcNormalPosition.bottom, 500);
    EXPECT_TRUE(fixture.frame->IsWindowVisible());

    fixture.frame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(fixture.frame->GetWindowPlacement(&back));
    EXPECT_EQ(back.showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_EQ(back.rcNormalPosition.left, 40) << "a maximised window keeps its normal rectangle";
    EXPECT_EQ(back.rcNormalPosition.right, 640);
}

TEST(FrameWindow, ARunNobodyWatchesShowsNoWindowWhateverItIsAsked)
{
    // The setting is shared by the whole process, so it is remembered here and restored at the
    // end. Clearing it first means that a later true can come from SetHiddenRun alone.
    bool unattended = CMessageBoxSink::IsUnattended();
    CMessageBoxSink::SetUnattended(false);
    MdiFixture fixture("KelFrameHidden");
    CWinApp::SetHiddenRun(TRUE);
    EXPECT_TRUE(CMessageBoxSink::IsUnattended()) << "message boxes answer by themselves too";
    // Minimising, maximising and restoring are tried as well, since each of them would normally
    // bring a window on screen.
    for (int command : { SW_SHOWNORMAL, SW_SHOW, SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMAXIMIZED, SW_RESTORE }) {
        SCOPED_TRACE(command);
        fixture.frame->ShowWindow(command);
        EXPECT_FALSE(fixture.frame->IsWindowVisible());
        EXPECT_FALSE(fixture.frame->GetMainWindowWidget()->isVisible());
    }
    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_NE(fixture.frame->MDIGetActive(), nullptr) << "the document is made all the same";
    CWinApp::SetHiddenRun(FALSE);
    EXPECT_FALSE(CMessageBoxSink::IsUnattended());
    // The requests refused during the hidden run are not made up for afterwards, so the frame is
    // asked again.
    fixture.frame->ShowWindow(SW_SHOWNORMAL);
    EXPECT_TRUE(fixture.frame->IsWindowVisible());
    CMessageBoxSink::SetUnattended(unattended);
}

TEST(FrameWindow, FilesDroppedOnTheFrameAreOpened)
{
    TempFolder folder;
    std::string first = folder.File("first.tst");
    std::string second = folder.File("second.tst");
    WriteTestDocument(first, "first");
    WriteTestDocument(second, "second");
    MdiFixture fixture("KelFrameDrop");
    QWidget* widget = fixture.frame->GetMainWindowWidget();

    // The drag and drop events keep just a pointer to this object, so it must outlive them.
    QMimeData data;
    data.setUrls(
        { QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(second)) });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "files are refused until the frame accepts them";

    fixture.frame->DragAcceptFiles();
    // A second event is needed because acceptance is recorded in the event object itself.
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &again);
    EXPECT_TRUE(again.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    EXPECT_EQ(CTestDoc::s_alive, 2);
    auto* active = static_cast<CTestDoc*>(fixture.frame->GetActiveDocument());
    ASSERT_NE(active, nullptr);
    // The files are opened in the order of the URL list, so the last one ends up as the active
    // document.
    EXPECT_EQ(active->m_text, "second");
}

TEST(FrameWindow, FullScreenHidesTheBarsAndLeavingBringsThemBack)
{
    MdiFixture fixture("KelFrameFullScreen");
    CStatusBar status;
    ASSERT_TRUE(status.Create(fixture.frame));
    // Qt reports the children of a hidden window as not visible. Without this call the checks for
    // hidden bars would pass for the wrong reason, and the checks after leaving would fail.
    fixture.frame->ShowWindow(SW_SHOWNORMAL);
    QMainWindow* window = fixture.frame->GetMainWindowWidget();
    CFullScreenView fullScreen;

    fullScreen.SetFSMode(fixture.frame, TRUE, "Close Full Screen", FSVIEW_CLOSEBAR | FSVIEW_HIDEMENU);
    EXPECT_TRUE(fullScreen.GetFSMode());
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(status.IsVisible());
    EXPECT_FALSE(window->menuBar()->isVisible());
    // The close bar has no accessor used here, so it is looked up by the title passed to
    // SetFSMode.
    QToolBar* closeBar = nullptr;
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        if (bar->windowTitle() == "Close Full Screen")
            closeBar = bar;
    ASSERT_NE(closeBar, nullptr);
    EXPECT_TRUE(closeBar->isVisible());

    closeBar->actions().front()->trigger(); // the bar's button leaves the view
    EXPECT_FALSE(fullScreen.GetFSMode());
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(status.IsVisible());
    EXPECT_TRUE(window->menuBar()->isVisible());
}

TEST(FrameWindow, ActivatingAWindowActivatesItsFrameAndAnswersThePreviousOne)
{
    MdiFixture fixture("KelFrameActive");
    fixture.frame->ShowWindow(SW_SHOWNORMAL);
    auto* other = new CFrameWnd; // deleted when its window goes
    ASSERT_TRUE(other->Create(nullptr, "Other", WS_OVERLAPPEDWINDOW));
    other->ShowWindow(SW_SHOWNORMAL);

    other->SetActiveWindow();
    EXPECT_EQ(CWnd::GetActiveWindow(), other);
    // Making a document leaves the other window active, which the answer of SetActiveWindow below
    // depends on.
    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CWnd* view = fixture.frame->GetActiveFrame()->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SetActiveWindow(), other) << "answers the window that was active";
    EXPECT_EQ(CWnd::GetActiveWindow(), fixture.frame) << "a child activates its top-level window";

    // At this point the fixture's frame is active, so an unchanged answer shows that the request
    // on the hidden window had no effect.
    other->ShowWindow(SW_HIDE);
    other->SetActiveWindow();
    EXPECT_EQ(CWnd::GetActiveWindow(), fixture.frame) << "a hidden window is not activated";
    // This also deletes the object, so the pointer must not be used afterwards.
    other->DestroyWindow();
}

} // namespace
