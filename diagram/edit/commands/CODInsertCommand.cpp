#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/edit/commands/CODNameCommand.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/model/CODModel.h"

void CODInsertCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Insert Command: %d components", GetComponentArray().GetCount());
}

BOOL CODInsertCommand::Execute()
{
    CODModel* pModel = GetModel();
    const CODComponentSet& comps = GetComponentArray();
    SaveLabelOwners(&comps);
    // Members already in the model are never appended a second time.
    CODComponentSet outside;
    for (int i = 0; i < comps.GetCount(); ++i) {
        if (comps.GetAt(i)->GetParent() != pModel)
            outside.Add(comps.GetAt(i));
    }
    if (GetSavedIndexes().IsEmpty())
        pModel->AppendChildren(&outside);
    else {
        if (m_bAddAll)
            RestoreSavedOrder(comps);
        for (int i = 0; i < outside.GetCount(); ++i) {
            CODComponent* pComp = outside.GetAt(i);
            if (pComp->GetParent() == pModel)
                continue;
            int nIndex;
            if (GetSavedIndex(pComp, nIndex) && nIndex < pModel->GetChildCount())
                pModel->InsertChild(pComp, nIndex);
            else
                pModel->AppendChild(pComp);
        }
    }
    ReturnLabelsToOwners(comps);
    // Done again after an undo, every member goes back to the index it has now.
    if (GetSavedIndexes().IsEmpty())
        SaveIndexes(&comps);
    NotifyObservers();
    if (!m_bKeepNames)
        AssignUniqueNames();
    return TRUE;
}

void CODInsertCommand::AssignUniqueNames()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        // A component's own name does not keep it from its name: a redo gives back the same one.
        comps.GetAt(i)->SetName("");
        CString strName;
        GetModel()->MakeUniqueName(comps.GetAt(i)->GetType(), strName);
        comps.GetAt(i)->SetName(strName);
    }
    // The views learn of the new names through an empty name command; counted, since an observer may
    // keep its hint.
    SmartPtr<CODNameCommand> pNames(new CODNameCommand(GetModel()));
    GetModel()->UpdateAllObservers(nullptr, pNames);
}

CODCommand* CODInsertCommand::CreateInverseCommand() const
{
    auto* pDelete = new CODDeleteCommand(GetModel());
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        pDelete->AddComponent(comps.GetAt(i));
    return pDelete;
}
