#pragma once
// Inserts a vertex at an index of every vertex component; undo deletes it again.
#include "diagram/edit/commands/CODCommand.h"

class CODInsertVertexCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 4;

    explicit CODInsertVertexCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;

    int m_nIndex = 0;
    int m_nX = 0;
    int m_nY = 0;
};
