#pragma once
// Gives components one width, one height or one size (-1: not set), about a reference handle. The
// positions are taken when the components are added; undo puts them back.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"

class CODSizeCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 22;

    explicit CODSizeCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString&) const override { }
    BOOL Execute() override;
    BOOL Unexecute() override;
    void AddComponent(CODComponent* pComp) override;
    void RemoveComponent(CODComponent* pComp) override;

    int m_nWidth = -1;
    int m_nHeight = -1;
    int m_nHandle = 0;

private:
    CODSavedPositions m_positions;
};
