/*
 * Builds a window with a row of tabs, child dialogs as pages and a row of buttons, and passes
 * control between them. CreateSheetWindow sizes the sheet for its largest page, while a page's own
 * window is made when SetActivePage first needs it. Tab clicks and program calls both go through
 * SetActivePage; m_switching is set while the code itself moves or removes a tab, so that the tab
 * bar's signal is ignored. Button presses arrive in OnCommand, and OK and Apply share ApplyAll.
 * The sheet holds plain pointers to its pages, which must outlive their use here.
 */
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/CModalLoop.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/dialogs/DialogWindow.h"
#include "platform/ui/user/WindowHandle.h"

#include <QFrame>
#include <QTabBar>
#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

const DialogTemplate* PageTemplate(const CPropertyPage* page)
{
    // A template set in m_psp wins over the one the page was constructed with.
    return CDialogTemplates::Find(page->m_psp.pszTemplate ? page->m_psp.pszTemplate : page->m_lpszTemplateName);
}

} // namespace

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof(m_psh); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet()
{
    m_strCaption.LoadString(nIDCaption);
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet()
{
    m_strCaption = pszCaption ? pszCaption : "";
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd && IsLiveWindow(m_hWnd) && m_hWnd->wnd == this)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || std::find(m_pages.begin(), m_pages.end(), pPage) != m_pages.end())
        return;
    m_pages.push_back(pPage);
    // In a sheet already built only the tab is added; m_pageArea stays, and the new page's window
    // is later fitted to it.
    if (m_tabs)
        m_tabs->addTab(QString::fromUtf8(pPage->GetTitle().GetString()));
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[size_t(nPage)];
    // Keeps m_active on the same page: with page 3 in front, removing page 1 makes it 2. Removing
    // the front page leaves -1, so that SetActivePage below does not ask the removed page for
    // leave.
    if (nPage == m_active)
        m_active = -1;
    else if (nPage < m_active)
        --m_active;
    m_pages.erase(m_pages.begin() + nPage);
    if (page->m_hWnd)
        page->DestroyWindow();
    if (m_tabs) {
        // Removing a tab can change the current one and emit currentChanged, which must not switch
        // pages here.
        m_switching = true;
        m_tabs->removeTab(nPage);
        m_switching = false;
    }
    // The page that moved into the gap comes to the front, or the new last one: of pages 0 to 2,
    // removing a front page 2 brings up 1.
    if (m_hWnd && m_active < 0 && !m_pages.empty())
        SetActivePage(std::min(nPage, GetPageCount() - 1));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return m_hWnd ? GetPage(m_active) : GetPage(int(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_active : int(m_psh.nStartPage); }

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Before the window exists this only picks the start page, which CreateSheetWindow reads.
    if (!m_hWnd) {
        m_psh.nStartPage = UINT(nPage);
        return TRUE;
    }
    if (nPage == m_active)
        return TRUE;
    CPropertyPage* leaving = GetPage(m_active);
    // Asked before anything changes, so a page that refuses stays in front. For the first page
    // m_active is -1 and nobody is asked.
    if (leaving && !leaving->OnKillActive())
        return FALSE;
    CPropertyPage* page = m_pages[size_t(nPage)];
    // The old page is hidden only after this succeeds, so a failure does not leave the sheet
    // blank.
    if (!page->m_hWnd && !CreatePageWindow(page))
        return FALSE;
    if (leaving && leaving->m_hWnd)
        leaving->ShowWindow(SW_HIDE);
    // Set before OnSetActive, so that a page asking for the active page from there gets itself.
    m_active = nPage;
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    if (m_tabs) {
        // Brings the tab along after a call from the program; after a click it is already in
        // place.
        m_switching = true;
        m_tabs->setCurrentIndex(nPage);
        m_switching = false;
    }
    return TRUE;
}

BOOL CPropertySheet::CreatePageWindow(CPropertyPage* page)
{
    const DialogTemplate* found = PageTemplate(page);
    if (!found)
        return FALSE;
    // A copy, because the registered template is shared. The page must be a child whatever its
    // template says, and stays hidden until SetActivePage shows it.
    DialogTemplate child = *found;
    child.style = (child.style | WS_CHILD) & ~WS_VISIBLE;
    // Reset before the window is made, so that a SetModified in OnInitDialog is kept. Pages get
    // new windows when a sheet is run again, hence the reset each time.
    page->m_bFirstSetActive = TRUE;
    page->m_bModified = FALSE;
    if (!page->CreateAndInitialise(child, m_hWnd))
        return FALSE;
    page->MoveWindow(&m_pageArea, FALSE);
    return TRUE;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText ? lpszText : "";
    if (m_hWnd)
        SetWindowText(m_strCaption.GetString());
}

