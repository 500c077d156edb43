#pragma once
// Dissolves the groups among its components into the model, keeping each group's child list so that
// undo can rebuild the group at its former index.
#include "diagram/edit/commands/CODIndexedCommand.h"
#include <map>

class CODUngroupCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 17;

    explicit CODUngroupCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    ~CODUngroupCommand() override { FreeSavedChildren(); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    // Whether the component's Type is "Group" (string 22131): the components that ungrouping dissolves.
    static BOOL IsGroup(CODComponent* pComp);
    // A group with members: one that there is something to ungroup in.
    static BOOL IsFilledGroup(CODComponent* pComp) { return pComp && pComp->GetChildCount() > 0 && IsGroup(pComp); }

    // The children a group had when it was dissolved (null when it was not); each holds a reference.
    const CODComponentSet* GetSavedChildren(CODComponent* pGroup) const;
    void SaveChildren(CODComponent* pGroup);
    void FreeSavedChildren();

private:
    std::map<CODComponent*, CODComponentSet> m_children;
};
