/*
 * Sets one name on all its components, first noting each former name by component pointer. Undo
 * looks the names up there, and both directions notify the observers.
 */
#include "diagram/edit/commands/CODNameCommand.h"
#include "diagram/model/CODComponent.h"

void CODNameCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Name Command: name = %s", m_strName.GetString());
}

BOOL CODNameCommand::Execute()
{
    m_saved.clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        m_saved[comps.GetAt(i)] = comps.GetAt(i)->GetName();
        comps.GetAt(i)->SetName(m_strName);
    }
    NotifyObservers();
    return TRUE;
}

BOOL CODNameCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i) {
        // A component added to the command since the last run has no entry and keeps its present
        // name.
        auto it = m_saved.find(comps.GetAt(i));
        if (it != m_saved.end())
            it->first->SetName(it->second);
    }
    NotifyObservers();
    return TRUE;
}
