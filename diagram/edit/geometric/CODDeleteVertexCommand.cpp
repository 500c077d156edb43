/*
 * Removes one vertex from each vertex component and remembers its point for undo. Execute fills
 * m_saved before the model deletes, and Unexecute reads it back, so the two must run in that
 * order.
 */
#include "diagram/edit/geometric/CODDeleteVertexCommand.h"
#include "diagram/base/IODVertices.h"
#include "diagram/model/CODModel.h"

void CODDeleteVertexCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Delete Vertex Command: index = %d", m_nIndex);
}

BOOL CODDeleteVertexCommand::Execute()
{
    // A redo starts with an empty map, so no point from an earlier run is left.
    m_saved.clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        IODVertices* pVertices = nullptr;
        // Components without the vertex interface, or without a vertex at this index, get no
        // entry, and undo passes over them.
        if (comps.GetAt(i)->QueryGuid(IID_IODVertices, reinterpret_cast<void**>(&pVertices)) && pVertices
            && m_nIndex >= 0 && m_nIndex < pVertices->GetVertexCount())
            m_saved[comps.GetAt(i)] = pVertices->GetVertex(m_nIndex);
    }
    GetModel()->DeleteVertex(&comps, m_nIndex);
    NotifyObservers();
    return TRUE;
}

BOOL CODDeleteVertexCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        auto it = m_saved.find(comps.GetAt(i));
        if (it == m_saved.end())
            continue;
        // The model inserts one point into a whole set, but each component has its own saved
        // point, hence a set of one per call.
        CODComponentSet one;
        one.Add(it->first);
        GetModel()->InsertVertex(&one, m_nIndex, it->second);
    }
    NotifyObservers();
    return TRUE;
}
