// The main frame as a person sees it: with a chart window open, the menu bar is the chart's menu, and
// its Window menu lists the charts.
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/MenuBar.h"
#include "platform/ui/user/WindowHandle.h"
#include "resources/KelResource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ChartDriver.h"
#include "tests/app/ChartFileBytes.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A chart window's frame is made visible while it is created, and a shown main frame activates it
// then: each way of opening a chart must leave the chart's menu on the bar, also once the events that
// follow (activation after the dialog closed) have run.
TEST(MainFrame, AChartWindowInAShownFrameBringsTheChartMenu)
{
    TempFolder folder;
    KelFixture fixture("KelMainFrameMenu");
    ASSERT_NE(fixture.frame, nullptr);
    std::string commandFile = folder.Write("run.ini",
        "[CHART]\nTYPE=ANCESTOR\nHideWindows=FALSE\n[database]\nfile=" + std::string(KEL_EXAMPLES_DIR)
            + "/family.ged\nstartperson=59\n");
    std::string chartFile = folder.File("saved.kl2");
    {
        CKelView* pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        ASSERT_TRUE(KelFixture::Controller(pView)->SaveChartFile(chartFile.c_str()));
        fixture.app.CloseAllDocuments(FALSE);
    }
    HMENU ownMenu = ::GetMenu(fixture.frame->m_hWnd);
    POSITION pos = fixture.app.GetFirstDocTemplatePosition();
    auto* pTemplate = static_cast<CMultiDocTemplate*>(fixture.app.GetNextDocTemplate(pos));
    ShownMainFrame shown(fixture);

    struct Case {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        { "File New", [&] { fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW); } },
        { "Run Command File", [&] { CommandThroughFileDialog(fixture.frame, ID_FILE_RUN_COMMAND, commandFile); } },
        { "File Open", [&] { CommandThroughFileDialog(fixture.frame, ID_FILE_OPEN, chartFile); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.app.CloseAllDocuments(FALSE);
        ASSERT_EQ(::GetMenu(fixture.frame->m_hWnd), ownMenu);
        c.open();
        QCoreApplication::processEvents();
        ASSERT_NE(fixture.frame->MDIGetActive(), nullptr);
        EXPECT_EQ(::GetMenu(fixture.frame->m_hWnd), pTemplate->m_hMenuShared);
    }
}

// The Window menu lists the open charts after its own commands, the active one checked, and brings the
// chosen one to the front; each opening lists them afresh.
TEST(MainFrame, WindowMenuListsTheChartsAndActivatesTheChosenOne)
{
    KelFixture fixture("KelMainFrameWindows");
    ASSERT_NE(fixture.frame, nullptr);
    CKelView* first = fixture.NewChart();
    CKelView* second = fixture.NewChart();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CMenu* bar = CMenu::FromHandle(::GetMenu(fixture.frame->m_hWnd));
    int position = 0;
    while (position < bar->GetMenuItemCount()
        && bar->GetSubMenu(position)->GetMenuState(ID_WINDOW_CASCADE, MF_BYCOMMAND) == 0xFFFFFFFF)
        ++position;
    ASSERT_LT(position, bar->GetMenuItemCount()) << "the chart menu has a Window menu";
    CMenu* windows = bar->GetSubMenu(position);
    auto open = [&] {
        fixture.frame->SendMessage(WM_INITMENUPOPUP, WPARAM(windows->m_hMenu), MAKELPARAM(position, FALSE));
        std::vector<std::string> listed;
        for (int i = 0; i < windows->GetMenuItemCount(); ++i) {
            UINT id = windows->GetMenuItemID(i);
            if (id < AFX_IDM_FIRST_MDICHILD || id == UINT(-1))
                continue;
            CString text;
            windows->GetMenuString(UINT(i), text, MF_BYPOSITION);
            bool checked = windows->GetMenuState(UINT(i), MF_BYPOSITION) & MF_CHECKED;
            listed.push_back(text.Str() + (checked ? " (active)" : ""));
        }
        return listed;
    };
    auto title = [](CKelView* view) {
        CString text;
        view->GetParentFrame()->GetWindowText(text);
        return text.Str();
    };
    const std::vector<std::string> secondActive { "&1 " + title(first), "&2 " + title(second) + " (active)" };
    EXPECT_EQ(open(), secondActive);
    EXPECT_EQ(open(), secondActive) << "listed once, however often the menu opens";

    fixture.frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(static_cast<CFrameWnd*>(fixture.frame->MDIGetActive()), first->GetParentFrame());
    EXPECT_EQ(open(), (std::vector<std::string> { "&1 " + title(first) + " (active)", "&2 " + title(second) }));

    second->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(open(), (std::vector<std::string> { "&1 " + title(first) + " (active)" }));
}

// A command file run from File > Run Command File that builds no chart leaves the windows as they were:
// no window is left for it, and the chart that was in front is in front again.
TEST(MainFrame, AFailedRunLeavesTheWindowsAsTheyWere)
{
    TempFolder folder;
    KelFixture fixture("KelMainFrameFailedRun");
    ShownMainFrame shown(fixture);
    CKelView* pFirst = fixture.NewChart();
    CKelView* pSecond = fixture.NewChart();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    fixture.frame->MDIActivate(pFirst->GetParentFrame());
    POSITION pos = fixture.app.GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = fixture.app.GetNextDocTemplate(pos);
    auto charts = [&] {
        int nCount = 0;
        for (POSITION doc = pTemplate->GetFirstDocPosition(); doc; pTemplate->GetNextDoc(doc))
            ++nCount;
        return nCount;
    };
    const struct Row {
        const char* name;
        std::string path;
    } rows[] = {
        { "a database that is not there",
            folder.Write("missing.ini",
                "[CHART]\nTYPE=ANCESTOR\nHideWindows=FALSE\n[database]\nfile=" + folder.File("none.ged")
                    + "\nstartperson=59\n") },
        { "a chart type nobody knows", folder.Write("unknown.ini", "[CHART]\nTYPE=PEDIGREE\n") },
        { "a chart file that is no chart", folder.Write("damaged.kl2", "not a chart") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MessageCapture messages;
        CommandThroughFileDialog(fixture.frame, ID_FILE_RUN_COMMAND, row.path);
        QCoreApplication::processEvents();
        EXPECT_FALSE(messages.Texts().empty()) << "the failure is said";
        EXPECT_EQ(charts(), 2);
        EXPECT_EQ(static_cast<CFrameWnd*>(fixture.frame->MDIGetActive()), pFirst->GetParentFrame());
    }
}

// File > Open of a chart file cut short, with two charts open and the second in front, as a person
// does it with the keyboard and the mouse (Ctrl+O, the file chosen in the file dialog, OK clicked on
// the message): the message shows over the second chart, with no empty chart window and the second
// chart's title, and after OK the second chart is in front with the keyboard, so that the next keys
// (Ctrl+A, an arrow) edit it and leave the first alone.
TEST(MainFrame, AFailedOpenLeavesTheChartInFrontWithTheKeyboard)
{
    TempFolder folder;
    KelFixture fixture("KelMainFrameFailedOpen");
    std::string cut;
    {
        const ChartFileBytes chart(fixture);
        ASSERT_FALSE(chart.Saved().empty());
        ChartFileBytes::Write(folder.File("first.kl2"), chart.Saved());
        ChartFileBytes::Write(folder.File("second.kl2"), chart.Saved());
        cut = ChartFileBytes::Write(folder.File("cut.kl2"), chart.Truncated());
        fixture.app.CloseAllDocuments(FALSE);
    }
    ShownMainFrame shown(fixture);
    QWidget* pMain = fixture.frame->m_hWnd->widget;
    QApplication::setActiveWindow(pMain);
    auto* pArea = qobject_cast<QMdiArea*>(fixture.frame->GetMainWindowWidget()->centralWidget());
    ASSERT_NE(pArea, nullptr);
    auto inFront = [&] {
        CMDIChildWnd* pChild = fixture.frame->MDIGetActive();
        return pChild ? dynamic_cast<CKelView*>(pChild->GetActiveView()) : nullptr;
    };
    auto shownCharts = [&] {
        int nShown = 0;
        for (QMdiSubWindow* pSub : pArea->subWindowList())
            nShown += pSub->isVisible() ? 1 : 0;
        return nShown;
    };
    auto title = [&] {
        CString text;
        fixture.frame->GetWindowText(text);
        return text.Str();
    };

    // The person at the dialogs, which show for real: the file chosen in the file dialog; what shows
    // while the message is up noted, and its OK clicked. A dialog still up long after is closed, so that
    // a failure cannot hold the test.
    struct Seen {
        std::string text, title;
        CKelView* pInFront;
        int nShown;
    };
    std::vector<Seen> seen;
    QString chosen;
    QPointer<QWidget> pAnswered;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal || pModal == pAnswered) {
            if (pModal)
                QMetaObject::invokeMethod(pModal, "reject");
            return;
        }
        pAnswered = pModal;
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            seen.push_back({ pBox->text().toStdString(), title(), inFront(), shownCharts() });
            QAbstractButton* pOk = pBox->button(QMessageBox::Ok);
            const QPoint at = pOk->rect().center();
            SendMouse(pOk, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            SendMouse(pOk, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        } else if (auto* pFiles = qobject_cast<QFileDialog*>(pModal)) {
            pFiles->selectFile(chosen);
            QMetaObject::invokeMethod(pFiles, "accept");
        }
    });
    person.start(10);
    struct Attended {
        Attended() { CMessageBoxSink::SetUnattended(false); }
        ~Attended() { CMessageBoxSink::SetUnattended(true); }
    } attended;
    // Keys go where the keyboard is, as a person's do.
    auto key = [&](int nKey, int modifiers = 0) {
        QWidget* pKeyboard = QApplication::focusWidget() ? QApplication::focusWidget() : pMain;
        SendKey(pKeyboard, QEvent::KeyPress, nKey, modifiers);
        SendKey(pKeyboard, QEvent::KeyRelease, nKey, modifiers);
        QCoreApplication::processEvents();
    };
    auto open = [&](const std::string& path) {
        chosen = QString::fromStdString(path);
        key(Qt::Key_O, Qt::ControlModifier);
        // The window system gives the program the front again, and the event loop runs.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(pMain);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    open(folder.File("first.kl2"));
    CKelView* pFirst = inFront();
    open(folder.File("second.kl2"));
    CKelView* pSecond = inFront();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pFirst, pSecond);
    EXPECT_TRUE(pSecond->IsWindowVisible()) << "an opened chart shows";
    const std::string secondTitle = title();
    ASSERT_NE(secondTitle.find("second.kl2"), std::string::npos) << secondTitle;
    ASSERT_TRUE(seen.empty());

    open(cut);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("Failed to open document " + cut), std::string::npos) << seen[0].text;
    EXPECT_EQ(seen[0].title, secondTitle) << "while the message shows";
    EXPECT_EQ(seen[0].pInFront, pSecond) << "while the message shows";
    EXPECT_EQ(seen[0].nShown, 2) << "no empty chart window while the message shows";
    EXPECT_EQ(inFront(), pSecond);
    EXPECT_EQ(title(), secondTitle);
    EXPECT_EQ(pArea->subWindowList().size(), 2);
    EXPECT_EQ(::GetFocus(), pSecond->m_hWnd);
    EXPECT_EQ(QApplication::focusWidget(), pSecond->m_hWnd->widget.data());

    auto box = [](CKelView* pView) { return KelFixture::Doc(pView)->GetModel().GetChild(0)->GetBounds(); };
    const CRect firstBefore = box(pFirst);
    const CRect secondBefore = box(pSecond);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(KelFixture::Controller(pSecond)->GetSelection().GetCount(), 1);
    EXPECT_EQ(KelFixture::Controller(pFirst)->GetSelection().GetCount(), 0);
    key(Qt::Key_Right);
    EXPECT_GT(box(pSecond).left, secondBefore.left) << "the arrow moved the second chart's box";
    EXPECT_EQ(box(pFirst), firstBefore);
}

