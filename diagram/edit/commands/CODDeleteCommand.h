#pragma once
// Takes components out of the model; the command's references keep them alive for the undo, which
// puts each back at the index it had, with its name, and gives their symbols and those they were joined
// to their connection lists back in the order those had.
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/commands/CODIndexedCommand.h"
#include <memory>
#include <utility>
#include <vector>

class CODDeleteCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 15;

    explicit CODDeleteCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    ~CODDeleteCommand() override;
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;
    CODCommand* CreateInverseCommand() const override;

private:
    // The own lists of the symbols that go and of their neighbours, as they stand before the components
    // go (one reference per entry).
    void SaveConnectionLists();
    void ReleaseConnectionLists();

    std::vector<std::pair<SmartPtr<CODSymbolComponent>, std::unique_ptr<CODConnectionArray>>> m_connectionLists;
};
