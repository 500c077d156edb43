// An application with a multiple-document template: File New and File Open make a document in a new
// MDI child frame with its view, the frame shows the template's menu while a child is active, a file
// open already is not opened twice, and closing the last window closes the document.
#include "platform/base/CRuntimeClass.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/app/CMultiDocTemplate.h"
#include "platform/ui/app/CRecentFileList.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "platform/ui/dialogs/CModalLoop.h"
#include "platform/ui/frames/CMDIChildWnd.h"
#include "platform/ui/frames/MenuBar.h"
#include "tests/platform/ui/app/AppTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

CDocTemplate* TheTemplate(CWinApp& app)
{
    POSITION pos = app.GetFirstDocTemplatePosition();
    return app.GetNextDocTemplate(pos);
}

CString Title(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return text;
}

TEST(DocTemplate, FileNewMakesADocumentInAnActiveChildFrame)
{
    MdiFixture fixture("KelDocTemplateNew");
    ASSERT_NE(fixture.frame, nullptr);
    EXPECT_EQ(Title(fixture.frame), "Main");
    HMENU ownMenu = ::GetMenu(fixture.frame->m_hWnd);
    ASSERT_NE(ownMenu, nullptr);

    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW); // routed to the application
    CMDIChildWnd* child = fixture.frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = DYNAMIC_DOWNCAST(CTestView, child->GetActiveView());
    ASSERT_NE(view, nullptr);
    auto* document = DYNAMIC_DOWNCAST(CTestDoc, view->GetDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(view->m_initialUpdates, 1);
    EXPECT_EQ(document->GetTitle(), "Doc1");
    EXPECT_EQ(document->GetDocTemplate(), TheTemplate(fixture.app));
    EXPECT_EQ(fixture.frame->GetActiveDocument(), document);
    EXPECT_EQ(Title(fixture.frame), "Main - Doc1");
    EXPECT_EQ(
        ::GetMenu(fixture.frame->m_hWnd), static_cast<CMultiDocTemplate*>(TheTemplate(fixture.app))->m_hMenuShared);
    // The child and its view live inside the frame's MDI area.
    QMdiArea* area = qobject_cast<QMdiArea*>(fixture.frame->GetMainWindowWidget()->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);

    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CMDIChildWnd* second = fixture.frame->MDIGetActive();
    ASSERT_NE(second, child);
    EXPECT_EQ(second->GetActiveDocument()->GetTitle(), "Doc2");
    EXPECT_EQ(CTestDoc::s_alive, 2);

    // Closing a window closes its document; the other child becomes the active one.
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(CTestDoc::s_alive, 1);
    EXPECT_EQ(fixture.frame->MDIGetActive(), child);
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(CTestDoc::s_alive, 0);
    EXPECT_EQ(fixture.frame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(fixture.frame->m_hWnd), ownMenu) << "without a child the frame shows its own menu";
    EXPECT_EQ(Title(fixture.frame), "Main");
}

// A shown frame activates a new child as soon as the child's window appears, before the child
// frame has finished loading: the template's menu must already be the child's by then.
TEST(DocTemplate, AShownFrameSwitchesToTheTemplatesMenu)
{
    MdiFixture fixture("KelDocTemplateShown");
    ASSERT_NE(fixture.frame, nullptr);
    fixture.frame->ShowWindow(SW_SHOW);
    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_NE(fixture.frame->MDIGetActive(), nullptr);
    EXPECT_EQ(
        ::GetMenu(fixture.frame->m_hWnd), static_cast<CMultiDocTemplate*>(TheTemplate(fixture.app))->m_hMenuShared);
}

TEST(DocTemplate, OpenReadsTheFileOnceAndRemembersIt)
{
    TempFolder folder;
    std::string path = folder.File("chart.tst");
    WriteTestDocument(path, "one line");
    MdiFixture fixture("KelDocTemplateOpen");
    fixture.app.LoadStdProfileSettings(4);

    CDocument* opened = fixture.app.OpenDocumentFile(path.c_str());
    auto* document = dynamic_cast<CTestDoc*>(opened);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_text, "one line");
    EXPECT_EQ(document->GetTitle(), "chart.tst");
    EXPECT_EQ(document->GetPathName(), QFileInfo(QString::fromStdString(path)).absoluteFilePath().toUtf8().constData());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ((*fixture.app.m_pRecentFileList)[0], document->GetPathName());

    // The same file again, by another spelling of its path: the open document, in no new window.
    std::string other = folder.Path() + "/./chart.tst";
    EXPECT_EQ(fixture.app.OpenDocumentFile(other.c_str()), opened);
    EXPECT_EQ(CTestDoc::s_alive, 1);
}

