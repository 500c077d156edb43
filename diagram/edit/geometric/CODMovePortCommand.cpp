/*
 * Moves a port through its owning symbol, connects it to a target port if one is set, and can take
 * both back. Execute records the ports at the far ends of the port's connections and the
 * connection it makes, and Unexecute works from these records. References held on the target and
 * the far ports keep them alive between the runs.
 */
#include "diagram/edit/geometric/CODMovePortCommand.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/model/CODModel.h"

CODMovePortCommand::~CODMovePortCommand()
{
    ReleaseFarPorts();
    SetTargetPort(nullptr);
}

void CODMovePortCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Move Port Command: x = %d  y = %d", m_nDx, m_nDy);
}

void CODMovePortCommand::SetTargetPort(CODPortComponent* pPort)
{
    // The new reference is taken before the old one is released, so setting the port already held
    // cannot destroy it in between.
    if (pPort)
        pPort->AddRef();
    if (m_pTarget)
        m_pTarget->Release();
    m_pTarget = pPort;
}

CODPortComponent* CODMovePortCommand::GetPort() const
{
    if (GetComponentArray().GetCount() != 1)
        return nullptr;
    auto* pPort = dynamic_cast<CODPortComponent*>(GetComponentArray().GetAt(0));
    return pPort && pPort->GetOwner() ? pPort : nullptr;
}

void CODMovePortCommand::ReleaseFarPorts()
{
    for (CODPortComponent* pPort : m_farPorts)
        pPort->Release();
    m_farPorts.clear();
}

BOOL CODMovePortCommand::Execute()
{
    CODPortComponent* pPort = GetPort();
    if (!pPort)
        return FALSE;
    CODSymbolComponent* pOwner = pPort->GetOwner();
    // Each run collects the far ports afresh, dropping those of an earlier run. This comes before
    // MovePort, while the old connections can still be read.
    ReleaseFarPorts();
    CODConnectionArray connections;
    pOwner->GetPortConnections(pPort, connections);
    for (int i = 0; i < connections.GetCount(); ++i) {
        if (CODPortComponent* pFar = pOwner->GetOtherPort(connections.GetAt(i))) {
            pFar->AddRef();
            m_farPorts.push_back(pFar);
        }
    }
    if (!pOwner->MovePort(pPort, m_nDx, m_nDy))
        return FALSE;
    m_pMade = nullptr;
    // A connection that already exists is not recorded as made, so undo leaves it in place.
    if (m_pTarget && m_pTarget->GetOwner() && !pOwner->FindConnection(pPort, m_pTarget))
        m_pMade = pOwner->Connect(pPort, m_pTarget);
    pOwner->UpdateRegion(FALSE);
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}

BOOL CODMovePortCommand::Unexecute()
{
    CODPortComponent* pPort = GetPort();
    if (!pPort)
        return FALSE;
    CODSymbolComponent* pOwner = pPort->GetOwner();
    // m_pMade holds no reference and is only compared, never followed. The connection is taken
    // away only if it is still the one Execute made.
    if (m_pMade && m_pTarget && pOwner->FindConnection(pPort, m_pTarget) == m_pMade)
        pOwner->DisconnectPorts(pPort, m_pTarget);
    m_pMade = nullptr;
    if (!pOwner->MovePort(pPort, -m_nDx, -m_nDy))
        return FALSE;
    // Joins only what is missing. A port connected to A and dropped on B is parted from B, moved
    // back and connected to A again.
    for (CODPortComponent* pFar : m_farPorts) {
        if (!pOwner->FindConnection(pPort, pFar))
            pOwner->Connect(pPort, pFar);
    }
    pOwner->UpdateRegion(FALSE);
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}

// Reports the owning symbols rather than the ports, and leaves out a port or target that has no
// owner.
void CODMovePortCommand::GetComponents(CArray<CODComponent*, CODComponent*>& comps) const
{
    if (CODPortComponent* pPort = GetPort())
        comps.Add(pPort->GetOwner());
    if (m_pTarget && m_pTarget->GetOwner())
        comps.Add(m_pTarget->GetOwner());
}
