/*
 * Runs a resizable dialog that acts on the components selected in its list. The setters can be
 * called before the dialog opens: they store the model, viewport and components, and
 * initialization then measures the buttons, lays out the controls, fills the list and enables what
 * can work. Each button handler collects the selection into a fresh set and passes it to the
 * viewport, a property sheet or an undoable delete command. Layout and minimum size are both
 * counted in dialog base units.
 */
#include "diagram/edit/dialogs/CODComponentDlg.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/DialogUnits.h"

#include <algorithm>

namespace {

const DialogItemTemplate kItems[] = {
    { CODComponentDlg::kList, "LISTBOX", "",
        LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP
            | WS_VISIBLE,
        3, 2, 180, 116 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 187, 2, 40, 12 },
    { CODComponentDlg::kGoTo, "BUTTON", "&Go To", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 187, 16, 40, 12 },
    { CODComponentDlg::kProperties, "BUTTON", "&Properties...", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 187, 30, 40,
        12 },
    { CODComponentDlg::kDelete, "BUTTON", "&Delete", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 187, 44, 40, 12 },
};

constexpr UINT kPropertiesCaption = 22133; // "Properties"

CSize BaseUnits() { return DialogBaseUnits(nullptr); }

constexpr int kButtons[] = { IDOK, CODComponentDlg::kGoTo, CODComponentDlg::kProperties, CODComponentDlg::kDelete };

} // namespace

BEGIN_MESSAGE_MAP(CODComponentDlg, CDialog)
ON_WM_SIZE()
ON_WM_SIZING()
ON_BN_CLICKED(CODComponentDlg::kGoTo, OnGoTo)
ON_BN_CLICKED(CODComponentDlg::kProperties, OnProperties)
ON_BN_CLICKED(CODComponentDlg::kDelete, OnDelete)
END_MESSAGE_MAP()

CODComponentDlg::CODComponentDlg(CWnd* pParent)
    : CDialog(UINT(IDD), pParent)
{
    // Registered once; a second registration of the same id is refused and harmless.
    CDialogTemplates::Register(IDD, "Components", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER, 0, 0,
        240, 120, "MS Shell Dlg", 8, kItems);
}

void CODComponentDlg::SetModel(CODModel* pModel)
{
    if (!pModel)
        return;
    m_pModel = pModel;
    // Until initialization there are no buttons to enable; OnInitDialog makes this call itself
    // once the list is filled.
    if (m_bInitialized)
        EnableButtons();
}

void CODComponentDlg::SetViewport(CODViewport* pViewport)
{
    if (!pViewport)
        return;
    m_pViewport = pViewport;
    if (m_bInitialized)
        EnableButtons();
}

void CODComponentDlg::SetComponents(const CODComponentSet* pComps)
{
    if (pComps)
        m_comps.Copy(*pComps);
}

BOOL CODComponentDlg::OnInitDialog()
{
    // The base class runs the first exchange, which attaches m_list to its control. Adding
    // components before that would have no list box to go to.
    CDialog::OnInitDialog();
    // The order matters: OnSize places the buttons with this width and returns at once while
    // m_bInitialized is FALSE, so both are set before the explicit call below. Size messages that
    // arrive earlier are ignored for the same reason.
    m_nButtonWidth = ButtonWidth();
    m_bInitialized = TRUE;
    CRect rc;
    GetClientRect(&rc);
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    Invalidate();
    for (int i = 0; i < m_comps.GetCount(); ++i)
        m_list.AddComponent(m_comps.GetAt(i));
    // The first item starts selected, so the buttons have something to act on as soon as the
    // dialog opens.
    if (m_list.GetCount() > 0)
        m_list.SetSel(0);
    EnableButtons();
    return TRUE;
}

void CODComponentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

void CODComponentDlg::EnableButtons()
{
    // The handle is tested first because the list may not be attached to a control yet.
    const BOOL bItems = m_list.GetSafeHwnd() && m_list.GetCount() > 0;
    const struct {
        int nId;
        BOOL bEnable;
    } buttons[] = {
        { kGoTo, bItems && m_pViewport },
        { kProperties, bItems && m_pModel },
        { kDelete, bItems && m_pModel },
    };
    for (const auto& button : buttons) {
        if (CWnd* pButton = GetDlgItem(button.nId))
            pButton->EnableWindow(button.bEnable);
    }
}

