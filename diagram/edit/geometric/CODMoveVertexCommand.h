#pragma once
// Moves the vertex at an index of every vertex component by an offset; undo moves it back.
#include "diagram/edit/commands/CODCommand.h"

class CODMoveVertexCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 6;

    explicit CODMoveVertexCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;

    int m_nIndex = 0;
    int m_nDx = 0;
    int m_nDy = 0;
};
