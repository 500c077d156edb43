/*
 * Supplies a property page's default answers to its sheet, its title and its way back to the
 * sheet. Coming to the front loads the controls and leaving reads them, so the members are current
 * when OnApply runs. SetModified and CancelToClose reach the sheet through GetSheet, which finds
 * it only while the page has a window.
 */
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { m_psp.dwSize = sizeof(m_psp); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate)
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.pszTemplate = MAKEINTRESOURCE(nIDTemplate);
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        // The title points into m_strCaption, so that string must stay unchanged while the title
        // is in use.
        m_psp.pszTitle = m_strCaption.GetString();
    }
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(IS_INTRESOURCE(lpszTemplateName) ? UINT(UINT_PTR(lpszTemplateName)) : 0, nIDCaption)
{
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    // The cast also gives null when the page's parent is not a property sheet.
    return m_hWnd ? dynamic_cast<CPropertySheet*>(GetParent()) : nullptr;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Stored before the sheet is told, because PageModified reads the flag back from the pages.
    m_bModified = bChanged;
    if (CPropertySheet* sheet = GetSheet())
        sheet->PageModified();
}

void CPropertyPage::CancelToClose()
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first time the controls were just loaded by OnInitDialog.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// Empty because CDialog's version would go on to EndDialog, which hides the page inside its sheet.
void CPropertyPage::OnOK() { }

void CPropertyPage::OnCancel() { }

CString CPropertyPage::GetTitle() const
{
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const DialogTemplate* dialog = CDialogTemplates::Find(m_psp.pszTemplate ? m_psp.pszTemplate : m_lpszTemplateName);
    return dialog && dialog->caption ? CString(dialog->caption) : CString();
}
