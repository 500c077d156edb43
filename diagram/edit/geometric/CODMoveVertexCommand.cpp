/*
 * Shifts the vertex at one index in the command's components. Unlike CODMoveCommand it neither
 * fits the offset to the canvas nor refuses a zero one, so a run reports success either way.
 */
#include "diagram/edit/geometric/CODMoveVertexCommand.h"
#include "diagram/model/CODModel.h"

void CODMoveVertexCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Move Vertex Command: index = %d  x = %d  y = %d", m_nIndex, m_nDx, m_nDy);
}

BOOL CODMoveVertexCommand::Execute()
{
    GetModel()->MoveVertex(&GetComponentArray(), m_nIndex, m_nDx, m_nDy);
    NotifyObservers();
    return TRUE;
}

CODCommand* CODMoveVertexCommand::CreateInverseCommand() const
{
    auto* pInverse = new CODMoveVertexCommand(GetModel());
    // The index stays the same because moving a vertex does not renumber it. Only the offset is
    // negated: (5, -3) is undone by (-5, 3).
    pInverse->m_nIndex = m_nIndex;
    pInverse->m_nDx = -m_nDx;
    pInverse->m_nDy = -m_nDy;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        pInverse->AddComponent(comps.GetAt(i));
    return pInverse;
}
