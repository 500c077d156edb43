// Selecting in a chart (everything, a generation, siblings and spouses, what links reach) and the
// commands on one person box: its lines, its frame, and the pictures of all boxes.
#include "app/controller/CChartSnapshotCommand.h"
#include "app/controller/CKelController.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/base/CODNodeArray.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODUngroupCommand.h"
#include "diagram/model/CODModel.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/WinUser.h"

#include <algorithm>
#include <vector>

namespace {

// The value of the box's int property, or of the last box in the group that has it.
BOOL FindBoxValue(CODComponent* pComp, int nPropertyId, int& nValue)
{
    // A box answers for itself: when it lacks the property the result is FALSE, and nothing else
    // is tried.
    if (dynamic_cast<CIndiBox*>(pComp))
        return pComp->GetIntValue(nPropertyId, nValue);
    if (!CODUngroupCommand::IsFilledGroup(pComp))
        return FALSE;
    // Goes backwards and stops at the first hit, so with values 4, 5 and none in three child boxes
    // the answer is 5. Only direct children count; a group within the group is not entered.
    for (int i = pComp->GetChildCount() - 1; i >= 0; --i) {
        if (dynamic_cast<CIndiBox*>(pComp->GetChild(i)) && pComp->GetChild(i)->GetIntValue(nPropertyId, nValue))
            return TRUE;
    }
    return FALSE;
}

// Unlike FindBoxValue, which settles on one value, this asks whether any box in the group has the
// wanted one. A group with boxes of values 2 and 3 matches both 2 and 3.
BOOL HasBoxWithValue(CODComponent* pComp, int nPropertyId, int nWanted)
{
    int nValue = 0;
    // The result of GetIntValue is tested before the value. Otherwise a box without the property
    // could match a wanted 0 through the initial value of nValue.
    if (dynamic_cast<CIndiBox*>(pComp))
        return pComp->GetIntValue(nPropertyId, nValue) && nValue == nWanted;
    if (!CODUngroupCommand::IsFilledGroup(pComp))
        return FALSE;
    for (int i = 0; i < pComp->GetChildCount(); ++i) {
        CODComponent* pChild = pComp->GetChild(i);
        if (dynamic_cast<CIndiBox*>(pChild) && pChild->GetIntValue(nPropertyId, nValue) && nValue == nWanted)
            return TRUE;
    }
    return FALSE;
}

// Which box pictures were written, and why the others were not.
void TellSavedPictures(const std::vector<CIndiBox::SavedPicture>& saved)
{
    CString written, failed;
    for (const CIndiBox::SavedPicture& picture : saved) {
        if (picture.problem.IsEmpty())
            written += "\n" + picture.path;
        else
            failed += "\n" + picture.path + ": " + picture.problem;
    }
    // The empty case must come first: with nothing saved, failed is empty too, and the next branch
    // would announce written pictures with no names.
    if (saved.empty())
        AfxMessageBox("No person box of the chart has a picture: no file was written.", MB_OK | MB_ICONINFORMATION);
    else if (failed.IsEmpty())
        AfxMessageBox("The box pictures were written:" + written, MB_OK | MB_ICONINFORMATION);
    else
        AfxMessageBox("These box pictures could not be written:" + failed
                + (written.IsEmpty() ? CString() : "\nThese were written:" + written),
            MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Returns TRUE when at least one component was newly accepted by AddToSelection.
// OnSelectionChanged hears only of those, and is not called when there are none; the state becomes
// kSelectReady either way.
BOOL CKelController::AddAllToSelection(const CODComponentSet& comps)
{
    m_nState = kSelectReady;
    CODComponentSet added;
    for (int i = 0; i < comps.GetCount(); ++i) {
        if (AddToSelection(comps.GetAt(i)))
            added.Add(comps.GetAt(i));
    }
    if (added.GetCount() == 0)
        return FALSE;
    OnSelectionChanged(&added);
    return TRUE;
}

void CKelController::OnSelectAll()
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->IsDesignMode() || !MaySelect(pModel))
        return;
    // Candidates are gathered from the model's direct children, so a group is selected as a whole,
    // not box by box.
    CODComponentSet selectable;
    const CODComponentSet* pChildren = pModel->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i) {
        if (MaySelect(pChildren->GetAt(i)))
            selectable.Add(pChildren->GetAt(i));
    }
    AddAllToSelection(selectable);
}

// Takes one value from the present selection, then adds every top-level component holding a box
// with that value. The search runs from the end of the selection: with boxes of values 2 and then
// 3 selected, 3 is looked for.
void CKelController::SelectByBoxProperty(int nPropertyId)
{
    CODModel* pModel = GetODModel();
    const CODComponentSet& selection = GetSelection();
    int nValue = 0;
    BOOL bFound = FALSE;
    for (int i = selection.GetCount() - 1; i >= 0 && !bFound; --i)
        bFound = FindBoxValue(selection.GetAt(i), nPropertyId, nValue);
    if (!pModel || !bFound)
        return;
    CODComponentSet matching;
    const CODComponentSet* pChildren = pModel->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i) {
        if (HasBoxWithValue(pChildren->GetAt(i), nPropertyId, nValue))
            matching.Add(pChildren->GetAt(i));
    }
    AddAllToSelection(matching);
}

void CKelController::OnSelectGeneration() { SelectByBoxProperty(INDI_PROP_GENERATION); }

