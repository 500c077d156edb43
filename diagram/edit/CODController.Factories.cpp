// The command factories: each builds one command, runs it through the model's history and adapts the
// selection to it.
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/commands/CODGroupCommand.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/edit/commands/CODLinkCommand.h"
#include "diagram/edit/commands/CODOrderCommand.h"
#include "diagram/edit/commands/CODTextCommand.h"
#include "diagram/edit/commands/CODUngroupCommand.h"
#include "diagram/edit/geometric/CODAlignCommand.h"
#include "diagram/edit/geometric/CODDeleteVertexCommand.h"
#include "diagram/edit/geometric/CODInsertVertexCommand.h"
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/edit/geometric/CODMovePortCommand.h"
#include "diagram/edit/geometric/CODMoveVertexCommand.h"
#include "diagram/edit/geometric/CODRotateCommand.h"
#include "diagram/edit/geometric/CODScaleCommand.h"
#include "diagram/edit/geometric/CODSizeCommand.h"
#include "diagram/edit/geometric/CODSpacingCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/WinUser.h"

#include <unordered_set>

// Builds edit commands, hands them to the model's Do and brings the selection into line with the
// result. Run deletes a command that the model refuses, or that has no model to go to, and returns
// null, so a factory must not touch its command afterwards. The factories set all parameters
// before calling Run, usually on a command made by Filled. OnCommandDone and OnCommandUndone
// choose the new selection by command type and report it only if something changed. Purging images
// goes round the history: it executes a delete command directly.
CODCommand* CODController::Run(CODCommand* pCommand, BOOL bAdaptSelection)
{
    CODModel* pModel = GetODModel();
    if (!pModel || !pModel->Do(pCommand)) {
        delete pCommand;
        return nullptr;
    }
    if (bAdaptSelection)
        OnCommandDone(pCommand);
    return pCommand;
}

namespace {

// The new command belongs to the caller until it is passed to Run, which either gives it to the
// model or deletes it.
template <class COMMAND>
COMMAND* Filled(CODModel* pModel, const CODComponentSet* pComps)
{
    auto* pCommand = new COMMAND(pModel);
    pCommand->AddComponents(pComps);
    return pCommand;
}

template <class COMMAND>
COMMAND* Filled(CODModel* pModel, CODComponent* pComp)
{
    auto* pCommand = new COMMAND(pModel);
    pCommand->AddComponent(pComp);
    return pCommand;
}

} // namespace

CODCommand* CODController::DoInsertComponents(const CODComponentSet* pComps, BOOL bAddAll)
{
    auto* pCommand = Filled<CODInsertCommand>(GetODModel(), pComps);
    pCommand->SetAddAll(bAddAll);
    return Run(pCommand);
}

CODCommand* CODController::DoInsertComponent(CODComponent* pComp, BOOL bAddAll)
{
    auto* pCommand = Filled<CODInsertCommand>(GetODModel(), pComp);
    pCommand->SetAddAll(bAddAll);
    return Run(pCommand);
}

// GetKeyState is negative while Shift is held, and then images are purged rather than kept for
// undo. Cut and Delete both come through here; a drag to another document calls DeleteComponents
// with FALSE instead, so a Shift held during the drag does not purge.
CODCommand* CODController::DoDelete(const CODComponentSet* pComps)
{
    return DeleteComponents(pComps, GetKeyState(VK_SHIFT) < 0);
}

CODCommand* CODController::DeleteComponents(const CODComponentSet* pComps, BOOL bPurge)
{
    if (!pComps || pComps->GetCount() == 0)
        return nullptr;
    // Worked on as a copy, because purging takes the images out of the list and the caller's set
    // is const. The copy also stays steady if the caller passed the live selection, which changes
    // as components go.
    CODComponentSet comps;
    comps.Copy(*pComps);
    if (bPurge)
        PurgeFromHistory(&comps);
    // When only images were given and all were purged, nothing is left for a command. Null is then
    // returned although the images are gone, so it does not always mean that nothing happened.
    // With two images and a text, the command holds just the text.
    if (comps.GetCount() == 0)
        return nullptr;
    return Run(Filled<CODDeleteCommand>(GetODModel(), &comps));
}

