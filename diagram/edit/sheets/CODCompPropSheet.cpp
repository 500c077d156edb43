/*
 * Sets the sheet up from a selection, answers its buttons and keeps the history behind Apply Now.
 * The constructors copy the selection and take the model from the viewport; DoModal or Create then
 * has SetupPages gather the values, make the pages and add them, custom pages last. For OK and
 * Apply Now, OnCommand checks the active page before calling the sheet's handler, and the base
 * class gets the command afterwards. Applied macros live in m_history, apart from the model's
 * history, until OK or Cancel undoes them.
 */
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/commands/CODMacroCommand.h"
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/edit/sheets/CODEditCompPP.h"
#include "diagram/edit/sheets/CODFillCompPP.h"
#include "diagram/edit/sheets/CODFontCompPP.h"
#include "diagram/edit/sheets/CODGeneralCompPP.h"
#include "diagram/edit/sheets/CODLabelCompPP.h"
#include "diagram/edit/sheets/CODLineCompPP.h"
#include "diagram/edit/sheets/CODPosSizeCompPP.h"
#include "diagram/edit/sheets/CODTextCompPP.h"
#include "diagram/edit/sheets/IODCustomPP.h"
#include "diagram/edit/sheets/ODSheetResources.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/dialogs/FontEnumeration.h"

IMPLEMENT_DYNAMIC(CODCompPropSheet, CPropertySheet)

CODCompPropSheet::CODCompPropSheet(const CODComponentSet* pSelection, CODViewport* pViewport, LPCTSTR lpszCaption,
    int nPageFlags, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet((ODRegisterSheetResources(), lpszCaption), pParentWnd, iSelectPage)
    , m_nPageFlags(nPageFlags)
{
    SetViewport(pViewport);
    // A null selection gives an empty list, which is what the default property sheet passes.
    for (int i = 0; pSelection && i < pSelection->GetCount(); ++i) {
        CODComponent* pComp = pSelection->GetAt(i);
        m_components.Add(pComp);
        // A symbol's labels are edited with it.
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp)) {
            for (int j = 0; j < pSymbol->GetLabelCount(); ++j) {
                CODComponent* pLabel = pSymbol->GetLabelAt(j);
                // A label already in the list, for example one selected ahead of its symbol, is
                // not added a second time.
                if (m_components.IndexOf(pLabel) < 0)
                    m_components.Add(pLabel);
            }
        }
    }
}

CODCompPropSheet::CODCompPropSheet(const CODComponentSet* pSelection, CODViewport* pViewport, UINT nIDCaption,
    int nPageFlags, CWnd* pParentWnd, UINT iSelectPage)
    : CODCompPropSheet(pSelection, pViewport, "", nPageFlags, pParentWnd, iSelectPage)
{
    CString strCaption;
    // The constructor delegated to has already registered the sheet's resources, which is why the
    // caption is loaded here and not passed to it.
    strCaption.LoadString(ODSheetString(nIDCaption));
    SetTitle(strCaption);
}

CODCompPropSheet::~CODCompPropSheet()
{
    // The pages' windows go before the pages.
    if (m_hWnd)
        DestroyWindow();
    m_snapshots.clear();
    m_components.RemoveAll();
    m_customPages.clear();
    m_history.Reset();
}

void CODCompPropSheet::SetViewport(CODViewport* pViewport)
{
    m_pViewport = pViewport;
    m_pModel = pViewport ? pViewport->GetODModel() : nullptr;
}

// ---- Setting up

INT_PTR CODCompPropSheet::DoModal()
{
    // The page count keeps the setup from running twice: a second DoModal finds the pages in place
    // and does not gather the values again.
    if (GetPageCount() == 0)
        SetupPages();
    return CPropertySheet::DoModal();
}

BOOL CODCompPropSheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (!m_pViewport)
        return FALSE;
    if (GetPageCount() == 0)
        SetupPages();
    return CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle);
}

void CODCompPropSheet::SetupPages()
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    // The Apply button is left out when the model is missing or refuses property edits.
    if (!m_pModel || !m_pModel->GetCanEditProps())
        m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // InitPages fills the records and makes the pages that AddCreatedPages then puts into the
    // sheet. In the reverse order every page pointer would still be null and be skipped.
    InitPages(m_nPageFlags);
    AddCreatedPages();
    InitCustomPages();
}

void CODCompPropSheet::MakePage(int nFlag)
{
    // The record for nFlag must already exist, since the page gets its raw pointer while the sheet
    // goes on owning both.
    switch (nFlag) {
    case kGeneral:
        m_pGeneralPage = std::make_unique<CODGeneralCompPP>(m_pGeneralValues.get());
        break;
    case kEdit:
        m_pEditPage = std::make_unique<CODEditCompPP>(m_pEditValues.get());
        break;
    case kText:
        m_pTextPage = std::make_unique<CODTextCompPP>(m_pTextValues.get());
        break;
    case kLabels:
        m_pLabelsPage = std::make_unique<CODLabelCompPP>(m_pLabelsValues.get());
        break;
    case kLine:
        m_pLinePage = std::make_unique<CODLineCompPP>(m_pLineValues.get());
        break;
    case kFill:
        m_pFillPage = std::make_unique<CODFillCompPP>(m_pFillValues.get());
        break;
    // Only faces that scale to every size.
    case kFont:
        m_pFontPage = std::make_unique<CODFontCompPP>(m_pFontValues.get(), TRUETYPE_FONTTYPE);
        break;
    case kPositionAndSize:
        m_pPosSizePage = std::make_unique<CODPosSizeCompPP>(m_pPosSizeValues.get());
        break;
    default:
        break;
    }
}

