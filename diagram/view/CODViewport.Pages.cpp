// Printer pages: the printable page size in logical units, the pages the model is cut into, their
// boundaries on screen, and printing them.
#include "diagram/view/CODViewport.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/model/CODModel.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/CPrintInfo.h"

#include <QPrinter>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

int PageMapMode(DWORD dwUnit) { return dwUnit == PSD_INTHOUSANDTHSOFINCHES ? MM_HIENGLISH : MM_HIMETRIC; }

// The first page line at or after nFrom, on the grid from nOrigin in steps of nStep; the origin's own
// edge carries no line, so the first line is never nOrigin itself.
LONGLONG FirstLineFrom(LONGLONG nFrom, LONGLONG nOrigin, LONGLONG nStep)
{
    LONGLONG nRest = std::llabs(nOrigin - nFrom) % nStep;
    LONGLONG nLine = nRest == 0 ? nFrom : nFrom + nStep - nRest;
    return nLine == nOrigin ? nLine + nStep : nLine;
}

// The same downwards from nFrom, for a y axis that points up (the origin edge is the model's bottom).
LONGLONG FirstLineDownFrom(LONGLONG nFrom, LONGLONG nOrigin, LONGLONG nStep)
{
    LONGLONG nRest = std::llabs(nOrigin - nFrom) % nStep;
    LONGLONG nLine = nRest == 0 ? nFrom : nFrom - nStep + nRest;
    return nLine == nOrigin ? nLine - nStep : nLine;
}

} // namespace

void CODViewport::ComputePageSize()
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CODPageSettings& settings = pModel->GetPageSettings();
    DWORD dwUnit = settings.GetUnits();
    CSize paper = settings.GetPaperSize();
    RECT margins, minMargins;
    settings.GetMargins(margins);
    GetPrinterMinMargins(AfxGetAppPrinter(), minMargins, dwUnit);
    // No printer gave the settings a paper: the pages are those of the output printing then goes to.
    SIZE output;
    if ((paper.cx <= 0 || paper.cy <= 0) && GetOutputPageWithoutPrinter(dwUnit, output, minMargins))
        paper = output;
    LONGLONG width = LONGLONG(paper.cx) - (minMargins.left + minMargins.right) - (margins.left + margins.right);
    LONGLONG height = LONGLONG(paper.cy) - (minMargins.top + minMargins.bottom) - (margins.top + margins.bottom);
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return;
    int cx = int(width), cy = int(height);
    ConvertToLogical(PageMapMode(dwUnit), cx, cy);
    m_nPageWidth = cx;
    m_nPageHeight = cy;
}

int CODViewport::CountPages()
{
    if (m_nPageWidth <= 0 || m_nPageHeight <= 0)
        return 0;
    CSize size = GetVirtualSize();
    LONGLONG across = (LONGLONG(size.cx) + m_nPageWidth - 1) / m_nPageWidth;
    LONGLONG down = (LONGLONG(size.cy) + m_nPageHeight - 1) / m_nPageHeight;
    return int(std::min<LONGLONG>(across * down, INT_MAX));
}

CRect CODViewport::GetPageRect(int nPage)
{
    if (nPage < 1 || m_nPageWidth <= 0 || m_nPageHeight <= 0)
        return CRect(0, 0, 0, 0);
    CSize size = GetVirtualSize();
    int across = int((LONGLONG(size.cx) + m_nPageWidth - 1) / m_nPageWidth);
    int col = across ? (nPage - 1) % across : 0;
    int row = across ? (nPage - 1) / across : 0;
    CPoint origin = GetVirtualOrigin();
    if (m_nYAxisDirection == -1)
        origin.y += size.cy;
    int d = m_nYAxisDirection;
    return CRect(origin.x + col * m_nPageWidth, origin.y + d * row * m_nPageHeight, origin.x + (col + 1) * m_nPageWidth,
        origin.y + d * (row + 1) * m_nPageHeight);
}

BOOL CODViewport::IsPageEmpty(int nPage)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return TRUE;
    CRect rc = GetPageRect(nPage);
    rc.NormalizeRect();
    CODComponentSet comps;
    return pModel->GetComponentsIntersectingRect(comps, rc) == 0;
}

