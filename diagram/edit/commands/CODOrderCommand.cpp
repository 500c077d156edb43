/*
 * Records the components' indexes, then lets the model reorder them; undo restores the order from
 * that record.
 */
#include "diagram/edit/commands/CODOrderCommand.h"
#include "diagram/model/CODModel.h"

void CODOrderCommand::GetDescription(CString& strDesc) const
{
    static const char* const kKinds[] = { "Front", "Back", "Forward", "Backward" };
    strDesc = "Order Command: ";
    strDesc += m_nKind >= 0 && m_nKind < 4 ? kKinds[m_nKind] : "Undefined";
}

BOOL CODOrderCommand::Execute()
{
    // The indexes must be taken before the reordering, and old ones dropped, or a redo would leave
    // undo with stale positions.
    GetSavedIndexes().RemoveAll();
    SaveIndexes(&GetComponentArray());
    GetModel()->OrderComponents(&GetComponentArray(), m_nKind);
    NotifyObservers();
    return TRUE;
}

BOOL CODOrderCommand::Unexecute()
{
    const int nLowest = RestoreSavedOrder(GetComponentArray());
    // Renumbering starts at the lowest index the restore reports; a negative result means there is
    // nothing to renumber.
    if (nLowest >= 0)
        GetModel()->RenumberChildren(nLowest);
    NotifyObservers();
    return TRUE;
}