// Takes each image in the set out of the history, the selection and the model, so that undo cannot
// bring it back. Images are also removed from pComps; other components stay there for the caller
// to delete in the ordinary way.
void CODController::PurgeFromHistory(CODComponentSet* pComps)
{
    CODModel* pModel = GetODModel();
    // Runs backwards because RemoveAt shifts the later entries down; the indexes still to be
    // visited stay valid.
    for (int i = pComps->GetCount() - 1; i >= 0; --i) {
        auto* pImage = dynamic_cast<CODImageComponent*>(pComps->GetAt(i));
        if (!pImage)
            continue;
        // Every holder of the image (commands, their saved state, the selection) counts it, so it
        // lives until the last of them lets go.
        SmartPtr<CODComponent> hold(pImage);
        // The predicate is false for a command left without components, such as an insert of this
        // image alone. A command that also holds others loses just the image, and one that is not
        // a CODCommand is left untouched.
        pModel->GetTransactionModel()->Filter([pImage](CMvcCommand* p) {
            auto* pCommand = dynamic_cast<CODCommand*>(p);
            if (!pCommand)
                return true;
            pCommand->RemoveComponent(pImage);
            return pCommand->GetComponentArray().GetCount() > 0;
        });
        CODComponentSet one;
        one.Add(pImage);
        RemoveFromSelection(&one);
        // Counted: an observer may keep the hint.
        SmartPtr<CODDeleteCommand> pRemove(new CODDeleteCommand(pModel));
        pRemove->AddComponent(pImage);
        // Executed directly rather than through Run, so this removal never becomes an undo step
        // that would hold the image again.
        pRemove->Execute();
        // Emptied so that an observer still keeping the command does not keep the image alive with
        // it.
        pRemove->RemoveAllComponents();
        pComps->RemoveAt(i);
    }
    // Comes after the loop, when the hold on the last image has gone out of scope.
    CODImageComponent::PurgeImageCache();
}

// One symbol among the parts is enough to make the group a symbol as well, with its center port
// switched off. A null or symbol-free set gives a plain component.
CODComponent* CODController::CreateGroupComponent(const CODComponentSet* pComps)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        if (dynamic_cast<CODSymbolComponent*>(pComps->GetAt(i))) {
            auto* pSymbol = new CODSymbolComponent;
            pSymbol->EnableCenterPort(FALSE);
            return pSymbol;
        }
    }
    return new CODComponent;
}

CODCommand* CODController::DoGroup(const CODComponentSet* pComps)
{
    // This keeps a count of its own on the group until Run has returned, whatever becomes of the
    // command.
    SmartPtr<CODComponent> pGroup(CreateGroupComponent(pComps));
    if (!pGroup)
        return nullptr;
    auto* pCommand = Filled<CODGroupCommand>(GetODModel(), pComps);
    pCommand->SetGroup(pGroup);
    return Run(pCommand);
}

CODCommand* CODController::DoUngroup(const CODComponentSet* pComps)
{
    return Run(Filled<CODUngroupCommand>(GetODModel(), pComps));
}

CODCommand* CODController::DoLink(CODComponent* pLink, CODPortComponent* pSource, CODPortComponent* pTarget)
{
    auto* pCommand = Filled<CODLinkCommand>(GetODModel(), pLink);
    pCommand->SetSourcePort(pSource);
    pCommand->SetTargetPort(pTarget);
    // FALSE keeps Run from calling OnCommandDone, so making a link leaves the selection as it was;
    // the other two link factories do the same.
    return Run(pCommand, FALSE);
}

CODCommand* CODController::DoLinkWithPoints(CODComponent* pLink, const CArray<CPoint, CPoint>& points,
    CODPortComponent* pSource, CODPortComponent* pTarget)
{
    auto* pCommand = Filled<CODLinkCommand>(GetODModel(), pLink);
    pCommand->SetVertices(points);
    pCommand->SetSourcePort(pSource);
    pCommand->SetTargetPort(pTarget);
    return Run(pCommand, FALSE);
}

CODCommand* CODController::DoCreateLink(const CArray<CPoint, CPoint>& points, CODPortComponent* pSource,
    CODPortComponent* pTarget, CODEndpoint* pTail, CODEndpoint* pHead)
{
    // There is no link component to add here, so Filled is not used; the command gets only the
    // points, ports and endpoints.
    auto* pCommand = new CODLinkCommand(GetODModel());
    pCommand->SetVertices(points);
    pCommand->SetSourcePort(pSource);
    pCommand->SetTargetPort(pTarget);
    pCommand->SetTailEndpoint(pTail);
    pCommand->SetHeadEndpoint(pHead);
    return Run(pCommand, FALSE);
}