// Ending the program asks about each modified chart in turn with that chart in front, and names it as
// its window's title does: two charts of one title are told apart by the one shown.
TEST(MainFrame, EachSaveQuestionBringsItsChartForward)
{
    KelFixture fixture("KelMainFrameSaveQuestions");
    ShownMainFrame shown(fixture);
    std::vector<CKelView*> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(fixture.NewChart());
        ASSERT_NE(views.back(), nullptr);
    }
    // The first and the last modified, both of the one title a new chart has.
    for (CKelView* pView : { views[0], views[2] }) {
        AddPersonBox(KelFixture::Doc(pView)->GetModel(), CPoint(100, 100), 1, "Anna");
        KelFixture::Doc(pView)->SetModifiedFlag(TRUE);
    }
    ASSERT_EQ(KelFixture::Doc(views[0])->GetTitle(), KelFixture::Doc(views[2])->GetTitle());
    std::vector<CFrameWnd*> modified { views[0]->GetParentFrame(), views[2]->GetParentFrame() };
    std::sort(modified.begin(), modified.end());
    struct Asked {
        CString text;
        CFrameWnd* pInFront;
        CString inFrontTitle;
    };
    std::vector<Asked> asked;
    CMessageBoxSink::Hook previous = CMessageBoxSink::SetHook([&](const MessageBoxCall& call) {
        CFrameWnd* pInFront = fixture.frame->MDIGetActive();
        CString title;
        if (pInFront)
            pInFront->GetWindowText(title);
        asked.push_back({ call.text, pInFront, title });
        return asked.size() == 1 ? IDNO : IDCANCEL; // the program stays
    });
    fixture.frame->SendMessage(WM_CLOSE);
    CMessageBoxSink::SetHook(previous);
    for (CKelView* pView : views)
        KelFixture::Doc(pView)->SetModifiedFlag(FALSE);
    ASSERT_EQ(asked.size(), 2u);
    std::vector<CFrameWnd*> inFront;
    for (const Asked& question : asked) {
        SCOPED_TRACE(question.text.GetString());
        EXPECT_EQ(question.text, "Save changes to " + question.inFrontTitle + "?");
        inFront.push_back(question.pInFront);
    }
    std::sort(inFront.begin(), inFront.end());
    EXPECT_EQ(inFront, modified) << "each question had its own chart in front";
}

