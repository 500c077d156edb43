// Editing a text in place: a double click opens an edit control over the text, each change lets the
// text grow to fit, and the end records the new text as a command; Esc gives the typing up. While the
// control exists the edit commands go to it. A symbol without a label gets a new one to type in.
#include "diagram/edit/CODController.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/edit/commands/CODMeasuringState.h"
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
    auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp);
    if (pSymbol && !pSymbol->GetLabelAt(0)) {
        EndTextEdit();
        return BeginNewLabel(pSymbol);
    }
    CODTextComponent* pText = pSymbol ? pSymbol->GetLabelAt(0) : dynamic_cast<CODTextComponent*>(pComp);
    if (!pText || pText->GetEditControl() || IsReadOnly(pText) || pText == m_pEditedText)
        return FALSE;
    EndTextEdit();
    if (!OpenTextEdit(pText))
        return FALSE;
    m_pViewport->Invalidate(FALSE, TRUE);
    return TRUE;
}

BOOL CODController::BeginNewLabel(CODSymbolComponent* pSymbol)
{
    m_bModifiedBeforeLabel = GetODModel()->IsModified();
    CODLabelComponent* pLabel = nullptr;
    {
        MvcViewport::DC dc(m_pViewport, TRUE);
        pLabel = pSymbol->AddLabel("Text", 8, &dc);
    }
    if (!pLabel)
        return FALSE;
    SmartPtr<CODComponent> hold(pLabel);
    ApplyDefaultProperties(pLabel);
    auto pPut = std::make_unique<CODInsertCommand>(GetODModel());
    pPut->SetAddAll(FALSE);
    pPut->AddComponent(pLabel);
    pPut->Execute();
    if (!OpenTextEdit(pLabel)) {
        TakeAwayNewLabel(*pPut);
        return FALSE;
    }
    m_pLabelPut = std::move(pPut);
    m_pViewport->Invalidate(FALSE, TRUE);
    return TRUE;
}

void CODController::TakeAwayNewLabel(CODInsertCommand& put)
{
    put.Unexecute();
    GetODModel()->SetModified(m_bModifiedBeforeLabel);
}

void CODController::MakeNewLabel(const CString& strText)
{
    std::unique_ptr<CODInsertCommand> pPut = std::move(m_pLabelPut);
    auto* pLabel = static_cast<CODTextComponent*>(pPut->GetComponentArray().GetAt(0));
    SmartPtr<CODComponent> hold(pLabel);
    // Taken out and put back by the same insert, now with its text: that is the step undo takes back.
    pPut->Unexecute();
    pLabel->SetText(strText);
    {
        // Measured as a text command measures it.
        MvcViewport::DC dc(m_pViewport, FALSE);
        m_pViewport->SetupDC(&dc, TRUE);
        CODMeasuringState measuring;
        measuring.Record(&dc);
        measuring.AutoSizeTexts(pLabel);
    }
    Run(pPut.release());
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
    const CString strText = pText->GetEditControl() ? pText->GetEditText() : pText->GetText();
    pText->EndEdit();
    const std::unique_ptr<CODSavedPositions> pStart = std::move(m_pEditStart);
    // A new label is made with what was typed. Leaving a text as it was changes nothing and marks
    // nothing modified.
    if (m_pLabelPut)
        MakeNewLabel(strText);
    else if (strText != pText->GetText())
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
    // A label the double click made for the typing goes with it.
    const std::unique_ptr<CODInsertCommand> pPut = std::move(m_pLabelPut);
    EndTextEdit();
    if (pPut)
        TakeAwayNewLabel(*pPut);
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
