#pragma once
// What a view's printing works with: the page range, the page being printed, the area to draw on,
// whether it is a preview, and the print dialog (m_pPD) whose data name the printer and whose Qt
// printer the pages go to. The job frees the DC and the printer blocks of its dialog data when it
// ends, except the application printer's own blocks (CPrintDialog::GetDefaults).
#include "platform/base/CRect.h"
#include "platform/base/CString.h"

class CPrintDialog;
class QPrinter;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD; // owned
    BOOL m_bDirect = FALSE; // print without the print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE; // OnPrepareDC clears it to end the job
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the printable area of the page in logical units, set before OnPrint

    void SetMinPage(UINT nMinPage);
    // 0xFFFF (the default) means that the number of pages is not known.
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range chosen in the print dialog; all pages when none was chosen.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    void SetPageRange(UINT nFromPage, UINT nToPage);

    // Our own: the printer of this job (made with the system's default printer).
    QPrinter* GetPrinter() const;
    // Our own: prints made without a person (hidden runs, tests) go to this PDF file; empty for the
    // default printer.
    static void SetPrintToFile(LPCTSTR lpszPath);
    static CString GetPrintToFile();
};
