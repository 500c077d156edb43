/*
 * Keeps the values of a measurement dialog in its page objects and converts the canvas size
 * between logical units and the unit entered. The constructors make the pages at once, so the
 * setters can fill them before DoModal or Create adds the visible ones to the sheet. Conversions
 * read unit, scale and mapping from the pages at the moment of the call. A caller therefore sets
 * those three first and the canvas size last.
 */
#include "diagram/edit/dialogs/CODMeasurePropSheet.h"
#include "diagram/edit/dialogs/CODCanvasSizePage.h"
#include "diagram/edit/dialogs/CODCoordinateMappingPage.h"
#include "diagram/edit/dialogs/CODDrawingScalePage.h"
#include "diagram/model/CODComponent.h"

CODMeasurePropSheet::CODMeasurePropSheet(UINT nIDCaption, CWnd* pParent, UINT iSelectPage, DWORD dwPages)
    : CPropertySheet(nIDCaption, pParent, iSelectPage)
{
    MakePages(dwPages);
}

CODMeasurePropSheet::CODMeasurePropSheet(LPCTSTR lpszCaption, CWnd* pParent, UINT iSelectPage, DWORD dwPages)
    : CPropertySheet(lpszCaption, pParent, iSelectPage)
{
    MakePages(dwPages);
}

// Defaulted here and not in the header, because the unique_ptr members need the complete page
// types to delete them and the header only declares those by name.
CODMeasurePropSheet::~CODMeasurePropSheet() = default;

void CODMeasurePropSheet::MakePages(DWORD dwPages)
{
    // 0 becomes 0x7, all three flags. A value such as 0x5 makes the canvas size and mapping pages
    // only, and GetScaleFactor then answers 1.
    if (dwPages == 0)
        dwPages = kCanvasSizePage | kDrawingScalePage | kCoordinateMappingPage;
    if (dwPages & kCanvasSizePage)
        m_pCanvasSize = std::make_unique<CODCanvasSizePage>(this);
    if (dwPages & kDrawingScalePage)
        m_pDrawingScale = std::make_unique<CODDrawingScalePage>(this);
    if (dwPages & kCoordinateMappingPage)
        m_pMapping = std::make_unique<CODCoordinateMappingPage>(this);
    ResetPages();
}

void CODMeasurePropSheet::ResetPages()
{
    // The drawing scale page is not touched, so calling this again later keeps the scale it holds.
    if (m_pCanvasSize) {
        m_pCanvasSize->m_nUnit = OD_INCHES;
        m_pCanvasSize->m_fWidth = 0.0f;
        m_pCanvasSize->m_fHeight = 0.0f;
    }
    if (m_pMapping) {
        m_pMapping->m_nMapMode = MM_ANISOTROPIC;
        m_pMapping->m_physical = CSize(1000, 1000);
        m_pMapping->m_logical = CSize(1000, 1000);
        m_pMapping->m_bPositiveYUp = FALSE;
    }
}

// The index test lets this run before every opening: a page already in the sheet is not added
// twice when DoModal is called again.
void CODMeasurePropSheet::AddPages()
{
    // The mapping page only carries values: it is never added.
    if (m_pCanvasSize && GetPageIndex(m_pCanvasSize.get()) < 0)
        AddPage(m_pCanvasSize.get());
    if (m_pDrawingScale && GetPageIndex(m_pDrawingScale.get()) < 0)
        AddPage(m_pDrawingScale.get());
}

INT_PTR CODMeasurePropSheet::DoModal()
{
    AddPages();
    return CPropertySheet::DoModal();
}

BOOL CODMeasurePropSheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    AddPages();
    return CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle);
}

// ---- The caller's values

void CODMeasurePropSheet::SetMapMode(int nMapMode)
{
    if (m_pMapping)
        m_pMapping->m_nMapMode = nMapMode;
}

int CODMeasurePropSheet::GetMapMode() const { return m_pMapping ? m_pMapping->m_nMapMode : MM_TEXT; }

void CODMeasurePropSheet::SetPhysicalExtents(const CSize& size)
{
    if (m_pMapping)
        m_pMapping->m_physical = size;
}

CSize CODMeasurePropSheet::GetPhysicalExtents() const { return m_pMapping ? m_pMapping->m_physical : CSize(0, 0); }