HWND CPropertySheet::ModalOwner() const
{
    CWnd* pOwner = GetSafeOwner(m_pParentWnd);
    return pOwner ? pOwner->m_hWnd : nullptr;
}

BOOL CPropertySheet::CreateSheetWindow(HWND parent, DWORD style)
{
    if (m_hWnd || m_pages.empty())
        return FALSE;
    // The size is provisional: the final one depends on the tabs, which need this window as their
    // parent.
    if (!CreateEmptyDialogWindow(m_strCaption.GetString(), style & ~WS_VISIBLE, SIZE { 1, 1 }, parent, this))
        return FALSE;
    CSize base = DialogBaseUnits(DialogFont(nullptr, 0));
    // Margins of 7 dialog units, a unit being a quarter of the base width and an eighth of the
    // base height: a base of 6 by 13 pixels gives 10 and 11.
    int mx = 7 * base.cx / 4;
    int my = 7 * base.cy / 8;
    SIZE pages { 0, 0 };
    for (CPropertyPage* page : m_pages) {
        if (const DialogTemplate* dialog = PageTemplate(page)) {
            SIZE size = DialogPixelSize(*dialog);
            // Width and height grow separately: pages of 200 by 150 and 180 by 170 need an area of
            // 200 by 170.
            pages.cx = std::max(pages.cx, size.cx);
            pages.cy = std::max(pages.cy, size.cy);
        }
    }
    m_tabs = new QTabBar(m_hWnd->widget);
    m_tabs->setDrawBase(false);
    for (CPropertyPage* page : m_pages)
        m_tabs->addTab(QString::fromUtf8(page->GetTitle().GetString()));
    // Every tab shows: a sheet of many pages grows wider than its pages.
    pages.cx = std::max<LONG>(pages.cx, m_tabs->sizeHint().width());
    int tabHeight = m_tabs->sizeHint().height();
    m_pageArea = RECT { mx, my + tabHeight, mx + pages.cx, my + tabHeight + pages.cy };
    // Below the pages come a margin, a button 14 units high and a margin. With my 11, tabs 25
    // high, pages 200 high and a base height of 13, the pages end at 236 and the height is 236 +
    // 11 + 22 + 11 = 280.
    SIZE client { pages.cx + 2 * mx, m_pageArea.bottom + my + 14 * base.cy / 8 + my };
    SetWindowPos(nullptr, 0, 0, client.cx, client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_tabs->setGeometry(mx, my, pages.cx, tabHeight);
    auto* frame = new QFrame(m_hWnd->widget);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // One pixel larger than the pages on each side and lowered behind them, so that only its
    // border shows.
    frame->setGeometry(mx - 1, m_pageArea.top - 1, pages.cx + 2, pages.cy + 2);
    frame->lower();
    m_tabs->show();
    frame->show();
    AddButtons(client, base);
    // Connected after the tabs are added, since the first tab added becomes current and would emit
    // the signal before the layout is done.
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_tabs, [this](int index) {
        if (m_switching)
            return;
        // The tab bar has already moved by now, so a refused switch must put the tab back.
        if (!SetActivePage(index)) {
            m_switching = true;
            m_tabs->setCurrentIndex(m_active);
            m_switching = false;
        }
    });
    // A start index past the end becomes the last page: 7 in a sheet of 3 gives 2. The clamp
    // relies on the test for an empty sheet above. With m_active at -1, even page 0 gets a full
    // switch.
    int start = std::clamp(int(m_psh.nStartPage), 0, GetPageCount() - 1);
    m_active = -1;
    return SetActivePage(start);
}

