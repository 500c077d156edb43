#pragma once
// A view: the window that shows a document. Painting prepares the DC (OnPrepareDC) and draws
// (OnDraw); printing (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT) and the print preview
// (ID_FILE_PRINT_PREVIEW) run OnPreparePrinting, OnBeginPrinting, then for each page OnPrepareDC and
// OnPrint, and OnEndPrinting, on a printer DC. Commands that the
// view does not handle go on to its document. The view deletes itself when its window is destroyed.
#include "platform/ui/CCreateContext.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/CWnd.h"

class CDocument;

#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
    DECLARE_MESSAGE_MAP()

public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CDocument* m_pDocument = nullptr;

    virtual void OnInitialUpdate();
    // Repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    // Printing: without a known page count (max page 0xFFFF) only page 1 is printed.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Our own: the print loop of ID_FILE_PRINT after OnPreparePrinting succeeded. FALSE when the job
    // could not be started or a page failed. A print to a file (a PDF file the print dialog or the
    // preview's Print names) is written as every output is (CReplacingFile), and a file that cannot
    // be written is told with the reason.
    BOOL PrintPages(CPrintInfo* pInfo);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Sets up the printer: the print dialog with the page range, unless the print is direct, a
    // preview, or made without a person (then to CPrintInfo's file, or the default printer).
    // FALSE when the dialog was cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    void OnFilePrint();
    // Runs the printing overrides into Qt's print preview, page by page (m_bPreview is set).
    void OnFilePrintPreview();

private:
    // The pages, to the file of that name when one is given.
    BOOL PrintDocument(CPrintInfo* pInfo, LPCTSTR lpszOutput);
};