// With a chart window open, each switch of View > ToolBars is ticked while its bar shows and shows or
// hides it: the chart window's frame, asked first, has no bars of its own and leaves them to the main
// frame.
TEST(MainFrame, ToolBarSwitchesShowAndHideTheirBarsWithAChartOpen)
{
    KelFixture fixture("KelMainFrameBarSwitches");
    ChartDriver chart(fixture);
    ASSERT_NE(chart.view, nullptr);
    const struct Row {
        UINT nId;
        CControlBar* pBar;
    } rows[] = {
        { ID_VIEW_TOOLBAR, fixture.frame->GetToolBar(0) },
        { ID_VIEW_ZOOMPAN_BAR, fixture.frame->GetToolBar(1) },
        { ID_VIEW_CANVAS_BAR, fixture.frame->GetToolBar(9) },
        { ID_VIEW_STATUS_BAR, fixture.frame->GetStatusBar() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nId);
        ASSERT_TRUE(row.pBar->IsWindowVisible());
        EXPECT_EQ(chart.Query(row.nId).nChecked, 1);
        chart.Command(row.nId);
        EXPECT_FALSE(row.pBar->IsWindowVisible());
        EXPECT_EQ(chart.Query(row.nId).nChecked, 0);
        chart.Command(row.nId);
        EXPECT_TRUE(row.pBar->IsWindowVisible());
        EXPECT_EQ(chart.Query(row.nId).nChecked, 1);
    }
}