CODCommand* CODController::DoOrder(const CODComponentSet* pComps, int nKind)
{
    auto* pCommand = Filled<CODOrderCommand>(GetODModel(), pComps);
    pCommand->m_nKind = nKind;
    return Run(pCommand);
}

CODCommand* CODController::DoMove(const CODComponentSet* pComps, int dx, int dy)
{
    // A move by nothing makes no command and so no undo step. Callers get null for this as well as
    // for a refusal.
    if (dx == 0 && dy == 0)
        return nullptr;
    auto* pCommand = Filled<CODMoveCommand>(GetODModel(), pComps);
    pCommand->m_nDx = dx;
    pCommand->m_nDy = dy;
    return Run(pCommand);
}

CODCommand* CODController::DoRotate(const CODComponentSet* pComps, int nAngle)
{
    if (nAngle == 0)
        return nullptr;
    auto* pCommand = Filled<CODRotateCommand>(GetODModel(), pComps);
    pCommand->m_nAngle = nAngle;
    // Without a viewport the ratio stays 1 to 1.
    SIZE aspect { 1, 1 };
    if (m_pViewport)
        m_pViewport->GetAspectRatio(aspect);
    pCommand->SetAspectRatio(aspect.cx, aspect.cy);
    return Run(pCommand);
}

CODCommand* CODController::DoScale(const CODComponentSet* pComps, float sx, float sy, int nAnchor)
{
    // The comparison is exact: only factors of precisely 1 are skipped, and 1.001 still makes a
    // command.
    if (sx == 1.0f && sy == 1.0f)
        return nullptr;
    auto* pCommand = Filled<CODScaleCommand>(GetODModel(), pComps);
    pCommand->m_fSx = sx;
    pCommand->m_fSy = sy;
    pCommand->m_nHandle = nAnchor;
    return Run(pCommand);
}

CODCommand* CODController::DoInsertVertex(CODComponent* pComp, int nIndex, int x, int y)
{
    auto* pCommand = Filled<CODInsertVertexCommand>(GetODModel(), pComp);
    pCommand->m_nIndex = nIndex;
    pCommand->m_nX = x;
    pCommand->m_nY = y;
    return Run(pCommand);
}

CODCommand* CODController::DoDeleteVertex(CODComponent* pComp, int nIndex)
{
    auto* pCommand = Filled<CODDeleteVertexCommand>(GetODModel(), pComp);
    pCommand->m_nIndex = nIndex;
    return Run(pCommand);
}

CODCommand* CODController::DoMoveVertex(CODComponent* pComp, int nIndex, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return nullptr;
    auto* pCommand = Filled<CODMoveVertexCommand>(GetODModel(), pComp);
    pCommand->m_nIndex = nIndex;
    pCommand->m_nDx = dx;
    pCommand->m_nDy = dy;
    return Run(pCommand);
}

CODCommand* CODController::DoMovePort(CODPortComponent* pPort, int dx, int dy, CODPortComponent* pTarget)
{
    // Unlike DoMove, this makes a command even for a zero offset, since a target port may be
    // passed along with it.
    auto* pCommand = Filled<CODMovePortCommand>(GetODModel(), pPort);
    pCommand->m_nDx = dx;
    pCommand->m_nDy = dy;
    pCommand->SetTargetPort(pTarget);
    return Run(pCommand);
}

CODCommand* CODController::DoText(const CODComponentSet* pComps, LPCTSTR lpszText)
{
    auto* pCommand = Filled<CODTextCommand>(GetODModel(), pComps);
    pCommand->SetText(lpszText);
    if (m_pViewport) {
        MvcViewport::DC dc(m_pViewport, FALSE);
        m_pViewport->SetupDC(&dc, TRUE);
        pCommand->SetDC(&dc);
    }
    return Run(pCommand);
}

CODCommand* CODController::DoAlign(const CODComponentSet* pComps, int nKind)
{
    auto* pCommand = Filled<CODAlignCommand>(GetODModel(), pComps);
    pCommand->m_nKind = nKind;
    return Run(pCommand);
}

CODCommand* CODController::DoSpaceAcross(const CODComponentSet* pComps)
{
    auto* pCommand = Filled<CODSpacingCommand>(GetODModel(), pComps);
    // Only the horizontal mode is set; the vertical one stays as the command's constructor left
    // it. DoSpaceDown does the reverse.
    pCommand->m_nHorzMode = 2;
    return Run(pCommand);
}

