/*
 * Edits a scale as two lengths, one on the drawing and one in reality, each a number with its own
 * unit. The page only moves these four values between members and controls; it neither computes a
 * ratio nor converts a number when its unit changes.
 */
#include "diagram/edit/dialogs/CODDrawingScalePage.h"
#include "platform/ui/controls/WinControls.h"

namespace {

enum { kDrawing = 1140, kDrawingUnit = 1141, kReal = 1142, kRealUnit = 1143 };

const DialogItemTemplate kItems[] = {
    { 0xFFFF, "STATIC", "Drawing units", SS_LEFT | WS_VISIBLE, 7, 10, 56, 8 },
    { kDrawing, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 66, 8, 50, 12 },
    { kDrawingUnit, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 122, 8, 80, 100 },
    { 0xFFFF, "STATIC", "Represents", SS_LEFT | WS_VISIBLE, 7, 30, 56, 8 },
    { kReal, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 66, 28, 50, 12 },
    { kRealUnit, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 122, 28, 80, 100 },
};

} // namespace

CODDrawingScalePage::CODDrawingScalePage(IODRuler* pRuler)
    : CODMeasurePropPage(IDD, pRuler)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Drawing Scale", WS_CHILD | WS_CAPTION, 0, 0, 210, 100, "MS Shell Dlg", 8, kItems);
}

BOOL CODDrawingScalePage::OnInitDialog()
{
    // Both lists must be filled before the base class runs the first exchange, which selects each
    // unit by its index: unit 0 is the first entry, unit 7 the eighth. An empty list would have no
    // entry to select.
    FillUnitList(kDrawingUnit);
    FillUnitList(kRealUnit);
    return CODMeasurePropPage::OnInitDialog();
}

void CODDrawingScalePage::DoDataExchange(CDataExchange* pDX)
{
    CODMeasurePropPage::DoDataExchange(pDX);
    DDX_Text(pDX, kDrawing, m_fDrawing);
    DDX_Unit(pDX, kDrawingUnit, m_nDrawingUnit);
    DDX_Text(pDX, kReal, m_fReal);
    DDX_Unit(pDX, kRealUnit, m_nRealUnit);
}
