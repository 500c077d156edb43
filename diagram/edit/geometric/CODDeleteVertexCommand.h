#pragma once
// Deletes the vertex at an index of every vertex component; undo inserts the saved vertex again.
#include "diagram/edit/commands/CODCommand.h"
#include "platform/base/CPoint.h"
#include <map>

class CODDeleteVertexCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 5;

    explicit CODDeleteVertexCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    int m_nIndex = 0;

private:
    std::map<CODComponent*, CPoint> m_saved;
};
