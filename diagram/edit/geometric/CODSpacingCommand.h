#pragma once
// Spaces components across and down: mode 0 leaves a direction alone, 1 sets the gap, 2 spaces them
// evenly. The positions are taken when the components are added; undo puts them back.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"

class CODSpacingCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 23;

    explicit CODSpacingCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString&) const override { }
    BOOL Execute() override;
    BOOL Unexecute() override;
    void AddComponent(CODComponent* pComp) override;
    void RemoveComponent(CODComponent* pComp) override;

    int m_nHorzMode = 0;
    int m_nVertMode = 0;
    int m_nHorzSpacing = 0;
    int m_nVertSpacing = 0;

private:
    CODSavedPositions m_positions;
};
