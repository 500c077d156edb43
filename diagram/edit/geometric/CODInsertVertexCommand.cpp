/*
 * Inserts the same point at the same index in the command's components and tells the observers.
 * Undo is a separate delete command built from this one.
 */
#include "diagram/edit/geometric/CODInsertVertexCommand.h"
#include "diagram/edit/geometric/CODDeleteVertexCommand.h"
#include "diagram/model/CODModel.h"

void CODInsertVertexCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Insert Vertex Command: index = %d point = (%d,%d)", m_nIndex, m_nX, m_nY);
}

BOOL CODInsertVertexCommand::Execute()
{
    GetModel()->InsertVertex(&GetComponentArray(), m_nIndex, CPoint(m_nX, m_nY));
    NotifyObservers();
    return TRUE;
}

CODCommand* CODInsertVertexCommand::CreateInverseCommand() const
{
    auto* pInverse = new CODDeleteVertexCommand(GetModel());
    // The new vertex sits at the index it was inserted at, so deleting there takes it out again.
    // The components are added last to first.
    pInverse->m_nIndex = m_nIndex;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        pInverse->AddComponent(comps.GetAt(i));
    return pInverse;
}
