// Editing texts in place in a chart: a double click on a line of a person box edits that line, the
// box lays itself out again whenever a line's text changes (also when that is undone or redone), and
// the cursor shows the I-beam over the box being edited.
#include "app/controller/CKelController.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODTextCommand.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/WinUser.h"

namespace {

// Every person box one of the command's texts is a line of lays itself out again.
void LayOutBoxesOfLines(CODCommand* pCommand)
{
    if (!pCommand || pCommand->GetTypeID() != CODTextCommand::kTypeId)
        return;
    const CODComponentSet& texts = pCommand->GetComponentArray();
    for (int i = 0; i < texts.GetCount(); ++i) {
        if (auto* pBox = dynamic_cast<CIndiBox*>(texts.GetAt(i)->GetParent()))
            pBox->LayOut();
    }
}

} // namespace

void CKelController::OnComponentDblClick(UINT nFlags, CPoint point)
{
    const CPoint ptLogical = ToLogical(point);
    m_pHitComp = m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y);
    m_pDblClicked = m_pHitComp;
    if (!m_pHitComp)
        return;
    auto* pBox = dynamic_cast<CIndiBox*>(static_cast<CODComponent*>(m_pHitComp));
    if (!pBox) {
        if (!m_pHitComp->OnDoubleClick())
            BeginTextEdit(nFlags, ptLogical);
        return;
    }
    CODModel* pModel = GetODModel();
    CODTextComponent* pLine = pBox->GetLineAtPoint(ptLogical.x, ptLogical.y);
    if (!pLine || pLine == m_pEditedText || IsReadOnly(pModel) || IsReadOnly(pBox) || IsReadOnly(pLine))
        return;
    EndTextEdit();
    if (!pLine->BeginEdit(m_pViewport))
        return;
    m_pEditedText = pLine;
    SetStandardCursor(IDC_IBEAM);
    m_pViewport->Invalidate(FALSE, TRUE);
}

void CKelController::EndTextEdit()
{
    CODController::EndTextEdit();
    m_pViewport->InvalidateAll();
}

void CKelController::OnCommandDone(CODCommand* pCommand)
{
    LayOutBoxesOfLines(pCommand);
    CODController::OnCommandDone(pCommand);
}

void CKelController::OnCommandUndone(CODCommand* pCommand)
{
    LayOutBoxesOfLines(pCommand);
    CODController::OnCommandUndone(pCommand);
}

BOOL CKelController::SetComponentCursor(UINT nFlags, const CPoint& ptLogical)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode())
        return FALSE;
    CODComponent* pComp = m_pViewport->HitTestComponent(ptLogical.x, ptLogical.y);
    if (!pComp || m_nState != kSelectReady)
        return CODController::SetComponentCursor(nFlags, ptLogical);
    if (!MayMove(pComp) || !MayMove(pModel))
        return FALSE;
    const BOOL bEditing = pComp == m_pDblClicked && m_pEditedText && m_pEditedText->GetEditControl();
    if (bEditing)
        SetStandardCursor(IDC_IBEAM);
    else
        SetResourceCursor(kCursorMoveHover);
    return TRUE;
}
