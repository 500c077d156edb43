#pragma once
// Sets whether images are drawn with a transparent colour, and which; each of the two only when its
// apply flag is set. Other components are left alone.
#include "diagram/edit/commands/CODCommand.h"
#include <map>

class CODTransparencyCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 11;

    explicit CODTransparencyCommand(CODModel* pModel) : CODCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    BOOL m_bTransparent = FALSE;
    COLORREF m_crTransparent = 0;
    BOOL m_bApplyValue = FALSE;
    BOOL m_bApplyColor = FALSE;

private:
    std::map<CODComponent*, BOOL> m_savedValues;
    std::map<CODComponent*, COLORREF> m_savedColors;
};
