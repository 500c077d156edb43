// The print loop of a view.
#include "platform/gdi/CDC.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/FileWriteError.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/commdlg/CPrintDialog.h"
#include "platform/ui/commdlg/PrinterHandles.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPrinter>
#include <string>

namespace {

// The file the pages go to, or empty: a printer's pages go to none, nor do a preview's, which are painted
// into pictures of its own (only its Print writes the file).
QString PrintFileName(QPrinter& printer)
{
    QPaintEngine* engine = printer.paintEngine();
    if (printer.outputFormat() != QPrinter::PdfFormat || !engine || engine->type() == QPaintEngine::Picture)
        return QString();
    return printer.outputFileName();
}

void TellNotPrinted(const CString& path, int nError)
{
    AfxMessageBox("Could not print to the file " + path + "\n" + FileWriteError(nError, path), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) { }

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) { }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // The printer: the one the job's dialog data name (a chart's page settings put theirs there), else
    // the application's.
    CPrintDialog* dialog = pInfo->m_pPD;
    if (!dialog->m_pd.hDevNames)
        dialog->GetDefaults();
    dialog->m_pd.hwndOwner = m_hWnd;
    QPrinter* printer = pInfo->GetPrinter();
    ApplyPrinterHandles(*printer, dialog->m_pd.hDevNames, dialog->m_pd.hDevMode);
    CString toFile = CPrintInfo::GetPrintToFile();
    bool attended = !CMessageBoxSink::IsUnattended() && qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!attended && !toFile.IsEmpty() && !pInfo->m_bPreview) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromUtf8(toFile.GetString()));
    }
    if (pInfo->m_bDirect || pInfo->m_bPreview || !attended)
        return TRUE;
    return dialog->DoModal() == IDOK;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG* msg = GetCurrentMessage();
    info.m_bDirect = msg && msg->message == WM_COMMAND && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT;
    if (OnPreparePrinting(&info))
        PrintPages(&info);
}

BOOL CView::PrintPages(CPrintInfo* pInfo)
{
    QPrinter* printer = pInfo->GetPrinter();
    const QString fileName = PrintFileName(*printer);
    if (fileName.isEmpty())
        return PrintDocument(pInfo, nullptr);
    // The printer writes the hidden file through the system's entry for its descriptor, which names
    // that file itself, whatever takes its name.
    const CString path = fileName.toUtf8().constData();
    CReplacingFile file(path);
    if (!file.IsValid()) {
        TellNotPrinted(path, file.GetError());
        return FALSE;
    }
    const std::string output = "/proc/self/fd/" + std::to_string(file.GetDescriptor());
    const BOOL bPrinted = PrintDocument(pInfo, output.c_str());
    printer->setOutputFileName(fileName); // a preview keeps its printer: its next Print goes to that file again
    if (bPrinted && !file.Commit()) {
        TellNotPrinted(path, file.GetError());
        return FALSE;
    }
    return bPrinted;
}

BOOL CView::PrintDocument(CPrintInfo* pInfo, LPCTSTR lpszOutput)
{
    CDC dc;
    if (!dc.CreateForPrinter(pInfo->GetPrinter()))
        return FALSE;
    OnBeginPrinting(&dc, pInfo);
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFO doc { sizeof(DOCINFO), title.GetString(), lpszOutput, nullptr, 0 };
    if (dc.StartDoc(&doc) <= 0) {
        OnEndPrinting(&dc, pInfo);
        AfxMessageBox("Failed to start print job.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    bool failed = false;
    pInfo->m_bContinuePrinting = TRUE;
    for (UINT page = pInfo->GetFromPage(); page <= pInfo->GetToPage(); ++page) {
        pInfo->m_nCurPage = page;
        OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        pInfo->m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&pInfo->m_rectDraw);
        if (dc.StartPage() <= 0) {
            failed = true;
            break;
        }
        OnPrint(&dc, pInfo);
        if (dc.EndPage() <= 0) {
            failed = true;
            break;
        }
    }
    if (failed)
        dc.AbortDoc();
    else
        failed = dc.EndDoc() <= 0; // a file's last bytes are written as it ends
    OnEndPrinting(&dc, pInfo);
    return !failed;
}
