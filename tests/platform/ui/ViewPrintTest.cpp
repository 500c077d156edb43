// A view paints through OnPrepareDC and OnDraw, and prints page by page through the printing
// overrides into a PDF file.
#include "platform/gdi/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CView.h"
#include "tests/platform/ui/WindowTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <string>

namespace {

class CTestView : public CView {
public:
    UINT m_maxPage = 0; // 0: leave the page count unknown
    std::vector<std::string>* m_log = nullptr;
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
        if (m_maxPage)
            pInfo->SetMaxPage(m_maxPage);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { Log("begin"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_drawArea = pInfo->m_rectDraw;
        Log("print " + std::to_string(pInfo->m_nCurPage));
        CView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { Log("end"); }
};

int PdfPages(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", { pdf });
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
        m_view->m_log = &m_log;
        m_document.m_bAutoDelete = FALSE; // a member of the fixture, not made by new
        m_document.SetTitle("Chart");
        CCreateContext context;
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 0xE900,
            &context));
        m_pdf = QString::fromStdString(m_folder.Path() + "/view.pdf");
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
    std::vector<std::string> expected = { "prepare printing", "begin", "prepare 1", "print 1", "draw printing",
        "prepare 2", "print 2", "draw printing", "end" };
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(PdfPages(m_pdf), 2);
    // The printable area in the page's logical units (tenths of a millimetre, y up).
    EXPECT_EQ(m_view->m_drawArea.left, 0);
    EXPECT_GT(m_view->m_drawArea.right, 1500);
    EXPECT_LT(m_view->m_drawArea.bottom, -2000);
}

TEST_F(ViewPrinting, WithoutAPageCountOnlyTheFirstPageIsPrinted)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(PdfPages(m_pdf), 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "draw printing"), 1);
}

TEST_F(ViewPrinting, PrintPreviewDrawsEveryPageThroughTheOverridesWithoutWaiting)
{
    m_view->m_maxPage = 3;
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    std::vector<std::string> expected = { "prepare printing", "begin", "prepare 1", "print 1", "draw printing",
        "prepare 2", "print 2", "draw printing", "prepare 3", "print 3", "draw printing", "end" };
    EXPECT_EQ(m_log, expected);
    EXPECT_FALSE(QFile::exists(m_pdf)) << "a preview writes no file";
}

TEST_F(ViewPrinting, PaintingPreparesTheDCWithoutPrintInformation)
{
    EXPECT_EQ(m_view->GetDocument(), &m_document);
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
            if (nID == 0xE103 && nCode == CN_COMMAND && !pHandlerInfo) {
                ++m_saves;
                return TRUE;
            }
            return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        }
    } document;
    m_document.RemoveView(m_view);
    document.AddView(m_view);
    EXPECT_TRUE(m_view->SendMessage(WM_COMMAND, 0xE103));
    EXPECT_EQ(document.m_saves, 1);
}

} // namespace
