/*
 * Shows a list of window titles and reports the chosen one by position, not by text, so equal
 * titles stay distinct. The constructor registers the template, OnInitDialog fills the list and
 * OnOK stores the choice for GetChosen.
 */
#include "platform/ui/frames/CWindowListDialog.h"
#include "platform/ui/controls/WinControls.h"

namespace {

// The list box has no LBS_SORT: sorting would break the match between a row and the caller's
// index.
const DialogItemTemplate kItems[] = {
    { CWindowListDialog::kList, "LISTBOX", "",
        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 7, 180, 110 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 193, 7, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 193, 24, 50, 14 },
};

} // namespace

BEGIN_MESSAGE_MAP(CWindowListDialog, CDialog)
ON_LBN_DBLCLK(CWindowListDialog::kList, OnDoubleClick)
END_MESSAGE_MAP()

CWindowListDialog::CWindowListDialog(std::vector<CString> titles, int nActive, CWnd* pParent)
    : CDialog(UINT(IDD), pParent)
    , m_titles(std::move(titles))
    , m_nActive(nActive)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Select Window", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0,
        0, 250, 124, "MS Shell Dlg", 8, kItems);
}

BOOL CWindowListDialog::OnInitDialog()
{
    for (const CString& title : m_titles)
        SendDlgItemMessage(kList, LB_ADDSTRING, 0, LPARAM(title.GetString()));
    SendDlgItemMessage(kList, LB_SETCURSEL, WPARAM(m_nActive), 0);
    return CDialog::OnInitDialog();
}

void CWindowListDialog::OnOK()
{
    // Read while the list still exists, before the base class ends the dialog. With nothing
    // selected LB_GETCURSEL answers -1, the same value as no choice.
    m_nChosen = int(SendDlgItemMessage(kList, LB_GETCURSEL, 0, 0));
    CDialog::OnOK();
}
