/*
 * Edits a mapping mode with its extents and shows how long one logical unit is on each axis. Every
 * change of mode, and every extent field that loses the focus, goes through one handler: it reads
 * the controls into the members, asks the ruler for new unit lengths, writes everything back and
 * sets which extents can be edited. The mode travels as item data of the list, so list positions
 * and mode values are independent.
 */
#include "diagram/edit/dialogs/CODCoordinateMappingPage.h"
#include "diagram/edit/IODRuler.h"
#include "platform/ui/controls/WinControls.h"

namespace {

enum {
    kMapMode = 1129,
    kPhysicalX = 1130,
    kPhysicalY = 1131,
    kLogicalX = 1132,
    kLogicalY = 1133,
    kPositiveYUp = 1136,
    kXUnit = 1150,
    kYUnit = 1151,
};

const DialogItemTemplate kItems[] = {
    { 0xFFFF, "STATIC", "Mapping Mode:", SS_LEFT | WS_VISIBLE, 7, 10, 62, 8 },
    { kMapMode, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 72, 8, 90, 100 },
    { 0xFFFF, "STATIC", "Physical Extents:", SS_LEFT | WS_VISIBLE, 7, 30, 62, 8 },
    { kPhysicalX, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 72, 28, 40, 12 },
    { kPhysicalY, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 118, 28, 40, 12 },
    { 0xFFFF, "STATIC", "Logical Extents:", SS_LEFT | WS_VISIBLE, 7, 48, 62, 8 },
    { kLogicalX, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 72, 46, 40, 12 },
    { kLogicalY, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 118, 46, 40, 12 },
    { kPositiveYUp, "BUTTON", "Positive Y Up", BS_AUTOCHECKBOX | WS_DISABLED, 7, 64, 80, 10 },
    { 0xFFFF, "STATIC", "1 Logical X Unit    =", SS_LEFT | WS_VISIBLE, 7, 80, 72, 8 },
    { kXUnit, "STATIC", "", SS_LEFT | WS_VISIBLE, 82, 80, 120, 8 },
    { 0xFFFF, "STATIC", "1 Logical Y Unit    =", SS_LEFT | WS_VISIBLE, 7, 92, 72, 8 },
    { kYUnit, "STATIC", "", SS_LEFT | WS_VISIBLE, 82, 92, 120, 8 },
};

struct MapModeItem {
    const char* name;
    int nMode;
};

// The order here is only the order shown. MM_ANISOTROPIC, for example, has the value 8 but sits at
// index 1, so an index must never be stored as a mode.
const MapModeItem kMapModes[] = {
    { "MM_TEXT", MM_TEXT },
    { "MM_ANISOTROPIC", MM_ANISOTROPIC },
    { "MM_ISOTROPIC", MM_ISOTROPIC },
    { "MM_HIMETRIC", MM_HIMETRIC },
    { "MM_LOMETRIC", MM_LOMETRIC },
    { "MM_HIENGLISH", MM_HIENGLISH },
    { "MM_LOENGLISH", MM_LOENGLISH },
    { "MM_TWIPS", MM_TWIPS },
};

// "%f %s": the length of one logical unit and its unit's name.
CString UnitText(const IODRuler& ruler, BOOL bVertical)
{
    // The measure is created in the ruler's unit, and the conversion fills in its value. The axes
    // are asked separately because their scales can differ.
    CODMeasure measure(ruler.GetUnits());
    ruler.LogicalToMeasure(1.0f, measure, bVertical);
    CString strName, strText;
    strName.LoadString(CODMeasure::GetUnitNameId(measure.GetUnit()));
    strText.Format("%f %s", double(measure.GetValue()), strName.GetString());
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CODCoordinateMappingPage, CODMeasurePropPage)
ON_CBN_SELCHANGE(kMapMode, OnMappingChange)
ON_EN_KILLFOCUS(kPhysicalX, OnMappingChange)
ON_EN_KILLFOCUS(kPhysicalY, OnMappingChange)
ON_EN_KILLFOCUS(kLogicalX, OnMappingChange)
ON_EN_KILLFOCUS(kLogicalY, OnMappingChange)
END_MESSAGE_MAP()

CODCoordinateMappingPage::CODCoordinateMappingPage(IODRuler* pRuler)
    : CODMeasurePropPage(IDD, pRuler)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(
        IDD, "Coordinate Mapping", WS_CHILD | WS_CAPTION, 0, 0, 210, 106, "MS Shell Dlg", 8, kItems);
}

