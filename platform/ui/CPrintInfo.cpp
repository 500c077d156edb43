/*
 * Keeps a print job's page range in the data of a print dialog it owns, so the dialog, the view
 * and the print loop work on the same numbers.
 */
#include "platform/ui/CPrintInfo.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/commdlg/CPrintDialog.h"

namespace {

// One path for the whole process, shared by every job; the function-local static is constructed on
// first use.
CString& PrintToFile()
{
    static CString path;
    return path;
}

} // namespace

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
}

CPrintInfo::~CPrintInfo()
{
    PRINTDLG& pd = m_pPD->m_pd;
    delete pd.hDC;
    PRINTDLG application {};
    // Fetched just to compare handles: a block the application printer still uses must outlive
    // this job.
    AfxGetAppPrinter()->GetPrinterDeviceDefaults(&application);
    if (pd.hDevNames != application.hDevNames)
        GlobalFree(pd.hDevNames);
    if (pd.hDevMode != application.hDevMode)
        GlobalFree(pd.hDevMode);
    // Last, because pd refers to data inside the dialog.
    delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = WORD(nMinPage); }

// Clamped before narrowing: 70000 becomes 0xFFFF, whereas a bare WORD cast would leave 4464.
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = WORD(std::min(nMaxPage, 0xFFFFu)); }

UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }

UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

UINT CPrintInfo::GetFromPage() const { return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage(); }

UINT CPrintInfo::GetToPage() const { return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage(); }

void CPrintInfo::SetPageRange(UINT nFromPage, UINT nToPage)
{
    m_pPD->m_pd.Flags |= PD_PAGENUMS;
    m_pPD->m_pd.nFromPage = WORD(nFromPage);
    m_pPD->m_pd.nToPage = WORD(nToPage);
}

QPrinter* CPrintInfo::GetPrinter() const { return m_pPD->GetPrinter(); }

void CPrintInfo::SetPrintToFile(LPCTSTR lpszPath) { PrintToFile() = lpszPath ? lpszPath : ""; }

CString CPrintInfo::GetPrintToFile() { return PrintToFile(); }
