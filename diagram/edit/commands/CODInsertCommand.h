#pragma once
// Puts components into the model: at their saved indexes when it has them, else at the end. A new
// insert names its components after their type with the model's first free number; an insert that
// brings deleted components back keeps the names they had.
#include "diagram/edit/commands/CODIndexedCommand.h"

class CODInsertCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 14;

    explicit CODInsertCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;

    // Set: every member is inserted; clear: members already in the model stay where they are.
    void SetAddAll(BOOL bAddAll) { m_bAddAll = bAddAll; }
    BOOL GetAddAll() const { return m_bAddAll; }
    void SetKeepNames(BOOL bKeepNames) { m_bKeepNames = bKeepNames; }
    virtual void AssignUniqueNames();

private:
    BOOL m_bAddAll = TRUE;
    BOOL m_bKeepNames = FALSE;
};
