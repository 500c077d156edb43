#pragma once
// Gives its components a name; undo gives each its former name back.
#include "diagram/edit/commands/CODCommand.h"
#include <map>

class CODNameCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 9;

    explicit CODNameCommand(CODModel* pModel) : CODCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    const CString& GetName() const { return m_strName; }

private:
    CString m_strName;
    std::map<CODComponent*, CString> m_saved;
};
