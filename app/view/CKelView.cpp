#include "app/view/CKelView.h"
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/document/CProperties.h"
#include "app/frame/CKelApp.h"
#include "resources/KelResource.h"

IMPLEMENT_DYNCREATE(CKelView, CView)

BEGIN_MESSAGE_MAP(CKelView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_COMMAND(ID_CHART_PROPERTIES, OnChartProperties)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CKelView::~CKelView()
{
    if (CKelApp* pApp = KelApp())
        pApp->OnViewDestroyed(this);
}

CKelDoc* CKelView::GetDocument() const { return dynamic_cast<CKelDoc*>(m_pDocument); }

CKelController* CKelView::GetController() { return dynamic_cast<CKelController*>(m_viewport.GetController()); }

int CKelView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_viewport.Create(this, nullptr))
        return -1;
    if (CKelDoc* pDoc = GetDocument())
        m_viewport.SetModel(&pDoc->GetModel());
    return 0;
}

void CKelView::OnInitialUpdate()
{
    EnableToolTips();
    CView::OnInitialUpdate();
    m_viewport.OnInitialUpdate();
    // A chart file opened in the window.
    if (CKelController* pController = GetController())
        pController->ShowStartBox();
}

void CKelView::OnDraw(CDC* pDC) { m_viewport.Draw(pDC); }

void CKelView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    m_viewport.PreparePrintDC(pDC, pInfo);
}

BOOL CKelView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Printing and its preview only look at the chart: that they give pages without a printer here the
    // printer at hand does not make the chart one to save.
    CODModel& model = GetDocument()->GetModel();
    const BOOL bModified = model.IsModified();
    const BOOL bPrepared = m_viewport.PreparePrinting(pInfo) && DoPreparePrinting(pInfo);
    model.SetModified(bModified);
    return bPrepared;
}

void CKelView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { m_viewport.PrintPage(pDC, pInfo); }

void CKelView::OnFilePrintPreview()
{
    // The preview gives its pages on the printer at hand, which a chart without a printer of its own
    // (or with units of its own) takes on while they are prepared; the chart keeps its page settings.
    CODPageSettings& settings = GetDocument()->GetModel().GetPageSettings();
    const CODPageSettings kept = settings;
    CView::OnFilePrintPreview();
    settings = kept;
}

BOOL CKelView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The viewport is made in WM_CREATE: it cannot see that message.
    if (message != WM_CREATE && m_viewport.GetWindow() && m_viewport.OnWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CKelView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return GetDocument() && m_viewport.GetWindow() && m_viewport.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CKelView::OnSize(UINT, int cx, int cy)
{
    Default();
    m_viewport.SetSize(cx, cy);
    Default();
}

void CKelView::OnChartProperties()
{
    CProperties dialog(this);
    dialog.SetDocument(GetDocument());
    MvcViewport::DC dc(&m_viewport, TRUE);
    dialog.SetScreenDpi(dc.GetDeviceCaps(LOGPIXELSX));
    dialog.DoModal();
}
