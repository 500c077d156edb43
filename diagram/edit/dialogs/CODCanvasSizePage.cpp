/*
 * Edits a canvas size as two bare numbers plus the unit they are counted in. The unit list is
 * filled before the base class initializes, because the first exchange selects the stored unit in
 * that list. Afterwards the members hold what was last exchanged, and a change of unit converts
 * from them.
 */
#include "diagram/edit/dialogs/CODCanvasSizePage.h"
#include "diagram/components/page/CODMeasure.h"
#include "platform/ui/controls/WinControls.h"

namespace {

enum { kWidth = 1134, kHeight = 1135, kUnit = 1137 };

const DialogItemTemplate kItems[] = {
    { 0xFFFF, "STATIC", "Unit of Measure:", SS_LEFT | WS_VISIBLE, 7, 10, 62, 8 },
    { kUnit, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 72, 8, 80, 100 },
    { 0xFFFF, "STATIC", "Canvas Width:", SS_LEFT | WS_VISIBLE, 7, 30, 62, 8 },
    { kWidth, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 72, 28, 60, 12 },
    { 0xFFFF, "STATIC", "Canvas Height:", SS_LEFT | WS_VISIBLE, 7, 48, 62, 8 },
    { kHeight, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 72, 46, 60, 12 },
};

} // namespace

BEGIN_MESSAGE_MAP(CODCanvasSizePage, CODMeasurePropPage)
ON_CBN_SELCHANGE(kUnit, OnUnitChange)
END_MESSAGE_MAP()

CODCanvasSizePage::CODCanvasSizePage(IODRuler* pRuler)
    : CODMeasurePropPage(IDD, pRuler)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Size and Units", WS_CHILD | WS_CAPTION, 0, 0, 210, 100, "MS Shell Dlg", 8, kItems);
}

BOOL CODCanvasSizePage::OnInitDialog()
{
    FillUnitList(kUnit);
    return CODMeasurePropPage::OnInitDialog();
}

void CODCanvasSizePage::DoDataExchange(CDataExchange* pDX)
{
    CODMeasurePropPage::DoDataExchange(pDX);
    DDX_Text(pDX, kHeight, m_fHeight);
    DDX_Text(pDX, kWidth, m_fWidth);
    DDX_Unit(pDX, kUnit, m_nUnit);
}

void CODCanvasSizePage::OnUnitChange()
{
    // The size as last exchanged, re-expressed in the unit now chosen.
    const CODMeasure width(m_nUnit, m_fWidth), height(m_nUnit, m_fHeight);
    // This read replaces m_nUnit with the new choice, so both measures must be built above it,
    // while the members still hold the old unit and size. If the read fails, nothing is converted
    // or written back.
    if (!UpdateData(TRUE))
        return;
    m_fWidth = width.GetValueIn(m_nUnit);
    m_fHeight = height.GetValueIn(m_nUnit);
    UpdateData(FALSE);
}
