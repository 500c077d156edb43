#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/model/CODModel.h"

void CODDeleteCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Delete Command: %d components", GetComponentArray().GetCount());
}

BOOL CODDeleteCommand::Execute()
{
    // The symbols that go and those they are joined to.
    m_connectionLists.Clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i)
        m_connectionLists.Save(comps.GetAt(i), true);
    GetSavedIndexes().RemoveAll();
    SaveIndexes(&GetComponentArray());
    SaveLabelOwners(&GetComponentArray());
    GetModel()->RemoveChildren(&GetComponentArray());
    NotifyObservers();
    return TRUE;
}

CODCommand* CODDeleteCommand::CreateInverseCommand() const
{
    auto* pInsert = new CODInsertCommand(GetModel());
    pInsert->SetAddAll(TRUE);
    pInsert->SetKeepNames(TRUE);
    pInsert->CopyLabelOwners(*this);
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i) {
        CODComponent* pComp = comps.GetAt(i);
        pInsert->AddComponent(pComp);
        int nIndex;
        if (GetSavedIndex(pComp, nIndex))
            pInsert->GetSavedIndexes().SetAt(pComp, nIndex);
    }
    return pInsert;
}

// The components come back by their indexes, and their connections at the ends of the lists: each
// symbol gets the order it had (unless its list changed meanwhile).
BOOL CODDeleteCommand::Unexecute()
{
    const BOOL bDone = CODIndexedCommand::Unexecute();
    m_connectionLists.Restore();
    m_connectionLists.Clear();
    return bDone;
}