TEST(DocTemplate, AFileThatCannotBeReadIsReportedAndLeavesNoWindow)
{
    TempFolder folder;
    std::string path = folder.Write("damaged.tst", std::string("\xFF\xFF\xFF", 3));
    MdiFixture fixture("KelDocTemplateDamaged");
    MessageCapture messages;
    EXPECT_EQ(fixture.app.OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(fixture.app.OpenDocumentFile(folder.File("missing.tst").c_str()), nullptr);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_TRUE(messages.Texts()[0].Find("damaged.tst") >= 0);
    EXPECT_TRUE(messages.Texts()[1].Find("File not found") >= 0);
    EXPECT_EQ(fixture.frame->MDIGetActive(), nullptr);
    EXPECT_EQ(CTestDoc::s_alive, 0);
}

// A child frame that asks to be shown as it is made, maximised, as a program's document windows do.
class CShownChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CShownChildFrame)

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style |= WS_VISIBLE | WS_MAXIMIZE;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
};

IMPLEMENT_DYNCREATE(CShownChildFrame, CMDIChildWnd)

// With two documents open, the second in front, a file that cannot be read: no window of it shows
// while its failure is told, and the second stays in front, also once the window made for it is
// deleted; the windows that opened show their views. Whether the frames ask to be shown as they are
// made or not.
TEST(DocTemplate, AFileThatCannotBeReadLeavesTheWindowInFrontInFront)
{
    for (CRuntimeClass* pFrameClass : { RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CShownChildFrame) }) {
        SCOPED_TRACE(pFrameClass->m_lpszClassName);
        TempFolder folder;
        MdiFixture fixture("KelDocTemplateFailedFront");
        ASSERT_NE(fixture.frame, nullptr);
        fixture.frame->ShowWindow(SW_SHOW);
        TheTemplate(fixture.app)->m_pFrameClass = pFrameClass;
        std::vector<CFrameWnd*> frames;
        for (const char* name : { "first.tst", "second.tst" }) {
            const std::string path = folder.File(name);
            WriteTestDocument(path, name);
            ASSERT_NE(fixture.app.OpenDocumentFile(path.c_str()), nullptr);
            frames.push_back(fixture.frame->MDIGetActive());
            ASSERT_NE(frames.back(), nullptr);
            EXPECT_TRUE(frames.back()->GetActiveView()->IsWindowVisible()) << name;
        }
        QMdiArea* area = qobject_cast<QMdiArea*>(fixture.frame->GetMainWindowWidget()->centralWidget());
        ASSERT_NE(area, nullptr);
        auto shown = [&] {
            int count = 0;
            for (QMdiSubWindow* sub : area->subWindowList())
                count += sub->isVisible() ? 1 : 0;
            return count;
        };
        std::vector<std::pair<CFrameWnd*, int>> told; // the window in front and the windows shown
        CMessageBoxSink::Hook previous = CMessageBoxSink::SetHook([&](const MessageBoxCall&) {
            told.emplace_back(fixture.frame->MDIGetActive(), shown());
            return IDOK;
        });
        const std::string damaged = folder.Write("damaged.tst", std::string("\xFF\xFF\xFF", 3));
        EXPECT_EQ(fixture.app.OpenDocumentFile(damaged.c_str()), nullptr);
        CMessageBoxSink::SetHook(previous);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, frames[1]);
        EXPECT_EQ(told[0].second, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(fixture.frame->MDIGetActive(), frames[1]);
        EXPECT_EQ(area->subWindowList().size(), 2);
    }
}

TEST(DocTemplate, FileOpenAsksWithTheTemplatesFilter)
{
    TempFolder folder;
    std::string path = folder.File("asked.tst");
    WriteTestDocument(path, "asked for");
    MdiFixture fixture("KelDocTemplateAsk");
    std::vector<std::pair<CString, CString>> filters;
    CModalLoop::Hook previous = CModalLoop::SetHook([&](CWnd& target) {
        auto& dialog = dynamic_cast<CFileDialog&>(target);
        filters = dialog.GetFilters();
        dialog.SetResult(path.c_str());
        dialog.EndDialog(IDOK);
    });
    fixture.frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    CModalLoop::SetHook(previous);
    EXPECT_EQ(filters,
        (std::vector<std::pair<CString, CString>> { { "Test Files (*.tst)", "*.tst" }, { "All Files (*.*)", "*" } }));
    CMDIChildWnd* child = fixture.frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(static_cast<CTestDoc*>(child->GetActiveDocument())->m_text, "asked for");
}

} // namespace
