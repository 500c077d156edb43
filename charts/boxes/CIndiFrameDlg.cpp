/*
 * Lets the user choose a person box's frame and carries that choice over to the box. The
 * constructor registers the template built from kItems, opening the window fills the controls
 * through DoDataExchange, and OK brings their values back into the public members. Each radio
 * click enables or disables the file's controls in between. ApplyTo reads nothing but those
 * members, so no box changes until the caller invokes it.
 */
#include "charts/boxes/CIndiFrameDlg.h"
#include "charts/boxes/CIndiBox.h"
#include "platform/ui/controls/CommCtrl.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/CDataExchange.h"

namespace {

// The order matters as much as the ids. DDX_Radio numbers the buttons from 1020 in this order, so
// 1020, 1023 and 1021 give 0, 1 and 2, the values of Choice; WS_GROUP on 1017 ends the radio
// group. UDS_AUTOBUDDY ties the spin to the control just before it, so 1022 must follow the width
// edit 1024.
const DialogItemTemplate kItems[] = {
    { 1020, "BUTTON", "None", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 14, 7, 38, 11 },
    { 1023, "BUTTON", "Grey Shadow", BS_AUTORADIOBUTTON | WS_VISIBLE, 14, 20, 59, 10 },
    { 1021, "BUTTON", "Other File:", BS_AUTORADIOBUTTON | WS_VISIBLE, 14, 32, 50, 10 },
    { 1017, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 25, 47, 189, 13 },
    { 1025, "STATIC", "Frame width :", SS_RIGHT | WS_VISIBLE, 40, 66, 45, 8 },
    { 1024, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 89, 63, 51, 14 },
    { 1022, "msctls_updown32", "", UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_AUTOBUDDY | WS_VISIBLE, 130,
        63, 11, 14 },
    { 1018, "BUTTON", "Use as shadow", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 148, 64, 64, 10 },
    { 1028, "STATIC", "Fill Color :", SS_RIGHT | WS_VISIBLE, 40, 86, 45, 8 },
    { 1027, "BUTTON", "Fill Color ...", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 89, 83, 51, 15 },
    { 1026, "BUTTON", "Transparent", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 148, 84, 55, 10 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 57, 109, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 115, 109, 50, 14 },
};

constexpr int kFileControls[] = { 1017, 1025, 1024, 1022, 1018, 1028, 1027, 1026 };

} // namespace

BEGIN_MESSAGE_MAP(CIndiFrameDlg, CDialog)
    ON_BN_CLICKED(1020, OnChooseNone)
    ON_BN_CLICKED(1023, OnChooseGreyShadow)
    ON_BN_CLICKED(1021, OnChooseOtherFile)
END_MESSAGE_MAP()

CIndiFrameDlg::CIndiFrameDlg()
    : CDialog(UINT(IDD))
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Edit Frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 246, 130,
        "MS Shell Dlg", 8, kItems);
}

BOOL CIndiFrameDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange writes it to the width edit; a width stored
    // earlier by the caller is replaced.
    m_nWidth = 10;
    CDialog::OnInitDialog();
    m_fileEdit.Initialize(1017, this);
    m_fileEdit.SetFileFilter("Frames (*.emf)|*.emf||");
    m_fileEdit.SetDefaultExtension("*.emf");
    m_fileEdit.SetInitialFileName("*.emf");
    // The spin is attached to its window by the exchange in the base call, so it can be used only
    // from here on. Its range repeats the limits DoDataExchange checks.
    m_spin.SetRange32(0, 900);
    m_spin.SetPos32(10);
    m_fillButton.SetColor(RGB(0, 0, 0));
    EnableFileControls();
    return TRUE;
}

void CIndiFrameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, 1020, m_nChoice);
    DDX_Text(pDX, 1024, m_nWidth);
    // Must directly follow the width's DDX_Text: a failed check returns the focus to the control
    // exchanged last.
    DDV_MinMaxInt(pDX, m_nWidth, 0, 900);
    DDX_Control(pDX, 1022, m_spin);
    DDX_Control(pDX, 1024, m_widthEdit);
    DDX_Control(pDX, 1027, m_fillButton);
    DDX_ColorWell(pDX, 1027, m_crFill);
    DDX_Text(pDX, 1017, m_sFile);
    DDX_Check(pDX, 1026, m_bTransparent);
    DDX_Check(pDX, 1018, m_bUseAsShadow);
}

void CIndiFrameDlg::OnChooseNone()
{
    // Stored directly instead of through UpdateData, so a half-typed width raises no message while
    // the user is still choosing.
    m_nChoice = choiceNone;
    EnableFileControls();
}

void CIndiFrameDlg::OnChooseGreyShadow()
{
    m_nChoice = choiceGreyShadow;
    EnableFileControls();
}

void CIndiFrameDlg::OnChooseOtherFile()
{
    m_nChoice = choiceOtherFile;
    EnableFileControls();
}

void CIndiFrameDlg::EnableFileControls()
{
    for (int nId : kFileControls) {
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(m_nChoice == choiceOtherFile);
    }
    Invalidate();
}

void CIndiFrameDlg::ApplyTo(CIndiBox& box) const
{
    switch (m_nChoice) {
    case choiceNone:
        box.RemoveFrame();
        break;
    case choiceGreyShadow:
        // The width still comes from its edit, disabled or not: 10 unless the user changed it
        // while "Other File:" was chosen.
        box.SetFrame(shadowFrameFile, "SHADOW", m_nWidth, RGB(255, 255, 255), TRUE);
        break;
    default:
        box.SetFrame(m_sFile, m_bUseAsShadow ? "SHADOW" : "CENTER", m_nWidth, m_crFill, m_bTransparent);
        break;
    }
}