void CODCoordinateMappingPage::UpdateUnitTexts()
{
    // Without a ruler there is nothing to convert with, and the texts keep their previous content.
    if (!m_pRuler)
        return;
    m_strXUnit = UnitText(*m_pRuler, FALSE);
    m_strYUnit = UnitText(*m_pRuler, TRUE);
}

BOOL CODCoordinateMappingPage::OnInitDialog()
{
    for (const MapModeItem& item : kMapModes) {
        // The mode is attached at the index the list returns, so name and mode stay paired
        // wherever the item is placed.
        const int nIndex = int(SendDlgItemMessage(kMapMode, CB_ADDSTRING, 0, LPARAM(item.name)));
        SendDlgItemMessage(kMapMode, CB_SETITEMDATA, WPARAM(nIndex), LPARAM(item.nMode));
    }
    // The first exchange runs inside the base call: the list must be filled by then for
    // FindMapMode to find the stored mode, and the unit texts must be ready to be shown. The
    // handler is called last because it also sets the enabled state of the extents.
    UpdateUnitTexts();
    CODMeasurePropPage::OnInitDialog();
    OnMappingChange();
    return TRUE;
}

void CODCoordinateMappingPage::DoDataExchange(CDataExchange* pDX)
{
    CODMeasurePropPage::DoDataExchange(pDX);
    // When loading, this index selects the stored mode. When saving, the exchange replaces it with
    // the current selection, whose item data gives the new mode; with no selection the index is -1
    // and the mode stays as it was.
    int nIndex = FindMapMode(m_nMapMode);
    DDX_CBIndex(pDX, kMapMode, nIndex);
    if (pDX->m_bSaveAndValidate && nIndex >= 0)
        m_nMapMode = int(SendDlgItemMessage(kMapMode, CB_GETITEMDATA, WPARAM(nIndex)));
    DDX_Text(pDX, kPhysicalX, m_physical.cx);
    DDX_Text(pDX, kPhysicalY, m_physical.cy);
    DDX_Text(pDX, kLogicalX, m_logical.cx);
    DDX_Text(pDX, kLogicalY, m_logical.cy);
    DDX_Check(pDX, kPositiveYUp, m_bPositiveYUp);
    DDX_Text(pDX, kXUnit, m_strXUnit);
    DDX_Text(pDX, kYUnit, m_strYUnit);
}

void CODCoordinateMappingPage::OnMappingChange()
{
    // A field that cannot be read ends the update here, so neither the unit texts nor the enabled
    // state changes.
    if (!UpdateData(TRUE))
        return;
    // This must stand between the read and the write: the texts are computed after the new mode
    // and extents are in the members, and they reach the controls only through the following
    // exchange.
    UpdateUnitTexts();
    UpdateData(FALSE);
    // The other modes have a fixed scale in GDI, which ignores extents set for them.
    const BOOL bScalable = m_nMapMode == MM_ANISOTROPIC || m_nMapMode == MM_ISOTROPIC;
    for (int nId : { kPhysicalX, kPhysicalY, kLogicalX, kLogicalY }) {
        if (CWnd* pEdit = GetDlgItem(nId))
            pEdit->EnableWindow(bScalable);
    }
}

int CODCoordinateMappingPage::FindMapMode(int nMapMode)
{
    // An empty list gives -1, which the exchange shows as no selection.
    const int nCount = int(SendDlgItemMessage(kMapMode, CB_GETCOUNT));
    for (int i = 0; i < nCount; ++i) {
        if (int(SendDlgItemMessage(kMapMode, CB_GETITEMDATA, WPARAM(i))) == nMapMode)
            return i;
    }
    return -1;
}
