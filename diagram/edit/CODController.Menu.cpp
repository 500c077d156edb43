// The diagram window's menu commands: one table of handlers, enabling rules and tick marks, and the
// rules themselves, which the tools share.
#include "diagram/edit/CODController.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODUngroupCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"

// Maps each command ID to one row holding a handler, the argument it gets, an enabling rule and an
// optional tick test, so one handler can serve several commands. Running a command and updating
// its menu item both go through FindMenuCommand and then IsRuleMet, so an item is enabled by the
// same test that lets it run. IsRuleMet answers from the model, the viewport and the selection.
// The ungroup rule is the costly one, so its answer is kept in m_groupAnswer until the selection
// or the model changes.
struct CODController::MenuCommand {
    UINT nID;
    void (CODController::*pRun)(int);
    // Goes to pRun and pTick alike, so in a ticked row it must suit both: 50 is what OnZoomPercent
    // gets and what IsZoomedTo is asked about.
    int nParam;
    int nRule;
    BOOL (CODController::*pTick)(int); // null: never ticked
};

// Searches in table order and returns the first match, or null for an ID without a row. The table
// is static, so the pointer stays valid after the call.
const CODController::MenuCommand* CODController::FindMenuCommand(UINT nID)
{
    // Two rows call OnZoomPercent with 100 under different rules: 44561 is disabled once the zoom
    // is 100, while 44554 stays enabled in design mode and shows a tick.
    static const MenuCommand commands[] = {
        { 44547, &CODController::OnRotate, -1, kRuleRotate, nullptr },
        { 44548, &CODController::OnRotate, 1, kRuleRotate, nullptr },
        { 44529, &CODController::OnFlip, 0, kRuleRotate, nullptr },
        { 44530, &CODController::OnFlip, 1, kRuleRotate, nullptr },
        { 44543, &CODController::OnNudge, kNudgeUp, kRuleNudge, nullptr },
        { 44540, &CODController::OnNudge, kNudgeDown, kRuleNudge, nullptr },
        { 44541, &CODController::OnNudge, kNudgeLeft, kRuleNudge, nullptr },
        { 44542, &CODController::OnNudge, kNudgeRight, kRuleNudge, nullptr },
        { 44505, &CODController::OnAlign, 0, kRuleArrange, nullptr },
        { 44503, &CODController::OnAlign, 1, kRuleArrange, nullptr },
        { 44500, &CODController::OnAlign, 2, kRuleArrange, nullptr },
        { 44502, &CODController::OnAlign, 3, kRuleArrange, nullptr },
        { 44501, &CODController::OnAlign, 4, kRuleArrange, nullptr },
        { 44504, &CODController::OnAlign, 5, kRuleArrange, nullptr },
        { 44566, &CODController::OnSpace, 0, kRuleArrange, nullptr },
        { 44567, &CODController::OnSpace, 1, kRuleArrange, nullptr },
        { 44568, &CODController::OnSameSize, 0, kRuleArrange, nullptr },
        { 44569, &CODController::OnSameSize, 1, kRuleArrange, nullptr },
        { 44570, &CODController::OnSameSize, 2, kRuleArrange, nullptr },
        { 44533, &CODController::OnOrder, 0, kRuleOneWritable, nullptr },
        { 44507, &CODController::OnOrder, 1, kRuleOneWritable, nullptr },
        { 44531, &CODController::OnOrder, 2, kRuleOneWritable, nullptr },
        { 44508, &CODController::OnOrder, 3, kRuleOneWritable, nullptr },
        { 44536, &CODController::OnGroup, 0, kRuleTwoWritable, nullptr },
        { 44550, &CODController::OnUngroup, 0, kRuleUngroup, nullptr },
        { 44561, &CODController::OnZoomPercent, 100, kRuleZoomNormal, nullptr },
        { 44556, &CODController::OnZoomPercent, 50, kRuleDesign, &CODController::IsZoomedTo },
        { 44557, &CODController::OnZoomPercent, 75, kRuleDesign, &CODController::IsZoomedTo },
        { 44554, &CODController::OnZoomPercent, 100, kRuleDesign, &CODController::IsZoomedTo },
        { 44555, &CODController::OnZoomPercent, 200, kRuleDesign, &CODController::IsZoomedTo },
        { 44558, &CODController::OnZoomCustom, 0, kRuleDesign, nullptr },
        { 44560, &CODController::OnZoomToFit, 0, kRuleZoomToFit, nullptr },
        { 44563, &CODController::OnZoomToSelection, 0, kRuleOneWritable, nullptr },
        { 44534, &CODController::OnToggleSwitch, kSwitchGrid, kRuleDesign, &CODController::IsSwitchOn },
        { 44549, &CODController::OnToggleSwitch, kSwitchSnap, kRuleDesignWritable, &CODController::IsSwitchOn },
        { 44506, &CODController::OnToggleSwitch, kSwitchAngleSnap, kRuleDesignWritable, &CODController::IsSwitchOn },
        { 44544, &CODController::OnToggleSwitch, kSwitchPageBounds, kRuleDesign, &CODController::IsSwitchOn },
        { 44528, &CODController::OnEditVertices, 0, kRuleEditVertices, &CODController::IsEditingVertices },
        { 44535, &CODController::OnGridProperties, 0, kRuleNone, nullptr },
        { 44552, &CODController::OnComponents, 0, kRuleNone, nullptr },
        { 44564, &CODController::OnMeasurements, 0, kRuleNone, nullptr },
        { 57605, &CODController::OnPageSetup, 0, kRuleNone, nullptr },
        { 44565, &CODController::OnExport, 0, kRuleNone, nullptr },
    };
    for (const MenuCommand& command : commands) {
        if (command.nID == nID)
            return &command;
    }
    return nullptr;
}

