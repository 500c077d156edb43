#pragma once
// Gives components a property value (the masked values of a composite property). Undo gives every
// component of each subtree its former property object back, and takes the property away again from
// those that had none.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/properties/CODProperty.h"
#include <map>
#include <memory>

class CODPropertyCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 7;

    explicit CODPropertyCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    ~CODPropertyCommand() override;
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    // The command keeps its own copy.
    void SetProperty(const CODProperty* pProp);
    const CODProperty* GetProperty() const { return m_pProperty; }
    void SetMask(DWORD dwMask) { m_dwMask = dwMask; }
    DWORD GetMask() const { return m_dwMask; }

protected:
    void SaveProperties(CODComponent* pComp);
    void RestoreProperties(CODComponent* pComp);

private:
    SmartPtr<CODProperty> m_pProperty;
    DWORD m_dwMask = 0xFFFF;
    // Null: the component had no property of the id.
    std::map<CODComponent*, SmartPtr<CODProperty>> m_saved;
};
