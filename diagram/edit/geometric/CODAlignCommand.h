#pragma once
// Aligns components to the last of them: 0 top, 1 middle, 2 bottom, 3 left, 4 centre, 5 right. It is a
// macro of one move command per component, in the components' order: a member the canvas's edge keeps
// where it is is passed over, and the others are aligned all the same.
#include "diagram/edit/commands/CODMacroCommand.h"

class CODAlignCommand : public CODMacroCommand {
public:
    static constexpr UINT kTypeId = 20;

    explicit CODAlignCommand(CODModel* pModel) : CODMacroCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;

    // Each component brings its own move command along.
    void AddComponent(CODComponent* pComp) override;
    void RemoveComponent(CODComponent* pComp) override;
    void RemoveAllComponents() override;

    int m_nKind = 3;
};
