#pragma once
// A page of a property sheet: a child dialog built from its template when the sheet first shows it.
// The sheet calls OnSetActive when the page comes to the front, OnKillActive when it leaves (reading
// and validating its controls; FALSE keeps it in front), OnApply for OK and Apply Now (its default
// calls OnOK), OnQueryCancel and OnReset (which calls OnCancel) for Cancel. SetModified tells the
// sheet that the page holds changes, which enables Apply Now.
#include "platform/ui/dialogs/CDialog.h"

#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    LPCSTR pszTemplate;
    LPCSTR pszTitle; // the tab's text with PSP_USETITLE, else the template's caption
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp {};

    void SetModified(BOOL bChanged = TRUE);
    // Our own: whether the page holds changes since the last OK or Apply Now.
    BOOL IsModified() const { return m_bModified; }
    // Turns the sheet's Cancel into Close: the changes made cannot be taken back.
    void CancelToClose();

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;

    // The tab's text.
    CString GetTitle() const;

protected:
    CPropertySheet* GetSheet() const;

private:
    friend class CPropertySheet;
    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
};
