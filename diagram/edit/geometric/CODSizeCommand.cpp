/*
 * Applies a width, a height or both through the model. Positions are saved as components join the
 * command, not in Execute, so components have to be added before the run changes them.
 */
#include "diagram/edit/geometric/CODSizeCommand.h"
#include "diagram/model/CODModel.h"

void CODSizeCommand::AddComponent(CODComponent* pComp)
{
    m_positions.Save(pComp);
    CODCommand::AddComponent(pComp);
}

void CODSizeCommand::RemoveComponent(CODComponent* pComp)
{
    m_positions.Forget(pComp);
    CODCommand::RemoveComponent(pComp);
}

BOOL CODSizeCommand::Execute()
{
    const CODComponentSet* pComps = &GetComponentArray();
    // With width 200 and height -1 only SetWidths runs; with both at -1 nothing is resized.
    if (m_nWidth != -1 && m_nHeight != -1)
        GetModel()->SetSizes(pComps, CSize(m_nWidth, m_nHeight), m_nHandle);
    else if (m_nWidth != -1)
        GetModel()->SetWidths(pComps, m_nWidth, m_nHandle);
    else if (m_nHeight != -1)
        GetModel()->SetHeights(pComps, m_nHeight, m_nHandle);
    NotifyObservers();
    return TRUE;
}

BOOL CODSizeCommand::Unexecute()
{
    m_positions.RestoreAll();
    NotifyObservers();
    return TRUE;
}
