#pragma once
// What a view's printing works with: the page range, the page being printed, the area to draw on,
// whether it is a preview, and the printer the pages go to.
#include "platform/base/CRect.h"
#include "platform/base/CString.h"

#include <memory>

class QPrinter;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    BOOL m_bDirect = FALSE; // print without the print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE; // OnPrepareDC clears it to end the job
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the printable area of the page in logical units, set before OnPrint

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    // 0xFFFF (the default) means that the number of pages is not known.
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The range chosen in the print dialog; all pages when none was chosen.
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    void SetPageRange(UINT nFromPage, UINT nToPage);

    // Our own: the printer of this job (made with the system's default printer).
    QPrinter* GetPrinter() const { return m_printer.get(); }
    // Our own: prints made without a person (hidden runs, tests) go to this PDF file; empty for the
    // default printer.
    static void SetPrintToFile(LPCTSTR lpszPath);
    static CString GetPrintToFile();

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
    std::unique_ptr<QPrinter> m_printer;
};