void CODViewport::DrawPageBounds(CDC* pDC, const CRect& rcLogical)
{
    if (m_nPageWidth <= 0 || m_nPageHeight <= 0 || !m_bPagesVisible || pDC->IsPrinting())
        return;
    CPen pen(PS_DASH, 0, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CPoint origin = GetVirtualOrigin();
    // Each line runs from the model's edge, clipped to the update rectangle, whatever part is repainted:
    // begun at the rectangle's edge, its dashes would stand shifted against those of the rest of it.
    const CSize size = GetVirtualSize();
    const int top = origin.y,
              bottom = int(std::clamp(LONGLONG(origin.y) + size.cy, LONGLONG(INT_MIN), LONGLONG(INT_MAX)));
    const int left = origin.x,
              right = int(std::clamp(LONGLONG(origin.x) + size.cx, LONGLONG(INT_MIN), LONGLONG(INT_MAX)));
    // A boundary on the update rectangle's first edge is drawn too: a repaint that starts on a page
    // line must not lose it.
    for (LONGLONG x = FirstLineFrom(rcLogical.left, origin.x, m_nPageWidth); x <= rcLogical.right; x += m_nPageWidth) {
        pDC->MoveTo(int(x), top);
        pDC->LineTo(int(x), bottom);
    }
    if (m_nYAxisDirection == 1) {
        for (LONGLONG y = FirstLineFrom(rcLogical.top, origin.y, m_nPageHeight); y <= rcLogical.bottom;
             y += m_nPageHeight) {
            pDC->MoveTo(left, int(y));
            pDC->LineTo(right, int(y));
        }
    } else {
        LONGLONG bottomEdge = LONGLONG(origin.y) + GetVirtualSize().cy;
        for (LONGLONG y = FirstLineDownFrom(rcLogical.bottom, bottomEdge, m_nPageHeight); y >= rcLogical.top;
             y -= m_nPageHeight) {
            pDC->MoveTo(left, int(y));
            pDC->LineTo(right, int(y));
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldPen);
}

BOOL CODViewport::PreparePrinting(CPrintInfo* pInfo)
{
    ComputePageSize();
    int nPages = CountPages();
    int nLast = 0;
    for (int i = 1; i <= nPages; ++i) {
        if (!IsPageEmpty(i))
            nLast = i;
    }
    // A model without anything on its pages still prints one (blank) page rather than a job of none.
    pInfo->SetMaxPage(UINT(std::max(nLast, 1)));
    CODModel* pModel = GetODModel();
    if (!pModel)
        return TRUE;
    pModel->ConvertPageUnits(m_pRuler->GetUnits());
    pModel->GetPageSettings().SelectPrinter(AfxGetAppPrinter());
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    pModel->SetupPrintInfo(pd);
    if (QPrinter* pPrinter = pInfo->GetPrinter()) {
        DEVMODEA dm {};
        if (ReadDevMode(pd.hDevMode, dm))
            ApplyDevModeToPrinter(*pPrinter, dm);
        CDevNamesText names;
        if (ReadDevNames(pd.hDevNames, names) && AfxGetPrinterCatalog()->IsInstalled(names.device))
            pPrinter->setPrinterName(QString::fromUtf8(names.device.GetString()));
    }
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    delete pd.hDC;
    return TRUE;
}

void CODViewport::PreparePrintDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pInfo) {
        SetupDC(pDC, TRUE);
        return;
    }
    CPoint saved = GetLogOrigin();
    CRect page = GetPageRect(int(pInfo->m_nCurPage));
    CRect margins = GetMarginsLogical();
    ILogCoordinatesImpl::SetLogOrigin(page.left - margins.left, page.top - m_nYAxisDirection * margins.top);
    SetupDC(pDC, FALSE);
    SetLogOrigin(saved.x, saved.y);
}

void CODViewport::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    CRect page = GetPageRect(int(pInfo->m_nCurPage));
    page.NormalizeRect();
    DrawRect(pDC, page);
}

void CODViewport::LoadPrinterSettings()
{
    if (CODModel* pModel = GetODModel())
        pModel->GetPageSettings().GetApplicationPrinter(AfxGetAppPrinter());
}

CRect CODViewport::GetMarginsLogical()
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return CRect(0, 0, 0, 0);
    CODPageSettings& settings = pModel->GetPageSettings();
    RECT rc;
    settings.GetMargins(rc);
    int nMode = PageMapMode(settings.GetUnits());
    int left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    ConvertToLogical(nMode, left, top);
    ConvertToLogical(nMode, right, bottom);
    return CRect(left, top, right, bottom);
}
