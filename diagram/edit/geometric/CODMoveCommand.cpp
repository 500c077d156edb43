#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/model/CODModel.h"

void CODMoveCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Move Command: x = %d  y = %d", m_nDx, m_nDy);
}

BOOL CODMoveCommand::Execute()
{
    if (!GetModel()->ConstrainMoveOffset(&GetComponentArray(), m_nDx, m_nDy, nullptr))
        return FALSE;
    GetModel()->MoveComponents(&GetComponentArray(), m_nDx, m_nDy);
    NotifyObservers();
    return TRUE;
}

CODCommand* CODMoveCommand::CreateInverseCommand() const
{
    auto* pInverse = new CODMoveCommand(GetModel());
    pInverse->m_nDx = -m_nDx;
    pInverse->m_nDy = -m_nDy;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        pInverse->AddComponent(comps.GetAt(i));
    return pInverse;
}
