/*
 * Builds the zoom dialog from a template held in code and moves one number between its combo box
 * and m_nMagnification. The constructor registers the template, OnInitDialog fills the list, and
 * DoDataExchange copies and checks the value.
 */
#include "diagram/edit/dialogs/CODZoomDlg.h"
#include "platform/ui/controls/WinControls.h"

namespace {

constexpr int kMagnification = 1109;

// Positions and sizes are in dialog units. The combo box's height of 70 includes its dropped list.
const DialogItemTemplate kItems[] = {
    { 0xFFFF, "STATIC", "Magnification %:", SS_LEFT | WS_VISIBLE, 7, 9, 58, 8 },
    { kMagnification, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 66, 7, 48, 70 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 123, 7, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 123, 24, 50, 14 },
};

} // namespace

CODZoomDlg::CODZoomDlg(CWnd* pParent)
    : CODZoomDlg(IDD, pParent)
{
}

CODZoomDlg::CODZoomDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Zoom", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 180,
        45, "MS Shell Dlg", 8, kItems);
}

BOOL CODZoomDlg::OnInitDialog()
{
    // Filled before the base call, whose data exchange then writes the current magnification into
    // the box.
    for (const char* item : { "50", "75", "100", "200" })
        SendDlgItemMessage(kMagnification, CB_ADDSTRING, 0, LPARAM(item));
    return CDialog::OnInitDialog();
}

void CODZoomDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDV_MinMaxInt must directly follow the DDX call of the control it checks. With the default
    // limits a typed 250 is accepted though the list lacks it, and 500 is refused.
    DDX_Text(pDX, kMagnification, m_nMagnification);
    DDV_MinMaxInt(pDX, m_nMagnification, m_nMinMagnification, m_nMaxMagnification);
}
