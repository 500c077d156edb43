/*
 * Supplies the loading guard, change marks and check box states that the pages build on. Handlers
 * end in Mark, which stays silent during loading, and a page that was not cancelled takes its
 * snapshot as its window is destroyed.
 */
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODSheetResources.h"
#include "platform/ui/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CODPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CODPropertyPage, CPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CODPropertyPage::CODPropertyPage(UINT nIDTemplate)
    : CPropertyPage(ODSheetString(nIDTemplate))
{
    m_psp.dwFlags &= ~PSP_HASHELP;
}

BOOL CODPropertyPage::OnSetActive()
{
    CLoading loading(*this);
    return CPropertyPage::OnSetActive();
}

void CODPropertyPage::OnReset()
{
    // Set before the window goes, because OnDestroy tests it.
    m_bCancelled = TRUE;
    CPropertyPage::OnReset();
}

void CODPropertyPage::Mark(BOOL& bMark)
{
    if (m_bLoading)
        return;
    bMark = TRUE;
    SetModified();
}

void CODPropertyPage::WriteControls()
{
    CLoading loading(*this);
    UpdateData(FALSE);
}

// Without a window the members stand as they are and the read counts as successful.
BOOL CODPropertyPage::ReadControls() { return !m_hWnd || UpdateData(TRUE); }

void CODPropertyPage::EnableControls(BOOL bEnable)
{
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        pChild->EnableWindow(bEnable);
}

void CODPropertyPage::EnableItem(int nId, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->EnableWindow(bEnable);
}

void CODPropertyPage::ShowItem(int nId, BOOL bShow)
{
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CODPropertyPage::SetCheckType(int nId, UINT nType)
{
    // Only the type bits are replaced; the other button style bits in the low word are kept.
    if (CWnd* pBox = GetDlgItem(nId))
        pBox->SendMessage(BM_SETSTYLE, (pBox->GetStyle() & 0xFFFF & ~UINT(BS_TYPEMASK)) | nType, TRUE);
}

void CODPropertyPage::ShowCheck(int nId, BOOL bValue, BOOL bSame)
{
    // The type comes first, since a two-state box cannot show the indeterminate state.
    SetCheckType(nId, bSame ? BS_AUTOCHECKBOX : BS_AUTO3STATE);
    CheckDlgButton(nId, !bSame ? BST_INDETERMINATE : bValue ? BST_CHECKED : BST_UNCHECKED);
}

int CODPropertyPage::ClickedCheck(int nId)
{
    CWnd* pBox = GetDlgItem(nId);
    // The system has already advanced the box: indeterminate moves on to unchecked, so the first
    // click on a mixed value gives 0 and the next gives 1.
    if (pBox && (pBox->GetStyle() & BS_TYPEMASK) == BS_AUTO3STATE) {
        // A click leaves the indeterminate state for good.
        UINT nCheck = IsDlgButtonChecked(nId) == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
        SetCheckType(nId, BS_AUTOCHECKBOX);
        CheckDlgButton(nId, nCheck);
    }
    return int(IsDlgButtonChecked(nId));
}

void CODPropertyPage::OnDestroy()
{
    // The child controls still exist here, so the snapshot can read them; after the destruction it
    // could not.
    if (!m_bCancelled)
        TakeSnapshot();
    CPropertyPage::OnDestroy();
}