// Boxes match here by an equal sequence value alone; no family links are followed.
void CKelController::OnSelectSiblings() { SelectByBoxProperty(INDI_PROP_SEQUENCE); }

void CKelController::OnUpdateSelectByBox(CCmdUI* pCmdUI)
{
    // A narrower test than FindBoxValue makes: the last selected component must itself be a box,
    // not a group of boxes.
    pCmdUI->Enable(dynamic_cast<CIndiBox*>(GetLastSelected()) != nullptr);
}

void CKelController::OnSelectReachable()
{
    if (GetSelection().GetCount() != 1)
        return;
    auto* pNode = dynamic_cast<CODSymbolComponent*>(GetSelection().GetAt(0));
    if (!pNode)
        return;
    CODNodeArray nodes;
    pNode->GetReachableNodes(&nodes);
    CODComponentSet reached;
    for (int i = 0; i < nodes.GetCount(); ++i) {
        // The array yields nodes, and the dynamic cast crosses from the node interface to the
        // component. A node that is no component is left out.
        if (auto* pComp = dynamic_cast<CODComponent*>(static_cast<IODNode*>(nodes.GetAt(i))))
            reached.Add(pComp);
    }
    AddAllToSelection(reached);
}

// ---- One person box

void CKelController::RunOnHitBox(const char* description, BOOL (*operation)(CIndiBox&))
{
    // A single selected component replaces the remembered hit. With none or several selected, the
    // component hit earlier stays the target.
    if (GetSelection().GetCount() == 1)
        m_pHitComp = GetSelection().GetAt(0);
    auto* pBox = dynamic_cast<CIndiBox*>(static_cast<CODComponent*>(m_pHitComp));
    if (!pBox)
        return;
    // The operation changes the command's copy of the box, never pBox itself. A missing copy or a
    // FALSE from the operation is handed back to RunOnCopy as failure.
    RunOnCopy(description, [pBox, operation](CChartSnapshotCommand& command) {
        auto* pCopy = dynamic_cast<CIndiBox*>(command.GetCopy(pBox));
        return pCopy && operation(*pCopy);
    });
    m_pViewport->InvalidateAll();
}

void CKelController::OnBoxInsertLine()
{
    // The lambda must capture nothing and return BOOL, since RunOnHitBox takes a plain function
    // pointer.
    RunOnHitBox("Box Insert Line", [](CIndiBox& box) {
        box.InsertLine();
        return TRUE;
    });
}

void CKelController::OnBoxDeleteLine()
{
    RunOnHitBox("Box Delete Line", [](CIndiBox& box) {
        box.DeleteLastLine();
        return TRUE;
    });
}

void CKelController::OnBoxEditFrame()
{
    // EditFrame's own result decides success here, whereas the line commands report TRUE whatever
    // happens.
    RunOnHitBox("Edit Frame", [](CIndiBox& box) { return box.EditFrame(); });
}

void CKelController::OnUpdateBoxCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(dynamic_cast<CIndiBox*>(GetLastSelected()) != nullptr);
}

void CKelController::OnUpdateBoxDeleteLine(CCmdUI* pCmdUI)
{
    // Picks the same target as RunOnHitBox, but leaves m_pHitComp unchanged because this only
    // updates the menu.
    CODComponent* pHit
        = GetSelection().GetCount() == 1 ? GetSelection().GetAt(0) : static_cast<CODComponent*>(m_pHitComp);
    auto* pHitBox = dynamic_cast<CIndiBox*>(pHit);
    // A box keeps its last remaining line: with two lines the command is enabled, with one it is
    // not.
    pCmdUI->Enable(dynamic_cast<CIndiBox*>(GetLastSelected()) && pHitBox && pHitBox->GetLineCount() > 1);
}

// ---- Deleting and the pictures of the boxes

void CKelController::OnDelete()
{
    // While a text is being edited, Delete belongs to its edit control. Without the early return
    // the selected components would be deleted as well.
    if (CODTextCompEdit* pEdit = m_pEditedText ? m_pEditedText->GetEditControl() : nullptr) {
        pEdit->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        return;
    }
    DoDelete(&GetSelection());
}

void CKelController::OnSaveBoxPictures()
{
    CODModel* pModel = GetODModel();
    const CODComponentSet* pChildren = pModel ? pModel->GetChildren() : nullptr;
    // Each file once, as its last writing left it: a person may have boxes in more than one place.
    std::vector<CIndiBox::SavedPicture> saved;
    // Without a model pChildren is null, the loop is skipped, and the person is told that no file
    // was written.
    for (int i = 0; pChildren && i < pChildren->GetCount(); ++i) {
        auto* pBox = dynamic_cast<CIndiBox*>(pChildren->GetAt(i));
        // A component that is no box gives an empty record, so the path test below skips it just
        // like a box that returns no path.
        CIndiBox::SavedPicture picture = pBox ? pBox->SaveImagesAsJpeg() : CIndiBox::SavedPicture {};
        if (picture.path.IsEmpty())
            continue;
        // A repeated path overwrites its earlier entry in place. If the first box writes a file
        // and a second box then fails on the same path, only the failure is reported.
        auto same = std::find_if(saved.begin(), saved.end(), [&](const auto& s) { return s.path == picture.path; });
        if (same != saved.end())
            *same = picture;
        else
            saved.push_back(picture);
    }
    TellSavedPictures(saved);
}