// The About box shows its build line and the picture library's notice whole: the notice wraps in a box
// tall enough for all its lines.
TEST(MainFrame, AboutBoxShowsItsTextsWhole)
{
    KelFixture fixture("KelMainFrameAbout");
    ASSERT_NE(fixture.frame, nullptr);
    int checked = 0;
    ModalScript person([&](CWnd& dialog) {
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(title, "About Tavelin");
        for (int id : { IDC_ABOUT_BUILD, IDC_ABOUT_LIBRARY }) {
            SCOPED_TRACE(id);
            HWND control = ::GetDlgItem(dialog, id);
            auto* edit = control ? qobject_cast<QPlainTextEdit*>(control->widget.data()) : nullptr;
            ASSERT_NE(edit, nullptr);
            const QString text = edit->toPlainText();
            EXPECT_FALSE(text.isEmpty());
            // Inside the frame, less the document's margins at the sides.
            const QRect room = edit->contentsRect().adjusted(4, 0, -4, 0);
            const QRect needed = QFontMetrics(edit->font()).boundingRect(room, Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), room.width()) << text.toStdString();
            EXPECT_LE(needed.height(), room.height()) << text.toStdString();
            ++checked;
        }
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    fixture.frame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_EQ(checked, 2);
}

// F1 and Help Topics open the help file; Shift+F1 makes the next command show its help instead of
// running, and Escape leaves that mode; F6 and Shift+F6 go to the next and the previous chart window.
// The program ships no help file, so each help request says that help could not be started.
TEST(MainFrame, HelpAndPaneKeysDoWhatTheFrameworkDoes)
{
    KelFixture fixture("KelHelpKeys");
    ChartDriver chart(fixture);
    ASSERT_NE(chart.view, nullptr);
    CKelView* pSecond = fixture.NewChart();
    ASSERT_NE(pSecond, nullptr);
    const CString failed("Failed to launch help.");
    struct Case {
        const char* name;
        std::function<void()> ask;
    } helpRequests[] = {
        { "F1", [&] { chart.Key(Qt::Key_F1); } },
        { "Help Topics", [&] { chart.Command(ID_HELP_FINDER); } },
    };
    for (const Case& c : helpRequests) {
        SCOPED_TRACE(c.name);
        MessageCapture messages;
        c.ask();
        EXPECT_EQ(messages.Texts(), std::vector<CString> { failed });
    }

    CKelViewport* pViewport = pSecond->GetViewport();
    const BOOL bRulers = pViewport->IsRulerVisible(CKelViewport::kHorizontal);
    {
        MessageCapture messages;
        chart.Key(Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_TRUE(CFrameWnd::IsInHelpMode());
        fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_RULERS);
        EXPECT_FALSE(CFrameWnd::IsInHelpMode());
        EXPECT_EQ(pViewport->IsRulerVisible(CKelViewport::kHorizontal), bRulers) << "the command did not run";
        EXPECT_EQ(messages.Texts(), std::vector<CString> { failed }) << "its help was asked for";
    }
    {
        MessageCapture messages;
        chart.Key(Qt::Key_F1, Qt::ShiftModifier);
        chart.Key(Qt::Key_Escape);
        EXPECT_FALSE(CFrameWnd::IsInHelpMode());
        fixture.frame->SendMessage(WM_COMMAND, ID_VIEW_RULERS);
        EXPECT_NE(pViewport->IsRulerVisible(CKelViewport::kHorizontal), bRulers) << "commands run again";
        EXPECT_TRUE(messages.Texts().empty());
    }

    auto activeView = [&] { return fixture.frame->MDIGetActive()->GetActiveView(); };
    ASSERT_EQ(activeView(), pSecond);
    QWidget* pWidget = pSecond->m_hWnd->widget.data();
    SendKey(pWidget, QEvent::KeyPress, Qt::Key_F6);
    SendKey(pWidget, QEvent::KeyRelease, Qt::Key_F6);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeView(), chart.view);
    chart.Key(Qt::Key_F6, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeView(), pSecond);
}
