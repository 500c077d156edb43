// The print loop of a view.
#include "platform/gdi/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/commdlg/CPrintDialog.h"
#include "platform/ui/commdlg/PrinterHandles.h"

#include <QApplication>
#include <QPrinter>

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
    CDC dc;
    if (!dc.CreateForPrinter(printer))
        return FALSE;
    OnBeginPrinting(&dc, pInfo);
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    // A preview draws into Qt's preview pages, never into a file.
    QByteArray output = pInfo->m_bPreview ? QByteArray() : printer->outputFileName().toUtf8();
    DOCINFO doc { sizeof(DOCINFO), title.GetString(), output.isEmpty() ? nullptr : output.constData(), nullptr, 0 };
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
        dc.EndDoc();
    OnEndPrinting(&dc, pInfo);
    return !failed;
}
