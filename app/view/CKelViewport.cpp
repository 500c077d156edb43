/*
 * Display switches travel from the profile through the constructor into the viewport, and back
 * through SaveSwitches at destruction; ruler visibility waits in between until Create can apply
 * it. For the picture, DrawToDib takes its canvas from GetDibRect and gives CODBandRenderer two
 * callbacks, one that sets the mapping and one that paints the background through FillBackground.
 * DrawModel works on the viewport's own bounds and origin, so it has to put both back after
 * drawing.
 */
#include "app/view/CKelViewport.h"
#include "app/controller/CKelController.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODBandRenderer.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/image/SECImage.h"
#include "platform/ui/app/CWinApp.h"
#include "resources/KelResource.h"

#include <algorithm>

namespace {

int ProfileInt(const char* section, const char* entry, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? int(pApp->GetProfileInt(section, entry, nDefault)) : nDefault;
}

void WriteProfileInt(const char* section, const char* entry, int nValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(section, entry, nValue);
}

} // namespace

CKelViewport::CKelViewport()
{
    m_nMinZoom = 10;
    m_nMaxZoom = 1000;
    // Section and entry names must match those in SaveSwitches, or a switch falls back to the
    // default given here at the next start.
    m_bCutMarks = ProfileInt("Switch", "CutMarksVisible", 1);
    m_bSnapToGrid = ProfileInt("Switch", "SnapToGrid", 0);
    m_bAngleSnap = ProfileInt("Switch", "AngleSnap", 0);
    m_bGridVisible = ProfileInt("Switch", "GridVisible", 1);
    m_bPagesVisible = ProfileInt("Switch", "PagesVisible", 1);
    m_bRulersVisible = ProfileInt("Switch", "RulersVisible", 0);
}

// The rulers belong to the base part, which is still whole while this body runs, so SaveSwitches
// can ask them for their state.
CKelViewport::~CKelViewport() { SaveSwitches(); }

void CKelViewport::SaveSwitches()
{
    WriteProfileInt("Switch", "CutMarksVisible", m_bCutMarks ? 1 : 0);
    WriteProfileInt("Switch", "SnapToGrid", m_bSnapToGrid ? 1 : 0);
    WriteProfileInt("Switch", "AngleSnap", m_bAngleSnap ? 1 : 0);
    WriteProfileInt("Switch", "GridVisible", m_bGridVisible ? 1 : 0);
    WriteProfileInt("Switch", "PagesVisible", m_bPagesVisible ? 1 : 0);
    // Once there are rulers, their present state counts, as m_bRulersVisible keeps only what the
    // constructor read. A viewport that never got its window writes that value back unchanged.
    BOOL bRulers = GetHorizontalRuler() ? IsRulerVisible(kHorizontal) : m_bRulersVisible;
    WriteProfileInt("Switch", "RulersVisible", bRulers ? 1 : 0);
    if (CODRuler* pRuler = GetRuler())
        WriteProfileInt("Settings", "UnitsOfMeasure", WORD(pRuler->GetUnits()));
}

// The rulers exist only once the window part is made: their stored visibility is applied then.
BOOL CKelViewport::Create(CWnd* pWnd, CMvcVisualPart* pContainer)
{
    if (!Base::Create(pWnd, pContainer))
        return FALSE;
    ShowRuler(kHorizontal, m_bRulersVisible);
    ShowRuler(kVertical, m_bRulersVisible);
    return TRUE;
}

BOOL CKelViewport::CreateController()
{
    SetController(new CKelController(this), TRUE);
    return TRUE;
}