void CPropertySheet::AddButtons(SIZE client, CSize base)
{
    struct Button {
        UINT id;
        LPCTSTR text;
        bool shown;
    };
    const Button buttons[] = {
        { IDOK, "OK", true },
        { IDCANCEL, "Cancel", true },
        { ID_APPLY_NOW, "&Apply", !(m_psh.dwFlags & PSH_NOAPPLYNOW) },
        { IDHELP, "Help", (m_psh.dwFlags & PSH_HASHELP) != 0 },
    };
    int width = 50 * base.cx / 4;
    int height = 14 * base.cy / 8;
    int gap = 4 * base.cx / 4;
    int count = int(std::count_if(std::begin(buttons), std::end(buttons), [](const Button& b) { return b.shown; }));
    // Aligns the row with the right margin. For a client width of 400 and a base width of 6, three
    // buttons of 75 with gaps of 6 start at 400 - 10 - 225 - 12 = 153.
    int x = client.cx - 7 * base.cx / 4 - count * width - (count - 1) * gap;
    int y = client.cy - 7 * base.cy / 8 - height;
    HFONT font = DialogFont(nullptr, 0);
    for (const Button& b : buttons) {
        if (!b.shown)
            continue;
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (b.id == ID_APPLY_NOW)
            style |= WS_DISABLED; // until a page is modified
        HWND button = ::CreateWindowEx(0, "BUTTON", b.text, style, x, y, width, height, m_hWnd,
            reinterpret_cast<HMENU>(UINT_PTR(b.id)), nullptr, nullptr);
        ::SendMessage(button, WM_SETFONT, WPARAM(font), FALSE);
        x += width + gap;
    }
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty() || m_hWnd)
        return -1;
    if (CModalLoop::AnswersAtOnce())
        return IDCANCEL;
    m_modal = std::make_unique<CModalLoop>();
    HWND owner = ModalOwner();
    if (!CreateSheetWindow(owner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) {
        // Creation can fail with the window already made, for example when the start page has no
        // template.
        if (m_hWnd)
            DestroyWindow();
        m_modal.reset();
        return -1;
    }
    int result = m_modal->Run(*this, owner, IDCANCEL);
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    m_modal.reset();
    return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (dwStyle == DWORD(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    m_psh.dwFlags |= PSH_MODELESS;
    if (!CreateSheetWindow(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, dwStyle)) {
        if (m_hWnd)
            DestroyWindow();
        return FALSE;
    }
    // CreateSheetWindow strips WS_VISIBLE, so the sheet appears only now, with its start page
    // ready.
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // A modal sheet only ends its loop, and DoModal destroys the window once Run returns. A
    // modeless one loses its window at once, where a modeless CDialog is just hidden.
    if (m_modal)
        m_modal->End(nEndID);
    else if (m_hWnd)
        DestroyWindow();
}

BOOL CPropertySheet::PressButton(int nButton)
{
    UINT id = nButton == PSBTN_OK ? IDOK : nButton == PSBTN_CANCEL ? IDCANCEL : nButton == PSBTN_APPLYNOW ? ID_APPLY_NOW : 0;
    if (!id || !m_hWnd)
        return FALSE;
    // Takes the same path as a click, but does not depend on the button's state: Apply works here
    // even while disabled.
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(m_hWnd, int(id))));
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CPropertySheet::PageModified()
{
    HWND apply = m_hWnd ? ::GetDlgItem(m_hWnd, ID_APPLY_NOW) : nullptr;
    if (!apply)
        return;
    // One changed page is enough, so clearing the flag of one page does not disable the button for
    // another.
    bool any = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
    ::EnableWindow(apply, any);
}

void CPropertySheet::CancelToClose()
{
    if (HWND cancel = m_hWnd ? ::GetDlgItem(m_hWnd, IDCANCEL) : nullptr)
        ::SetWindowText(cancel, "Close");
}

BOOL CPropertySheet::ApplyAll()
{
    CPropertyPage* active = GetActivePage();
    // Pages left earlier were read and validated then; only the front page still has controls to
    // read.
    if (active && !active->OnKillActive())
        return FALSE;
    for (CPropertyPage* page : m_pages) {
        if (!page->m_hWnd)
            continue; // a page never shown holds nothing to apply
        // A page that refuses comes to the front and stops the round. Those before it stay applied
        // with their flags cleared, and those after it are not asked.
        if (!page->OnApply()) {
            SetActivePage(page);
            return FALSE;
        }
        page->m_bModified = FALSE;
    }
    PageModified();
    return TRUE;
}

void CPropertySheet::OnOkButton()
{
    if (ApplyAll())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancelButton()
{
    CPropertyPage* active = GetActivePage();
    // Only the front page can refuse; after that each page with a window is reset before the sheet
    // ends.
    if (active && !active->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyButton() { ApplyAll(); }

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOkButton();
        return TRUE;
    case IDCANCEL:
        OnCancelButton();
        return TRUE;
    case ID_APPLY_NOW:
        OnApplyButton();
        return TRUE;
    case IDHELP:
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // A window destroyed during the run must still end the loop, or DoModal would not return.
        // A result already given is kept.
        if (m_modal && !m_modal->HasEnded())
            m_modal->End(IDCANCEL);
        m_tabs = nullptr; // goes with the window's widget
        // No page is in front any more, so the same object can build its window afresh.
        m_active = -1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
