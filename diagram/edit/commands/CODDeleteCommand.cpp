#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/model/CODModel.h"

void CODDeleteCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Delete Command: %d components", GetComponentArray().GetCount());
}

BOOL CODDeleteCommand::Execute()
{
    GetSavedIndexes().RemoveAll();
    SaveIndexes(&GetComponentArray());
    GetModel()->RemoveChildren(&GetComponentArray());
    NotifyObservers();
    return TRUE;
}

CODCommand* CODDeleteCommand::CreateInverseCommand() const
{
    auto* pInsert = new CODInsertCommand(GetModel());
    pInsert->SetAddAll(TRUE);
    pInsert->SetKeepNames(TRUE);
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