void CODCompPropSheet::AddCreatedPages()
{
    CPropertyPage* pages[] = { m_pGeneralPage.get(), m_pEditPage.get(), m_pTextPage.get(), m_pLabelsPage.get(),
        m_pLinePage.get(), m_pFillPage.get(), m_pFontPage.get(), m_pPosSizePage.get() };
    for (CPropertyPage* pPage : pages) {
        if (!pPage)
            continue;
        pPage->m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(pPage);
    }
}

// ---- Custom pages

void CODCompPropSheet::AddCustomPage(CPropertyPage* pPage)
{
    // A page that fails the test is not taken over and stays with the caller. The unchecked casts
    // in InitCustomPages and ApplyCustomPages rely on this test.
    if (pPage && dynamic_cast<IODCustomPP*>(pPage))
        m_customPages.emplace_back(pPage);
}

void CODCompPropSheet::InitCustomPages()
{
    for (const auto& pPage : m_customPages) {
        AddPage(pPage.get());
        dynamic_cast<IODCustomPP*>(pPage.get())->Initialize(m_components);
    }
}

BOOL CODCompPropSheet::ApplyCustomPages(CODMacroCommand* pMacro)
{
    BOOL bAdded = FALSE;
    for (const auto& pPage : m_customPages) {
        auto* pCustom = dynamic_cast<IODCustomPP*>(pPage.get());
        if (!pCustom->IsModified())
            continue;
        auto* pCommand = new CODPropertyCommand(m_pModel);
        pCommand->AddComponents(&m_components);
        // A page that has no window yet has no controls to read, so its values are transferred
        // only when the window exists.
        if (pPage->m_hWnd)
            pPage->UpdateData(TRUE);
        pCustom->Apply(m_components, pCommand);
        pMacro->AddCommand(pCommand);
        bAdded = TRUE;
    }
    return bAdded;
}

// ---- The sheet's own history

BOOL CODCompPropSheet::Do(CMvcCommand* pCommand) { return m_history.Do(pCommand); }

CMvcCommand* CODCompPropSheet::Undo() { return m_history.Undo(); }

CMvcCommand* CODCompPropSheet::Redo() { return m_history.Redo(); }

BOOL CODCompPropSheet::CanUndo() { return m_history.GetUndoStack().Peek() != nullptr; }

BOOL CODCompPropSheet::CanRedo() { return m_history.GetRedoStack().Peek() != nullptr; }

// ---- The buttons

BOOL CODCompPropSheet::ValidateActivePage()
{
    CPropertyPage* pPage = GetActivePage();
    return !pPage || !pPage->m_hWnd || pPage->OnKillActive();
}

BOOL CODCompPropSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // An early TRUE keeps the command from the base class, so a failed check leaves the sheet
    // open. Otherwise the sheet's handler runs first and the base class then handles the same
    // button.
    switch (LOWORD(wParam)) {
    case IDOK:
        // Values that do not check out keep the sheet open before anything is changed.
        if (!ValidateActivePage())
            return TRUE;
        OnOK();
        break;
    case IDCANCEL:
        OnCancel();
        break;
    case ID_APPLY_NOW:
        if (!ValidateActivePage())
            return TRUE;
        OnApplyNow();
        break;
    default:
        break;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CODCompPropSheet::OnOK()
{
    // Undoing comes first so that the new macro starts from the original values. Two presses of
    // Apply Now followed by OK thus leave one step in the model's history.
    RevertApplied();
    CODMacroCommand* pMacro = BuildCommand();
    // A macro that was not run, for want of a model or because Do failed, still belongs to the
    // sheet and is deleted here.
    if (pMacro && (!m_pModel || !m_pModel->Do(pMacro)))
        delete pMacro;
}

void CODCompPropSheet::OnCancel() { RevertApplied(); }

void CODCompPropSheet::OnApplyNow()
{
    m_bApplied = TRUE;
    CODMacroCommand* pMacro = BuildCommand();
    if (!pMacro)
        return;
    if (!Do(pMacro))
        delete pMacro;
    if (m_pViewport) {
        m_pViewport->Invalidate(FALSE, TRUE);
    }
}

void CODCompPropSheet::RevertApplied()
{
    // A command whose undo fails stays on the stack: stop there rather than try it for ever.
    while (CanUndo() && Undo())
        ;
    // Also drops a command whose undo failed, so that nothing of it is left for a later revert.
    m_history.Reset();
}
