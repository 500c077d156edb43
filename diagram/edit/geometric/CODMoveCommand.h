#pragma once
// Moves components by an offset, which the first run corrects so that they stay on the canvas; the
// links of moved symbols follow. Undo moves them back by the offset the run made.
#include "diagram/edit/commands/CODCommand.h"

class CODMoveCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 1;

    explicit CODMoveCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    // FALSE, nothing moved, when the components cannot fit on the canvas at all, and when no offset is
    // left: a move by nothing, asked so or stopped altogether by the canvas's edge, is no step to undo.
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;

    // The offset corrected so that the components' box stays on the canvas, without ever turning it
    // round or making it longer: components that lie beyond an edge already go the way asked as far as
    // they may, or stay. FALSE, the offset unchanged, when their box cannot fit on the canvas at all.
    static BOOL ConstrainOffset(CODModel* pModel, const CODComponentSet* pComps, int& dx, int& dy);

    int m_nDx = 0;
    int m_nDy = 0;

private:
    // An inverse takes back what its command did, to the unit: the canvas's edge must not stop it.
    bool m_bConstrained = true;
};
