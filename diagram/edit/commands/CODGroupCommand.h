#pragma once
// Moves components into a group container that takes the place of the last of them; undo puts each
// back at its former index.
#include "diagram/edit/commands/CODIndexedCommand.h"

class CODGroupCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 16;

    explicit CODGroupCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    ~CODGroupCommand() override;
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    // The command holds a reference on the container; without one it makes a plain component.
    void SetGroup(CODComponent* pGroup);
    CODComponent* GetGroup() const { return m_pGroup; }

private:
    CODComponent* m_pGroup = nullptr;
};
