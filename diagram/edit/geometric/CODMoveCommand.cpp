/*
 * Shifts components by an offset that is first fitted to the canvas. Execute writes the fitted
 * offset back into m_nDx and m_nDy, so an inverse must be created after the run to undo the
 * distance really moved.
 */
#include "diagram/edit/geometric/CODMoveCommand.h"
#include "diagram/model/CODModel.h"
#include <algorithm>

void CODMoveCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Move Command: x = %d  y = %d", m_nDx, m_nDy);
}

BOOL CODMoveCommand::ConstrainOffset(CODModel* pModel, const CODComponentSet* pComps, int& dx, int& dy)
{
    // Works on copies, so a refusal leaves the caller's offset alone.
    int cx = dx, cy = dy;
    if (!pModel->ConstrainMoveOffset(pComps, cx, cy, nullptr))
        return FALSE;
    // Limits the model's answer to the span from 0 to the offset asked. For dx = 10, an answer of
    // 4 stays 4, -5 becomes 0 and 25 becomes 10.
    dx = std::clamp(cx, std::min(dx, 0), std::max(dx, 0));
    dy = std::clamp(cy, std::min(dy, 0), std::max(dy, 0));
    return TRUE;
}

BOOL CODMoveCommand::Execute()
{
    if (m_bConstrained && !ConstrainOffset(GetModel(), &GetComponentArray(), m_nDx, m_nDy))
        return FALSE;
    if (m_nDx == 0 && m_nDy == 0)
        return FALSE;
    GetModel()->MoveComponents(&GetComponentArray(), m_nDx, m_nDy);
    NotifyObservers();
    return TRUE;
}

CODCommand* CODMoveCommand::CreateInverseCommand() const
{
    auto* pInverse = new CODMoveCommand(GetModel());
    pInverse->m_nDx = -m_nDx;
    pInverse->m_nDy = -m_nDy;
    pInverse->m_bConstrained = false;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        pInverse->AddComponent(comps.GetAt(i));
    return pInverse;
}
