#pragma once
// Takes components out of the model; the command's references keep them alive for the undo, which
// puts each back at the index it had, with its name.
#include "diagram/edit/commands/CODIndexedCommand.h"

class CODDeleteCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 15;

    explicit CODDeleteCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;
};
