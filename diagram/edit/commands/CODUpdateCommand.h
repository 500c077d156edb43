#pragma once
// The notice a model sends its views about a change it made itself: executing it does nothing; its
// code tells the views what to repaint.
#include "diagram/edit/commands/CODCommand.h"

class CODUpdateCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 13;

    explicit CODUpdateCommand(CODModel* pModel) : CODCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override { strDesc = "Update Command"; }
    // A copy with the same code and components (the caller owns it).
    CODUpdateCommand* Clone() const;
};
