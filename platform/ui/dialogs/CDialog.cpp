/*
 * Takes a dialog from its template to its result. DoModal and the Create overloads meet in
 * CreateAndInitialise, which makes the window and sends it WM_INITDIALOG; the message map passes
 * that to HandleInitDialog and so to OnInitDialog. A modal run is told apart by m_modal, which
 * DoModal sets before the window exists and clears after it is gone; EndDialog and WindowProc test
 * it to know whether there is a loop to end. A template has to be registered before either path is
 * taken, or creation fails.
 */
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/CModalLoop.h"
#include "platform/ui/dialogs/DialogWindow.h"
#include "platform/ui/user/WindowHandle.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate)
    , m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate))
    , m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName)
    , m_pParentWnd(pParentWnd)
{
    if (lpszTemplateName && IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = UINT(UINT_PTR(lpszTemplateName));
}

CDialog::~CDialog()
{
    // The live test comes before the last one, which reads through the handle; a window that now
    // points to another object is left alone.
    if (m_hWnd && IsLiveWindow(m_hWnd) && m_hWnd->wnd == this)
        DestroyWindow();
}

HWND CDialog::ModalOwner() const
{
    CWnd* pOwner = GetSafeOwner(m_pParentWnd);
    return pOwner ? pOwner->m_hWnd : nullptr;
}

BOOL CDialog::CreateAndInitialise(const DialogTemplate& dialog, HWND parent)
{
    if (m_hWnd)
        return FALSE;
    HWND hwnd = CreateDialogWindow(dialog, parent, this);
    if (!hwnd || m_hWnd != hwnd)
        return FALSE;
    HWND first = ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
    // A nonzero answer asks for the default focus on the first tab stop; an OnInitDialog that sets
    // the focus itself returns FALSE to keep it. The control is tested again because the handler
    // may have destroyed it.
    if (SendMessage(WM_INITDIALOG, WPARAM(first), 0) && first && IsLiveWindow(first))
        ::SetFocus(first);
    // Read again after the handler has run, so a window lost during initialisation counts as a
    // failure.
    return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* dialog = CDialogTemplates::Find(m_lpszTemplateName);
    if (!dialog || m_hWnd)
        return -1;
    if (CModalLoop::AnswersAtOnce())
        return IDCANCEL;
    // Made before the window, so that an EndDialog called from OnInitDialog has a place for its
    // result; Run then returns that result without waiting.
    m_modal = std::make_unique<CModalLoop>();
    HWND owner = ModalOwner();
    if (!CreateAndInitialise(*dialog, owner)) {
        m_modal.reset();
        return -1;
    }
    int result = m_modal->Run(*this, owner, IDCANCEL);
    // Skipped when the window went during the run. The loop object is reset only afterwards,
    // because WindowProc looks at it while the window is being destroyed.
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    m_modal.reset();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    // A help id set earlier, by the constructor for instance, is kept.
    if (!m_nIDHelp)
        m_nIDHelp = nIDTemplate;
    return CreateIndirect(CDialogTemplates::Find(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    return CreateIndirect(CDialogTemplates::Find(lpszTemplateName), pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* pTemplate, CWnd* pParentWnd)
{
    if (!pTemplate)
        return FALSE;
    // Without a parent here, the one given to the constructor stays in use.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!CreateAndInitialise(*pTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr))
        return FALSE;
    if (pTemplate->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (m_modal) {
        m_modal->End(nResult);
        return;
    }
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the user was told what to correct; the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A modal dialog whose window goes (destroyed by its owner, say) ends as cancelled.
    if (message == WM_DESTROY && m_modal && !m_modal->HasEnded())
        m_modal->End(IDCANCEL);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Property pages and other child dialogs leave the keyboard to the dialog they sit in.
    if (!m_hWnd || (GetStyle() & WS_CHILD))
        return FALSE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

DWORD CDialog::GetDefID() const { return DWORD(SendMessage(DM_GETDEFID)); }

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->m_hWnd)
        return;
    pWndCtrl->SetFocus();
    // DLGC_HASSETSEL marks a control with selectable text, such as an edit; 0 to -1 selects all of
    // it, so that typing replaces it.
    if (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const
{
    if (HWND next = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE))
        ::SetFocus(next);
}

void CDialog::PrevDlgCtrl() const
{
    if (HWND previous = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE))
        ::SetFocus(previous);
}

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
