/*
 * Copies an update notice: same model, code, components and undoable flag.
 */
#include "diagram/edit/commands/CODUpdateCommand.h"

CODUpdateCommand* CODUpdateCommand::Clone() const
{
    auto* pCopy = new CODUpdateCommand(GetModel());
    pCopy->SetCode(GetCode());
    pCopy->AddComponents(&GetComponentArray());
    pCopy->SetUndoable(IsUndoable());
    return pCopy;
}
