// Editing texts and properties in a chart: a double click on a line of a person box edits that line,
// the Properties sheet and the Detail Properties list lay the selected boxes out again, and a box lays
// itself out whenever a command changes its lines or properties (also when that is done again; its
// undo puts the box and its links back where they were); the cursor shows the I-beam over the box
// being edited.
#include "app/controller/CKelController.h"
#include "app/dialogs/KELComponentDlg.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODFontCommand.h"
#include "diagram/edit/commands/CODMacroCommand.h"
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/edit/commands/CODTextCommand.h"
#include "diagram/edit/commands/CODTransparencyCommand.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Adds the symbol and the symbols at the far ends of its connections (the links it moves), each once,
// with their bounds now.
void AddWithLinks(CODSymbolComponent* pSymbol, CODComponentSet& comps, std::vector<CRect>& bounds)
{
    std::vector<CODComponent*> adding { pSymbol };
    const CODConnectionArray& connections = pSymbol->GetOwnConnections();
    for (int i = 0; i < connections.GetCount(); ++i) {
        CODPortComponent* pFar = pSymbol->GetOtherPort(connections.GetAt(i));
        if (CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr)
            adding.push_back(pOwner);
    }
    for (CODComponent* pComp : adding) {
        if (comps.IndexOf(pComp) < 0) {
            comps.Add(pComp);
            bounds.push_back(pComp->GetBounds());
        }
    }
}

// Every person box that is one of the command's components, or holds one, when the command changes
// texts or properties.
std::vector<CIndiBox*> ChangedBoxes(CODCommand* pCommand)
{
    const UINT nType = pCommand ? pCommand->GetTypeID() : 0;
    std::vector<CIndiBox*> boxes;
    if (nType != CODTextCommand::kTypeId && nType != CODPropertyCommand::kTypeId && nType != CODFontCommand::kTypeId
        && nType != CODTransparencyCommand::kTypeId && nType != CODMacroCommand::kTypeId)
        return boxes;
    const CODComponentSet& comps = pCommand->GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        auto* pBox = dynamic_cast<CIndiBox*>(comps.GetAt(i));
        if (!pBox)
            pBox = dynamic_cast<CIndiBox*>(comps.GetAt(i)->GetParent());
        if (pBox && std::find(boxes.begin(), boxes.end(), pBox) == boxes.end())
            boxes.push_back(pBox);
    }
    return boxes;
}

// The boxes placed again (laid out, or put back where they were). The command told the views what it
// changed before: they are told again, of where the boxes and the links they move were and where they
// are now.
void PlaceBoxes(const std::vector<CIndiBox*>& boxes, CODModel* pModel, const std::function<void()>& place)
{
    if (!pModel || boxes.empty())
        return;
    CODComponentSet moved;
    std::vector<CRect> before;
    for (CIndiBox* pBox : boxes)
        AddWithLinks(pBox, moved, before);
    place();
    for (int i = 0; i < moved.GetCount(); ++i)
        moved.GetAt(i)->SetPreviousBounds(before[size_t(i)]);
    pModel->SendUpdate(&moved, CODCommand::kRepaintBounds);
}

void LayOut(const std::vector<CIndiBox*>& boxes)
{
    for (CIndiBox* pBox : boxes)
        pBox->LayOut();
}

} // namespace

void CKelController::OnComponentProperties()
{
    EditSelectedBoxes([this] { OnProperties(); });
    LayOutSelectedBoxes();
}

void CKelController::EditSelectedBoxes(const std::function<void()>& edit)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->GetTransactionModel()) {
        edit();
        return;
    }
    std::vector<CIndiBox*> boxes;
    const CODComponentSet& selection = GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        if (auto* pBox = dynamic_cast<CIndiBox*>(selection.GetAt(i)))
            boxes.push_back(pBox);
    }
    m_boxPlaces.AroundEdit(*pModel->GetTransactionModel(), boxes, edit);
}

void CKelController::LayOutSelectedBoxes()
{
    const CODComponentSet& selection = GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        if (auto* pBox = dynamic_cast<CIndiBox*>(selection.GetAt(i)))
            pBox->LayOut();
    }
    m_pViewport->InvalidateAll();
}

void CKelController::OnDetailProperties(UINT)
{
    CODComponentSet comps;
    const CODComponentSet& selection = GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) {
        CODComponent* pComp = selection.GetAt(i);
        comps.Add(pComp);
        for (int j = 0; j < pComp->GetChildCount(); ++j)
            comps.Add(pComp->GetChild(j));
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp)) {
            for (int j = 0; j < pSymbol->GetLabelCount(); ++j)
                comps.Add(pSymbol->GetLabelAt(j));
        }
    }
    EditSelectedBoxes([&] {
        // Gone before the boxes are laid out: the list lays out its own boxes as it goes.
        KELComponentDlg dialog(m_pViewport->GetWindow());
        dialog.SetModel(GetODModel());
        dialog.SetViewport(m_pViewport);
        dialog.SetComponents(&comps);
        dialog.DoModal();
    });
    LayOutSelectedBoxes();
}

void CKelController::OnUpdateDetailProperties(CCmdUI* pCmdUI)
{
    CODModel* pModel = GetODModel();
    const CODComponentSet& selection = GetSelection();
    BOOL bAny = FALSE;
    for (int i = 0; !bAny && i < selection.GetCount(); ++i)
        bAny = MayEditProps(selection.GetAt(i));
    pCmdUI->Enable(pModel && MayEditProps(pModel) && bAny);
}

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
    if (!OpenTextEdit(pLine))
        return;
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
    const std::vector<CIndiBox*> boxes = ChangedBoxes(pCommand);
    PlaceBoxes(boxes, GetODModel(), [&] { LayOut(boxes); });
    CODController::OnCommandDone(pCommand);
}

void CKelController::OnCommandUndone(CODCommand* pCommand)
{
    const std::vector<CIndiBox*> boxes = ChangedBoxes(pCommand);
    PlaceBoxes(boxes, GetODModel(), [&] {
        if (!m_boxPlaces.PutBack(pCommand))
            LayOut(boxes);
    });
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
