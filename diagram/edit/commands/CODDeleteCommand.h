#pragma once
// Takes components out of the model; the command's references keep them alive for the undo, which
// puts each back at the index it had, with its name, and gives their symbols and those they were joined
// to their connection lists back in the order those had.
#include "diagram/components/graph/CODConnectionLists.h"
#include "diagram/edit/commands/CODIndexedCommand.h"

class CODDeleteCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 15;

    explicit CODDeleteCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;
    CODCommand* CreateInverseCommand() const override;

private:
    // The own lists of the symbols that go and of their neighbours, as they stand before the components
    // go.
    CODConnectionLists m_connectionLists;
};
