/*
 * Moves the members into one container and back.
 */
#include "diagram/edit/commands/CODGroupCommand.h"
#include "diagram/model/CODModel.h"

CODGroupCommand::~CODGroupCommand() { SetGroup(nullptr); }

void CODGroupCommand::SetGroup(CODComponent* pGroup)
{
    if (pGroup)
        pGroup->AddRef();
    // The new group is referenced first, so setting the same one again cannot delete it.
    if (m_pGroup)
        m_pGroup->Release();
    m_pGroup = pGroup;
}

void CODGroupCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Group Command: %d components", GetComponentArray().GetCount());
}

BOOL CODGroupCommand::Execute()
{
    // A redo reuses the container, emptied first.
    if (m_pGroup)
        m_pGroup->RemoveAllChildren();
    else
        SetGroup(new CODComponent);
    // This must precede the grouping: members inside the container have no index in the model.
    SaveIndexes(&GetComponentArray());
    GetModel()->GroupComponents(&GetComponentArray(), m_pGroup, -1);
    if (m_pGroup->GetChildCount() > 0)
        NotifyObservers();
    return TRUE;
}

BOOL CODGroupCommand::Unexecute()
{
    if (!m_pGroup || m_pGroup->GetChildCount() == 0)
        return TRUE;
    GetModel()->UngroupComponents(m_pGroup, &GetSavedIndexes());
    NotifyObservers();
    return TRUE;
}
