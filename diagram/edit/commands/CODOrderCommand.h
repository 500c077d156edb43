#pragma once
// Changes the stacking order of components: 0 to the front, 1 to the back, 2 one step forward, 3 one
// step backward. Undo puts each back at its former index.
#include "diagram/edit/commands/CODIndexedCommand.h"

class CODOrderCommand : public CODIndexedCommand {
public:
    static constexpr UINT kTypeId = 18;

    explicit CODOrderCommand(CODModel* pModel) : CODIndexedCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    int m_nKind = 0;
};
