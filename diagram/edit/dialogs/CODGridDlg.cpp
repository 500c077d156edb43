/*
 * Edits grid settings held in public members, which the caller fills before the dialog runs and
 * reads afterwards. Both spacings and both limits are plain numbers in one common unit, and the
 * exchange compares them directly. The unit should therefore be set before the dialog opens, as
 * its name is written beside the fields only during initialization.
 */
#include "diagram/edit/dialogs/CODGridDlg.h"
#include "platform/ui/controls/WinControls.h"

namespace {

enum {
    kAngleSnap = 1003,
    kColor = 1082,
    kHorzSpacing = 1083,
    kVertSpacing = 1084,
    kGridVisible = 1085,
    kSnapToGrid = 1118,
    kHorzUnit = 1138,
    kVertUnit = 1139,
};

const DialogItemTemplate kItems[] = {
    { kGridVisible, "BUTTON", "Grid &Visible", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 7, 80, 10 },
    { kSnapToGrid, "BUTTON", "&Snap To Grid", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 20, 80, 10 },
    { kAngleSnap, "BUTTON", "&Angle Snap", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 33, 80, 10 },
    { 0xFFFF, "STATIC", "Grid &Color:", SS_LEFT | WS_VISIBLE, 7, 51, 44, 8 },
    { kColor, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 56, 48, 40, 14 },
    { 0xFFFF, "BUTTON", "Grid Spacing", BS_GROUPBOX | WS_VISIBLE, 7, 68, 160, 48 },
    { 0xFFFF, "STATIC", "&Horizontal:", SS_LEFT | WS_VISIBLE, 14, 83, 40, 8 },
    { kHorzSpacing, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 56, 81, 44, 12 },
    { kHorzUnit, "STATIC", "Inches", SS_LEFT | WS_VISIBLE, 104, 83, 60, 8 },
    { 0xFFFF, "STATIC", "&Vertical:", SS_LEFT | WS_VISIBLE, 14, 99, 40, 8 },
    { kVertSpacing, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 56, 97, 44, 12 },
    { kVertUnit, "STATIC", "Inches", SS_LEFT | WS_VISIBLE, 104, 99, 60, 8 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 176, 7, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 176, 24, 50, 14 },
};

} // namespace

CODGridDlg::CODGridDlg(CWnd* pParent)
    : CDialog(UINT(IDD), pParent)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Grid Properties", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
        0, 0, 233, 123, "MS Shell Dlg", 8, kItems);
}

void CODGridDlg::SetUnits(WORD nUnit)
{
    m_nUnit = nUnit;
    // The limits are converted and not just relabeled: the default 0.01 to 12 inches keeps its
    // real lengths in the new unit. The spacings m_fHorzSpacing and m_fVertSpacing are left alone,
    // so the caller must supply them in that unit.
    m_minSpacing = CODMeasure(nUnit, m_minSpacing);
    m_maxSpacing = CODMeasure(nUnit, m_maxSpacing);
}

BOOL CODGridDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strUnit;
    // Replaces the "Inches" that the template puts beside both fields, whichever unit is set.
    strUnit.LoadString(CODMeasure::GetUnitNameId(m_nUnit));
    SetDlgItemText(kHorzUnit, strUnit);
    SetDlgItemText(kVertUnit, strUnit);
    return TRUE;
}

void CODGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kGridVisible, m_bGridVisible);
    DDX_Check(pDX, kSnapToGrid, m_bSnapToGrid);
    DDX_Check(pDX, kAngleSnap, m_bAngleSnap);
    DDX_Text(pDX, kVertSpacing, m_fVertSpacing);
    // The range check has to follow the exchange of its own field directly, because a failure
    // returns the focus to the field exchanged last. An out-of-range value stops the exchange, so
    // the fields after it are not read.
    DDV_MinMaxFloat(pDX, m_fVertSpacing, m_minSpacing.GetValue(), m_maxSpacing.GetValue());
    DDX_Text(pDX, kHorzSpacing, m_fHorzSpacing);
    DDV_MinMaxFloat(pDX, m_fHorzSpacing, m_minSpacing.GetValue(), m_maxSpacing.GetValue());
    // The color well is attached to its control before its color is exchanged on the next line.
    DDX_Control(pDX, kColor, m_colorWell);
    DDX_ColorWell(pDX, kColor, m_crGridColor);
}