int CODComponentDlg::ButtonWidth()
{
    // Ten base units, or what the longest label needs in the dialog's font: no label is cut.
    int nWidth = 10 * BaseUnits().cx;
    CClientDC dc(this);
    // Text is measured with the font selected into the DC, so the dialog's own font goes in first
    // and the old one is put back before the DC is released.
    CFont* pOldFont = dc.SelectObject(GetFont());
    for (int nId : kButtons) {
        CString strLabel;
        GetDlgItemText(nId, strLabel);
        // The ampersand only marks the access key and is not drawn as a character, so it must not
        // add to the width. Two base units are then added around the text as margin.
        strLabel.Remove('&');
        nWidth = std::max<int>(nWidth, dc.GetTextExtent(strLabel).cx + BaseUnits().cx * 2);
    }
    dc.SelectObject(pOldFont);
    return nWidth;
}

void CODComponentDlg::OnSize(UINT, int cx, int cy)
{
    if (!m_bInitialized)
        return;
    const CSize base = BaseUnits();
    const int bx = base.cx, by = base.cy;
    // The buttons form a column a third of a base unit from the right edge. With base units of 8
    // by 16, a client width of 400 and buttons 80 wide, x is 400 - 2 - 80 = 318, and the list
    // below runs from 2 to 314.
    const int x = cx - bx / 3 - m_nButtonWidth;
    const struct {
        int nId;
        // The tops are equally spaced despite their different formulas: for a base height of 16
        // they are 4, 32, 60 and 88, and each button is 24 high, which leaves gaps of 4.
        int y;
    } buttons[] = {
        { IDOK, by / 4 },
        { kGoTo, 3 * by / 2 + by / 2 },
        { kProperties, 3 * by / 4 + 2 * (3 * by / 2) },
        { kDelete, by + 3 * (3 * by / 2) },
    };
    for (const auto& button : buttons) {
        if (CWnd* pButton = GetDlgItem(button.nId))
            pButton->MoveWindow(x, button.y, m_nButtonWidth, 3 * by / 2);
    }
    if (CWnd* pList = GetDlgItem(kList))
        pList->MoveWindow(bx / 3, by / 4, cx - m_nButtonWidth - bx, cy - by / 2);
}

void CODComponentDlg::OnSizing(UINT nEdge, LPRECT lpRect)
{
    const CSize base = BaseUnits();
    // With a base width of 8 the minimum is 240 pixels. A drag on a left edge or corner corrects
    // left, any other corrects right, so the opposite side stays put and the window does not
    // creep. The height below works the same way.
    if (lpRect->right - lpRect->left < 30 * base.cx) {
        if (nEdge == WMSZ_LEFT || nEdge == WMSZ_TOPLEFT || nEdge == WMSZ_BOTTOMLEFT)
            lpRect->left = lpRect->right - 30 * base.cx;
        else
            lpRect->right = lpRect->left + 30 * base.cx;
    }
    if (lpRect->bottom - lpRect->top < 10 * base.cy) {
        if (nEdge == WMSZ_TOP || nEdge == WMSZ_TOPLEFT || nEdge == WMSZ_TOPRIGHT)
            lpRect->top = lpRect->bottom - 10 * base.cy;
        else
            lpRect->bottom = lpRect->top + 10 * base.cy;
    }
}

void CODComponentDlg::OnGoTo()
{
    CODComponentSet comps;
    m_list.GetSelectedComponents(comps, FALSE);
    if (m_pViewport && comps.GetCount() > 0)
        m_pViewport->ScrollToComponents(&comps);
}

void CODComponentDlg::OnProperties()
{
    CODComponentSet comps;
    m_list.GetSelectedComponents(comps, FALSE);
    if (!m_pModel || comps.GetCount() == 0)
        return;
    // Properties needs a model but no viewport, so m_pViewport can be null here.
    CODCompPropSheet sheet(&comps, m_pViewport, kPropertiesCaption, CODCompPropSheet::kAllPages, nullptr, 0);
    sheet.DoModal();
    // Names changed in the sheet show at once.
    m_list.Invalidate();
}

void CODComponentDlg::OnDelete()
{
    // A disabled Delete deletes nothing, however its command arrives.
    if (CWnd* pDelete = GetDlgItem(kDelete); !pDelete || !pDelete->IsWindowEnabled())
        return;
    CODComponentSet comps;
    // TRUE also takes the selected items out of the list. That can empty it, hence the check that
    // follows to disable the buttons.
    m_list.GetSelectedComponents(comps, TRUE);
    if (m_list.GetCount() == 0)
        EnableButtons();
    // Nothing selected, nothing to record: no empty step in the history.
    if (!m_pModel || comps.GetCount() == 0)
        return;
    // The views hear of the deletion and let the deleted components go from their selections.
    auto* pCommand = new CODDeleteCommand(m_pModel);
    pCommand->AddComponents(&comps);
    // A command that Do refuses still belongs to this method and is freed here; after a success it
    // must not be touched.
    if (!m_pModel->Do(pCommand))
        delete pCommand;
}
