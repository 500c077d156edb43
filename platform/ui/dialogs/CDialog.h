#pragma once
// The class library's dialog: a window built from a registered template (CDialogTemplates), run
// modally (DoModal) or modelessly (Create). WM_INITDIALOG calls OnInitDialog, which loads the controls
// from the members (UpdateData(FALSE)); OK reads them back with validation (UpdateData(TRUE)) and
// ends the dialog with IDOK only when that succeeds; Cancel ends it with IDCANCEL. Tab, Enter, Escape
// and the arrows of radio groups work as in the system's dialogs (IsDialogMessage).
//
// Unattended runs and tests never wait on a dialog; see CModalLoop.
#include "platform/ui/CWnd.h"
#include "platform/ui/dialogs/CDataExchange.h"
#include "platform/ui/dialogs/CDialogTemplates.h"

#include <memory>

class CModalLoop;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()

public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // A modeless dialog, shown when its template has WS_VISIBLE.
    using CWnd::Create;
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog with the result; hides a modeless one.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The default push button (MAKELONG(id, DC_HASDEFID)), pressed by Enter.
    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void MapDialogRect(LPRECT lpRect) const;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The owner of a modal dialog (GetSafeOwner of the parent).
    HWND ModalOwner() const;
    // Creates the window of the template and initialises it (WM_INITDIALOG); FALSE on failure.
    BOOL CreateAndInitialise(const DialogTemplate& dialog, HWND parent);

    std::unique_ptr<CModalLoop> m_modal; // while the dialog runs modally
};
