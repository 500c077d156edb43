// Editing a text in place: a double click opens an edit control over the text, each change lets the
// text grow to fit, and the end records the new text as a command; Esc gives the typing up. While the
// control exists the edit commands go to it.
#include "diagram/edit/CODController.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/WinUser.h"

namespace {

// The component of the model's top level that the text is, or is a part of.
CODComponent* TopLevelOf(CODComponent* pComp)
{
    while (pComp->GetParent() && pComp->GetParent()->GetParent())
        pComp = pComp->GetParent();
    return pComp;
}

} // namespace

void CODController::OnComponentDblClick(UINT nFlags, CPoint point)
{
    const CPoint ptLogical = ToLogical(point);
    m_pHitComp = m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y);
    if (!m_pHitComp || m_pHitComp->OnDoubleClick())
        return;
    BeginTextEdit(nFlags, ptLogical);
}

BOOL CODController::BeginTextEdit(UINT, const CPoint& ptLogical)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return FALSE;
    CODComponent* pComp = m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y);
    if (!pComp || IsReadOnly(pComp) || IsReadOnly(pModel))
        return FALSE;
    CODTextComponent* pText = nullptr;
    if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp)) {
        pText = pSymbol->GetLabelAt(0);
        if (!pText) {
            MvcViewport::DC dc(m_pViewport, TRUE);
            CODLabelComponent* pLabel = pSymbol->AddLabel("Text", 8, &dc);
            if (!pLabel)
                return FALSE;
            SmartPtr<CODComponent> hold(pLabel);
            ApplyDefaultProperties(pLabel);
            if (!DoInsertComponent(pLabel, FALSE)) {
                pSymbol->RemoveLabel(pLabel);
                return FALSE;
            }
            pText = pLabel;
        }
    } else
        pText = dynamic_cast<CODTextComponent*>(pComp);
    if (!pText || pText->GetEditControl() || IsReadOnly(pText) || pText == m_pEditedText)
        return FALSE;
    EndTextEdit();
    if (!OpenTextEdit(pText))
        return FALSE;
    m_pViewport->Invalidate(FALSE, TRUE);
    return TRUE;
}

BOOL CODController::OpenTextEdit(CODTextComponent* pText)
{
    auto pStart = std::make_unique<CODSavedPositions>();
    pStart->Save(TopLevelOf(pText));
    // A text whose control cannot be made is not left as the edited one: its end would read no text.
    if (!pText->BeginEdit(m_pViewport))
        return FALSE;
    m_pEditedText = pText;
    m_pEditStart = std::move(pStart);
    return TRUE;
}

void CODController::EndTextEdit()
{
    if (!m_pEditedText)
        return;
    SmartPtr<CODTextComponent> pText = m_pEditedText;
    m_pEditedText = nullptr;
    CODComponentSet comps;
    comps.Add(pText);
    m_pViewport->InvalidateComponentBounds(&comps);
    const BOOL bHadControl = pText->GetEditControl() != nullptr;
    const CString strText = pText->GetEditText();
    pText->EndEdit();
    const std::unique_ptr<CODSavedPositions> pStart = std::move(m_pEditStart);
    // Leaving a text as it was changes nothing and marks nothing modified.
    if (bHadControl && strText != pText->GetText())
        DoText(&comps, strText);
    else if (pStart) {
        pStart->RestoreAll();
        CODComponentSet whole;
        whole.Add(TopLevelOf(pText));
        m_pViewport->InvalidateComponentBounds(&whole);
    }
    m_nState = kSelectReady;
    SetStandardCursor(IDC_ARROW);
}

void CODController::UpdateTextEdit()
{
    if (m_pEditedText)
        m_pEditedText->UpdateEditControl(m_pViewport);
}

void CODController::OnTextEditChange()
{
    if (!m_pEditedText)
        return;
    MvcViewport::DC dc(m_pViewport, TRUE);
    m_pEditedText->AutoSize(8, &dc);
    CODComponentSet comps;
    comps.Add(m_pEditedText);
    auto* pLabel = dynamic_cast<CODLabelComponent*>(m_pEditedText.operator->());
    if (pLabel && pLabel->GetOwner())
        comps.Add(pLabel->GetOwner());
    m_pViewport->InvalidateComponents(&comps);
}

void CODController::OnTextEditEnd(NMHDR*, LRESULT* pResult)
{
    EndTextEdit();
    if (pResult)
        *pResult = 0;
}

void CODController::OnTextEditCancel(NMHDR*, LRESULT* pResult)
{
    if (m_pEditedText)
        m_pEditedText->SetEditText(m_pEditedText->GetText());
    EndTextEdit();
    if (pResult)
        *pResult = 0;
}

// ---- Edit commands while a text is edited

BOOL CODController::SendToTextEdit(UINT message)
{
    CODTextCompEdit* pEdit = m_pEditedText ? m_pEditedText->GetEditControl() : nullptr;
    if (!pEdit)
        return FALSE;
    pEdit->SendMessage(message);
    return TRUE;
}