void CKelViewport::DrawPageBounds(CDC* pDC, const CRect& rcLogical)
{
    if (!pDC->IsPrinting()) {
        CRect rc = rcLogical;
        Base::DrawPageBounds(pDC, rc);
        return;
    }
    int cxPage = GetPageWidth();
    int cyPage = GetPageHeight();
    if (!m_bCutMarks || cxPage == 0 || cyPage == 0)
        return;
    CPen dotted(PS_DOT, 0, RGB(128, 128, 128));
    CPen* pOldPen = pDC->SelectObject(&dotted);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // A page marks only its left and top edges, and neither where it lies at 0, so an edge shared
    // by two pages is drawn by the later one. With pages 800 wide, the page at 0 draws no vertical
    // line and the next draws one at x = 800.
    if (rcLogical.left != 0) {
        pDC->MoveTo(rcLogical.left, rcLogical.top);
        pDC->LineTo(rcLogical.left, rcLogical.bottom + cyPage);
    }
    if (rcLogical.top != 0) {
        pDC->MoveTo(rcLogical.left, rcLogical.top + 1);
        pDC->LineTo(rcLogical.right + cxPage, rcLogical.top + 1);
    }
    // The dotted pen is a local: it must be out of the device context before it is destroyed.
    pDC->SelectObject(pOldPen);
    pDC->SetBkMode(nOldMode);
}

void CKelViewport::DrawModel(CDC* pDC)
{
    CRect savedBounds = GetBounds();
    CPoint savedOrigin = GetLogOrigin();
    FitBoundsToModel();
    DrawComponents(pDC, nullptr);
    // The class-qualified calls skip virtual dispatch, so the saved values go back without running
    // any override of these setters.
    CMvcVisualComponent::SetOrigin(savedBounds.left, savedBounds.top);
    CMvcVisualComponent::SetSize(savedBounds.Width(), savedBounds.Height());
    ILogCoordinatesImpl::SetLogOrigin(savedOrigin.x, savedOrigin.y);
}

CRect CKelViewport::GetDibRect()
{
    CRect canvas(GetVirtualOrigin(), GetVirtualSize());
    // A negative extent would leave left greater than right: origin 0 with width -100 becomes -100
    // to 0.
    canvas.NormalizeRect();
    return canvas;
}

int CKelViewport::DrawToDib(SECImage* pImage, CDC*)
{
    CODModel* pModel = GetODModel();
    if (!pImage || !pModel)
        return 0;
    CRect canvas = GetDibRect();
    if (canvas.IsRectEmpty())
        return 0;
    // Said before the memory is asked for: a large chart takes a while, or more memory than there is.
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    CString size;
    // Widened before multiplying, since the byte count can pass the int range: 40000 x 30000
    // pixels take 3,600,000,000 bytes, shown as 3515625.
    size.Format("Attempting to build a %ld Kilo byte uncompressed image.",
        long(static_cast<long long>(canvas.Width()) * canvas.Height() * 3 / 1024));
    progress.SetText(size);
    CODBandRenderer renderer(
        pModel,
        [&canvas](CDC* pDC) {
            pDC->SetMapMode(MM_TEXT);
            // The canvas may start anywhere: with left at -50, logical x = -50 lands on device x =
            // 0.
            pDC->SetWindowOrg(canvas.left, canvas.top);
            pDC->SetViewportOrg(0, 0);
        },
        [this, &canvas](CDC* pDC, const CRect& rcBand) {
            CRect rc;
            // A band that lies wholly outside the canvas gives an empty intersection and is left
            // unpainted.
            if (rc.IntersectRect(&rcBand, &canvas))
                FillBackground(pDC, rc);
        });
    return renderer.Render(pImage, canvas.Size()) ? 1 : 0;
}

void CKelViewport::FillBackground(CDC* pDC, const CRect& rcLogical)
{
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    COLORREF color = pModel->GetBackgroundColor();
    if (rcLogical.Width() < kTile && rcLogical.Height() < kTile) {
        pDC->FillSolidRect(&rcLogical, color);
    } else {
        for (int y = rcLogical.top; y < rcLogical.bottom; y += kTile)
            for (int x = rcLogical.left; x < rcLogical.right; x += kTile) {
                // The last tile of a row or column is cut at the rectangle's edge: a width of
                // 40000 from 0 gives tiles starting at 0, 16000 and 32000, the last 8000 wide.
                CRect tile(x, y, std::min(x + kTile, rcLogical.right), std::min(y + kTile, rcLogical.bottom));
                pDC->FillSolidRect(&tile, color);
            }
    }
    DrawBackgroundComponent(pDC, rcLogical);
}
