// A view paints through OnPrepareDC and OnDraw, and prints page by page through the printing
// overrides into a PDF file.
#include "platform/gdi/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CView.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each printing override writes a line to the log before it hands on to the base class or the
// print loop, so the log's order is the order in which the framework calls them.
class CTestView : public CView {
public:
    UINT m_maxPage = 0; // 0: leave the page count unknown
    // Borrowed from the fixture and used by Log without a check, so it has to be set before the
    // view can receive a message that paints or prints.
    std::vector<std::string>* m_log = nullptr;
    // Copied in OnPrint for each page, so after a job it holds the last page's rectangle.
    CRect m_drawArea;

    void Log(const std::string& s) { m_log->push_back(s); }

protected:
    void OnDraw(CDC* pDC) override
    {
        Log(pDC->IsPrinting() ? "draw printing" : "draw");
        pDC->Rectangle(10, 10, 200, 100);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The base class goes first so that the mapping mode chosen below is the one that stays.
        // pInfo is null when the view paints on the screen, which then keeps its default mode.
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo) {
            pDC->SetMapMode(MM_LOMETRIC);
            Log("prepare " + std::to_string(pInfo->m_nCurPage));
        } else {
            Log("prepare screen");
        }
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        Log("prepare printing");
        // The count has to be in pInfo before DoPreparePrinting runs the preparation. With 0 it is
        // left unset, the case that prints a single page.
        if (m_maxPage)
            pInfo->SetMaxPage(m_maxPage);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { Log("begin"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The rectangle is read and the page logged before the base class is called, because that
        // call is what leads to OnDraw. Hence "print 1" comes ahead of "draw printing".
        m_drawArea = pInfo->m_rectDraw;
        Log("print " + std::to_string(pInfo->m_nCurPage));
        CView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { Log("end"); }
};

// Counts pages with the external pdfinfo tool. From a line such as "Pages:   2" it cuts the six
// characters of the label, trims the blanks and returns 2. The result is -1 when no such line is
// found.
int PdfPages(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", { pdf });
    // This is false both after 20 seconds and when the tool could not be started, so a machine
    // without it gives -1 and a failed comparison rather than a hang.
    if (!info.waitForFinished(20000))
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class ViewPrinting : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel());
        m_view = new CTestView; // a view deletes itself with its window
        // Set before Create, since creating the window may already send messages to the overrides
        // that log.
        m_view->m_log = &m_log;
        m_document.m_bAutoDelete = FALSE; // a member of the fixture, not made by new
        m_document.SetTitle("Chart");
        CCreateContext context;
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 0xE900,
            &context));
        m_pdf = QString::fromStdString(m_folder.Path() + "/view.pdf");
        // The setting is static and so shared by the whole process. TearDown clears it, or the
        // next test's printing would go to this test's folder.
        CPrintInfo::SetPrintToFile(m_pdf.toUtf8().constData());
    }
    void TearDown() override { CPrintInfo::SetPrintToFile(nullptr); }

    TempFolder m_folder;
    CRecordingWnd m_parent;
    CDocument m_document;
    CTestView* m_view = nullptr;
    std::vector<std::string> m_log;
    QString m_pdf;
};

TEST_F(ViewPrinting, TwoPagesGoThroughThePrintingOverridesIntoTwoPdfPages)
{
    m_view->m_maxPage = 2;
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // "begin" and "end" enclose the whole job, while the device context is prepared anew for each
    // page before that page is printed.
    std::vector<std::string> expected = { "prepare printing", "begin", "prepare 1", "print 1", "draw printing",
        "prepare 2", "print 2", "draw printing", "end" };
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(PdfPages(m_pdf), 2);
    // The printable area in the page's logical units (tenths of a millimetre, y up).
    EXPECT_EQ(m_view->m_drawArea.left, 0);
    EXPECT_GT(m_view->m_drawArea.right, 1500);
    // In MM_LOMETRIC y grows upward from the top of the page, so the bottom edge is negative:
    // below -2000 means more than 200 mm tall, as 1500 above means more than 150 mm wide.
    EXPECT_LT(m_view->m_drawArea.bottom, -2000);
}

TEST_F(ViewPrinting, WithoutAPageCountOnlyTheFirstPageIsPrinted)
{
    // m_maxPage is still 0 here, so OnPreparePrinting sets no page count.
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(PdfPages(m_pdf), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "draw printing"), 1);
}

TEST_F(ViewPrinting, PrintPreviewDrawsEveryPageThroughTheOverridesWithoutWaiting)
{
    m_view->m_maxPage = 3;
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    // The log is complete as soon as SendMessage returns: all three pages were drawn within the
    // command, with no event loop run by the test.
    std::vector<std::string> expected = { "prepare printing", "begin", "prepare 1", "print 1", "draw printing",
        "prepare 2", "print 2", "draw printing", "prepare 3", "print 3", "draw printing", "end" };
    EXPECT_EQ(m_log, expected);
    EXPECT_FALSE(QFile::exists(m_pdf)) << "a preview writes no file";
}

