/*
 * Adjusts the base dialog at both ends of its life: a button goes once the base has set up, and
 * layout waits for destruction, however the dialog was closed.
 */
#include "app/dialogs/KELComponentDlg.h"
#include "charts/boxes/CIndiBox.h"

KELComponentDlg::~KELComponentDlg()
{
    for (int i = 0; i < m_comps.GetCount(); ++i) {
        if (auto* pBox = dynamic_cast<CIndiBox*>(m_comps.GetAt(i)))
            pBox->LayOut();
    }
}

BOOL KELComponentDlg::OnInitDialog()
{
    CODComponentDlg::OnInitDialog();
    if (CWnd* pDelete = GetDlgItem(kDelete)) {
        // Hiding alone would leave the button enabled.
        pDelete->EnableWindow(FALSE);
        pDelete->ShowWindow(SW_HIDE);
    }
    return TRUE;
}
