/*
 * Spaces components through the model, each direction by its own mode. Undo depends on positions
 * saved as components are added, so adding comes before the run.
 */
#include "diagram/edit/geometric/CODSpacingCommand.h"
#include "diagram/model/CODModel.h"

void CODSpacingCommand::AddComponent(CODComponent* pComp)
{
    m_positions.Save(pComp);
    CODCommand::AddComponent(pComp);
}

void CODSpacingCommand::RemoveComponent(CODComponent* pComp)
{
    // Otherwise undo would still put back a component that has left the command.
    m_positions.Forget(pComp);
    CODCommand::RemoveComponent(pComp);
}

BOOL CODSpacingCommand::Execute()
{
    CODModel* pModel = GetModel();
    const CODComponentSet* pComps = &GetComponentArray();
    if (m_nHorzMode == 1)
        pModel->SetHorizontalSpacing(pComps, m_nHorzSpacing);
    else if (m_nHorzMode == 2)
        pModel->SpaceEvenlyHorizontally(pComps);
    // Runs on the positions the horizontal pass left; both passes are undone together.
    if (m_nVertMode == 1)
        pModel->SetVerticalSpacing(pComps, m_nVertSpacing);
    else if (m_nVertMode == 2)
        pModel->SpaceEvenlyVertically(pComps);
    NotifyObservers();
    return TRUE;
}

BOOL CODSpacingCommand::Unexecute()
{
    m_positions.RestoreAll();
    NotifyObservers();
    return TRUE;
}
