#pragma once
// A property sheet: a dialog with a tab per page and the buttons OK, Cancel and Apply Now (0x3021;
// absent with PSH_NOAPPLYNOW; a Help button only with PSH_HASHELP). Pages are built when they are
// first shown. OK validates the page in front (OnKillActive), then applies every built page (OnApply)
// and ends the sheet with IDOK; a page that refuses is brought to the front and the sheet stays.
// Apply Now does the same without ending and is enabled only while a page is modified. Cancel asks
// the page in front (OnQueryCancel), resets every built page (OnReset) and ends with IDCANCEL.
//
// A derived sheet sees the three buttons first in OnCommand; the handling above follows when it
// passes the command on to CPropertySheet::OnCommand.
#include "platform/ui/CWnd.h"
#include "platform/ui/dialogs/CPropertyPage.h"

#include <memory>
#include <vector>

class CModalLoop;
class QTabBar;

#define PSH_PROPTITLE 0x00000001
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400

#define ID_APPLY_NOW 0x3021

#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh {};

    // The pages are the caller's; the sheet only shows them.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    int GetPageIndex(CPropertyPage* pPage) const;
    // FALSE when the page in front refuses to leave (its values do not validate).
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);

    // IDOK or IDCANCEL; -1 without pages. Unattended runs answer as CModalLoop says.
    virtual INT_PTR DoModal();
    // A modeless sheet; dwStyle -1: a visible popup with a caption.
    using CWnd::Create;
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0);
    void EndDialog(int nEndID);
    // Presses OK, Apply Now or Cancel as the user would.
    BOOL PressButton(int nButton);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Our own, for the pages: a page's modified state changed.
    void PageModified();
    void CancelToClose();

    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateSheetWindow(HWND parent, DWORD style);
    void AddButtons(SIZE client, CSize base);
    BOOL CreatePageWindow(CPropertyPage* page);
    BOOL ApplyAll();
    void OnOkButton();
    void OnCancelButton();
    void OnApplyButton();
    HWND ModalOwner() const;

    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    QTabBar* m_tabs = nullptr;
    RECT m_pageArea {};
    CString m_strCaption;
    std::unique_ptr<CModalLoop> m_modal;
    bool m_switching = false;
};