void CODController::OnMenuCommand(UINT nID)
{
    const MenuCommand* pCommand = FindMenuCommand(nID);
    // The rule is asked again at run time, since the selection or mode may have changed after the
    // item was last updated.
    if (pCommand && IsRuleMet(pCommand->nRule))
        (this->*pCommand->pRun)(pCommand->nParam);
}

void CODController::OnUpdateMenuCommand(CCmdUI* pCmdUI)
{
    const MenuCommand* pCommand = FindMenuCommand(pCmdUI->m_nID);
    // An ID without a row is left untouched, neither enabled nor disabled here.
    if (!pCommand)
        return;
    pCmdUI->Enable(IsRuleMet(pCommand->nRule));
    if (pCommand->pTick)
        pCmdUI->SetCheck((this->*pCommand->pTick)(pCommand->nParam) ? 1 : 0);
}

namespace {

// Whether one of the components allows what the test asks (its own Edit property, or the defaults).
BOOL AnyMay(const CODComponentSet& comps, BOOL (*may)(CODComponent*))
{
    // Stops at the first component that agrees. An empty set gives FALSE.
    for (int i = 0; i < comps.GetCount(); ++i) {
        if (may(comps.GetAt(i)))
            return TRUE;
    }
    return FALSE;
}

} // namespace

// Needs a model, which IsRuleMet has checked before it calls this.
BOOL CODController::SelectionHoldsFilledGroup()
{
    const CODModel* pModel = GetODModel();
    // Never answered yet: the counts start at 0 and the model is not null.
    const GroupAnswer asked { pModel, m_nSelectionChanges, pModel->GetUpdateCount(), FALSE };
    // One difference is enough to ask again: stored counts of 3 and 7 still answer for 3 and 7,
    // but 3 and 8 walk the selection anew.
    if (asked.pModel != m_groupAnswer.pModel || asked.nSelectionChanges != m_groupAnswer.nSelectionChanges
        || asked.nModelUpdates != m_groupAnswer.nModelUpdates) {
        m_groupAnswer = asked;
        m_groupAnswer.bAny = AnyMay(m_selection, CODUngroupCommand::IsFilledGroup);
    }
    return m_groupAnswer.bAny;
}

BOOL CODController::IsRuleMet(int nRule)
{
    CODModel* pModel = GetODModel();
    // Comes before the null checks, so these commands stay enabled without a model or viewport.
    if (nRule == kRuleNone)
        return TRUE;
    if (!pModel || !m_pViewport)
        return FALSE;
    const BOOL bDesign = pModel->IsDesignMode();
    const BOOL bWritable = !IsReadOnly(pModel);
    const int n = m_selection.GetCount();
    switch (nRule) {
    // An open in-place edit control enables nudging whatever the selection allows; otherwise this
    // is the move rule.
    case kRuleNudge:
        return (m_pEditedText && m_pEditedText->GetEditControl()) || IsRuleMet(kRuleMove);
    case kRuleDesign:
        return bDesign;
    case kRuleDesignWritable:
        return bDesign && bWritable;
    case kRuleOneWritable:
        return bDesign && bWritable && n >= 1;
    case kRuleTwoWritable:
        return bDesign && bWritable && n >= 2;
    // In design mode every selected component takes part (the filters give them all), so the number
    // selected decides; otherwise the model and one selected component must allow it.
    case kRuleMove:
    // With one component selected, kRuleMove passes the count (1 >= 1) but kRuleArrange fails it
    // (1 >= 2). Outside design mode one movable component suffices, even beside others that may
    // not move.
    case kRuleArrange:
        return n >= (nRule == kRuleArrange ? 2 : 1)
            && (bDesign || (bWritable && MayMove(pModel) && AnyMay(m_selection, MayMove)));
    case kRuleRotate:
        return n > 0 && (bDesign || (bWritable && MayRotate(pModel) && AnyMay(m_selection, MayRotate)));
    // Does not ask bWritable, so a read-only model can still pass.
    case kRuleProperties:
        return n > 0 && (bDesign || (MayEditProps(pModel) && AnyMay(m_selection, MayEditProps)));
    // The group search comes last, so it is skipped unless the model is in design mode and
    // writable.
    case kRuleUngroup:
        return bDesign && bWritable && SelectionHoldsFilledGroup();
    // With exactly one component selected, GetLastSelected can only be that one.
    case kRuleEditVertices:
        return bDesign && n == 1 && IsVertexComponent(GetLastSelected());
    case kRuleZoomToFit:
        return bDesign && pModel->GetChildCount() > 0;
    case kRuleZoomNormal:
        return bDesign && !IsZoomedTo(100);
    // A rule without a case keeps its command disabled.
    default:
        return FALSE;
    }
}