// A print to a file, made by the print command or by a preview's Print, is written as every output is:
// an earlier file is replaced, a pipe (with a reader waiting on it, which would have taken the pages) and
// a write-protected file are refused with the reason and left as they were, and no hidden file is left.
// A preview's pages go to no file.
TEST_F(ViewPrinting, APrintToAFileIsWrittenAsAnOutput)
{
    struct Row {
        const char* name;
        const char* file;
        // Except for the pipe, this word is also written as the file's content, so a later
        // comparison with it shows whether the file was touched.
        const char* there; // "earlier", "pipe" or "protected"
        bool bPreview;
        std::string told; // empty: printed
    };
    const std::string pipe = "It is not a file but a pipe, a device or a socket: only a file is replaced.";
    const std::string protectedFile = "The file is write-protected: it is not replaced.";
    const Row rows[] = {
        { "an earlier file", "a.pdf", "earlier", false, "" },
        { "a pipe", "b.pdf", "pipe", false, pipe },
        { "a write-protected file", "c.pdf", "protected", false, protectedFile },
        { "a preview's Print to an earlier file", "d.pdf", "earlier", true, "" },
        { "a preview's Print to a write-protected file", "e.pdf", "protected", true, protectedFile },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = m_folder.File(row.file);
        const std::string there = row.there;
        int reader = -1;
        if (there == "pipe") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            // A non-blocking open for reading succeeds at once although nobody writes yet. With a
            // reader present, a writer's open would not block either, so pages sent to the pipe
            // would really go in.
            reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        } else {
            // The content is written before the permissions are reduced, as the file cannot be
            // written normally afterwards.
            m_folder.Write(row.file, there);
            if (there == "protected")
                std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        }
        // Made anew for each row, so the texts compared below belong to this row's print alone.
        MessageCapture messages;
        if (row.bPreview) {
            // The preview rows put the path on the printer itself instead of using SetPrintToFile.
            // info and printer are declared before the preview widget, so they outlive it and the
            // lambda that refers to info.
            CPrintInfo info;
            info.m_bPreview = TRUE;
            QPrinter* printer = info.GetPrinter();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(path));
            QPrintPreviewWidget preview(printer);
            QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter*) { m_view->PrintPages(&info); });
            preview.updatePreview();
            // Checked between the two steps: updatePreview has drawn the pages by now, and the
            // file must still hold its old text. After print() this could no longer be told.
            EXPECT_EQ(TempFolder::Read(path), there) << "the preview's pages";
            preview.print();
        } else {
            CPrintInfo::SetPrintToFile(path.c_str());
            m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        }
        if (row.told.empty()) {
            EXPECT_TRUE(messages.Texts().empty());
            // A PDF file starts with these four characters, so this also shows that the old text
            // "earlier" is gone.
            EXPECT_EQ(TempFolder::Read(path).compare(0, 4, "%PDF"), 0);
        } else {
            // The whole list is compared, so a refusal must be told exactly once, with the path on
            // the first line and the reason on the second.
            EXPECT_EQ(messages.Texts(),
                std::vector<CString> { CString("Could not print to the file ") + path.c_str() + "\n" + row.told.c_str() });
        }
        if (reader >= 0) {
            char byte = 0;
            // read gives 0 when no writer has the pipe open and -1 when one has but sent nothing.
            // A result of 1 would mean that a byte of the output came through.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went through the pipe";
            ::close(reader);
        } else if (there == "protected") {
            EXPECT_EQ(TempFolder::Read(path), "protected");
        }
    }
    // Runs after all rows, so a leftover from any of them is found. The iterator leaves out "."
    // and "..", so a leading dot can only be a hidden entry's.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no hidden file is left";
}

TEST_F(ViewPrinting, PaintingPreparesTheDCWithoutPrintInformation)
{
    EXPECT_EQ(m_view->GetDocument(), &m_document);
    // Invalidate marks the area and UpdateWindow paints it at once, so the log can be read without
    // running the event loop. The exact match also shows that nothing was painted during SetUp.
    m_view->Invalidate();
    m_view->UpdateWindow();
    EXPECT_EQ(m_log, (std::vector<std::string> { "prepare screen", "draw" }));
}

TEST_F(ViewPrinting, CommandsTheViewDoesNotHandleGoToItsDocument)
{
    class CCommandDoc : public CDocument {
    public:
        int m_saves = 0;
        BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
        {
            // A null pHandlerInfo means the command is to be carried out. With a non-null one the
            // framework only asks who would handle it, and that must not count as a save.
            if (nID == 0xE103 && nCode == CN_COMMAND && !pHandlerInfo) {
                ++m_saves;
                return TRUE;
            }
            return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        }
    } document;
    // The view is taken from the fixture's document before it joins the other, so it belongs to
    // one at a time. Losing its last view does not delete m_document, because SetUp cleared
    // m_bAutoDelete.
    m_document.RemoveView(m_view);
    document.AddView(m_view);
    EXPECT_TRUE(m_view->SendMessage(WM_COMMAND, 0xE103));
    EXPECT_EQ(document.m_saves, 1);
}

} // namespace