CODCommand* CODController::DoSpaceDown(const CODComponentSet* pComps)
{
    auto* pCommand = Filled<CODSpacingCommand>(GetODModel(), pComps);
    pCommand->m_nVertMode = 2;
    return Run(pCommand);
}

CODCommand* CODController::DoSameWidth(const CODComponentSet* pComps, int nWidth)
{
    auto* pCommand = Filled<CODSizeCommand>(GetODModel(), pComps);
    // The height is left as constructed, so the command can tell a width-only change from
    // DoSameSize, which sets both.
    pCommand->m_nWidth = nWidth;
    return Run(pCommand);
}

CODCommand* CODController::DoSameHeight(const CODComponentSet* pComps, int nHeight)
{
    auto* pCommand = Filled<CODSizeCommand>(GetODModel(), pComps);
    pCommand->m_nHeight = nHeight;
    return Run(pCommand);
}

CODCommand* CODController::DoSameSize(const CODComponentSet* pComps, const CSize& size)
{
    auto* pCommand = Filled<CODSizeCommand>(GetODModel(), pComps);
    pCommand->m_nWidth = size.cx;
    pCommand->m_nHeight = size.cy;
    return Run(pCommand);
}

// ---- The selection after commands

void CODController::Deselect(const CODComponentSet& comps, CODComponentSet& changed)
{
    // Gathered first and removed at once: one removal at a time would compact the selection each time.
    CODComponentSet gone;
    std::unordered_set<CODComponent*> listed;
    for (int i = 0; i < comps.GetCount(); ++i) {
        // The set drops repeats: for A, B, A with only A selected, the second insert of A fails
        // and just one A is gathered.
        if (IsSelected(comps.GetAt(i)) && listed.insert(comps.GetAt(i)).second)
            gone.Add(comps.GetAt(i));
    }
    RemoveFromSelection(&gone);
    // Only what was really deselected is reported, so a command on unselected components leaves
    // changed empty and no notice is sent.
    changed.Append(gone);
}

void CODController::OnCommandDone(CODCommand* pCommand)
{
    CODComponentSet changed;
    const CODComponentSet& comps = pCommand->GetComponentArray();
    switch (pCommand->GetTypeID()) {
    case CODInsertCommand::kTypeId: ReplaceSelection(comps, changed); break;
    case CODDeleteCommand::kTypeId:
        Deselect(comps, changed);
        break;
    case CODGroupCommand::kTypeId:
        // The group takes the place of its parts in the selection; without a group the selection
        // stays as it is.
        if (CODComponent* pGroup = static_cast<CODGroupCommand*>(pCommand)->GetGroup()) {
            CODComponentSet one;
            one.Add(pGroup);
            ReplaceSelection(one, changed);
        }
        break;
    case CODUngroupCommand::kTypeId: {
        auto* pUngroup = static_cast<CODUngroupCommand*>(pCommand);
        CODComponentSet children;
        for (int i = 0; i < comps.GetCount(); ++i) {
            // The command's components are the former groups, so their children come from what it
            // saved. Ungrouping groups of 3 and 2 selects all 5; a component with nothing saved
            // adds none.
            if (const CODComponentSet* pSaved = pUngroup->GetSavedChildren(comps.GetAt(i)))
                children.Append(*pSaved);
        }
        ReplaceSelection(children, changed);
        break;
    }
    // Other kinds, such as move, order or text, keep the same components, so the selection stands.
    default: break;
    }
    if (changed.GetCount() > 0)
        OnSelectionChanged(&changed);
}

void CODController::OnCommandUndone(CODCommand* pCommand)
{
    CODComponentSet changed;
    const CODComponentSet& comps = pCommand->GetComponentArray();
    // Mirrors OnCommandDone: undoing an insert deselects what it added. The other three select the
    // command's own components again, which are the deleted ones, the parts of a group, or the
    // groups that had been taken apart.
    switch (pCommand->GetTypeID()) {
    case CODInsertCommand::kTypeId:
        Deselect(comps, changed);
        break;
    case CODDeleteCommand::kTypeId:
    case CODGroupCommand::kTypeId:
    case CODUngroupCommand::kTypeId: ReplaceSelection(comps, changed); break;
    default: break;
    }
    if (changed.GetCount() > 0)
        OnSelectionChanged(&changed);
}