void CODMeasurePropSheet::SetLogicalExtents(const CSize& size)
{
    if (m_pMapping)
        m_pMapping->m_logical = size;
}

CSize CODMeasurePropSheet::GetLogicalExtents() const { return m_pMapping ? m_pMapping->m_logical : CSize(0, 0); }

void CODMeasurePropSheet::SetPositiveYUp(BOOL bUp)
{
    if (m_pMapping)
        m_pMapping->m_bPositiveYUp = bUp;
}

BOOL CODMeasurePropSheet::GetPositiveYUp() const { return m_pMapping && m_pMapping->m_bPositiveYUp; }

// Converts into the unit the page holds now, through this sheet's own ruler methods. Each axis is
// converted separately, FALSE going with the width and TRUE with the height, since the mapping's
// extents may differ between x and y.
void CODMeasurePropSheet::SetCanvasSize(const CSize& size)
{
    if (!m_pCanvasSize)
        return;
    CODMeasure width(m_pCanvasSize->m_nUnit), height(m_pCanvasSize->m_nUnit);
    LogicalToMeasure(float(size.cx), width, FALSE);
    LogicalToMeasure(float(size.cy), height, TRUE);
    m_pCanvasSize->m_fWidth = width.GetValue();
    m_pCanvasSize->m_fHeight = height.GetValue();
}

// The reverse of SetCanvasSize, using whatever unit, scale and mapping the pages hold now. The
// casts drop the fraction, so 299.6 becomes 299.
CSize CODMeasurePropSheet::GetCanvasSize() const
{
    if (!m_pCanvasSize)
        return CSize(0, 0);
    float cx = 0.0f, cy = 0.0f;
    MeasureToLogical(CODMeasure(m_pCanvasSize->m_nUnit, m_pCanvasSize->m_fWidth), cx, FALSE);
    MeasureToLogical(CODMeasure(m_pCanvasSize->m_nUnit, m_pCanvasSize->m_fHeight), cy, TRUE);
    return CSize(int(cx), int(cy));
}

void CODMeasurePropSheet::GetDrawingScale(CODMeasure& drawing, CODMeasure& real) const
{
    if (!m_pDrawingScale)
        return;
    drawing = CODMeasure(m_pDrawingScale->m_nDrawingUnit, m_pDrawingScale->m_fDrawing);
    real = CODMeasure(m_pDrawingScale->m_nRealUnit, m_pDrawingScale->m_fReal);
}

// ---- The ruler of the values entered

void CODMeasurePropSheet::SetUnits(WORD nUnit)
{
    // Only the unit changes, not the numbers beside it: a width of 2 in inches becomes 2 of the
    // new unit. Call SetCanvasSize afterwards to keep the same logical size.
    if (m_pCanvasSize)
        m_pCanvasSize->m_nUnit = nUnit;
}

WORD CODMeasurePropSheet::GetUnits() const { return m_pCanvasSize ? m_pCanvasSize->m_nUnit : WORD(OD_INCHES); }

void CODMeasurePropSheet::SetDrawingScale(const CODMeasure& drawing, const CODMeasure& real)
{
    if (!m_pDrawingScale)
        return;
    m_pDrawingScale->m_fDrawing = drawing.GetValue();
    m_pDrawingScale->m_nDrawingUnit = drawing.GetUnit();
    m_pDrawingScale->m_fReal = real.GetValue();
    m_pDrawingScale->m_nRealUnit = real.GetUnit();
}

float CODMeasurePropSheet::GetScaleFactor() const
{
    // Tested first because GetDrawingScale would leave both locals as constructed, with no scale
    // to compute from.
    if (!m_pDrawingScale)
        return 1.0f;
    CODMeasure drawing, real;
    GetDrawingScale(drawing, real);
    return ScaleFactor(drawing, real, 1.0f);
}

// Goes through the getters rather than the page, so that without a mapping page the static
// conversion gets MM_TEXT and zero extents instead of a null pointer.
void CODMeasurePropSheet::GetLogicalUnitSize(CODMeasure& x, CODMeasure& y) const
{
    CODMeasure::GetLogicalUnitSize(GetMapMode(), GetLogicalExtents(), GetPhysicalExtents(), x, y);
}
