#pragma once
// Moves components by an offset, which the first run corrects so that they stay on the canvas; the
// links of moved symbols follow. Undo moves them back.
#include "diagram/edit/commands/CODCommand.h"

class CODMoveCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 1;

    explicit CODMoveCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    // FALSE, nothing moved, when the components cannot fit on the canvas at all.
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;

    int m_nDx = 0;
    int m_nDy = 0;
};
