/*
 * Builds or takes a link, joins it to its ports and appends it to the model. The setters only
 * store vertices, ports and decorations; the work happens in Execute, which calls CreateLink when
 * the component list is empty. The link then stays in that list, so a later run, or the delete
 * command made as the inverse, works on the same object. The ports are held by reference count
 * from the setter until they are replaced or the command is destroyed.
 */
#include "diagram/edit/commands/CODLinkCommand.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/model/CODModel.h"

namespace {

// The new port gains its reference before the old one loses its own: setting the port already held
// must not drop its last reference in between. A null port just empties the slot.
void Hold(CODPortComponent*& pHeld, CODPortComponent* pPort)
{
    if (pPort)
        pPort->AddRef();
    if (pHeld)
        pHeld->Release();
    pHeld = pPort;
}

} // namespace

CODLinkCommand::~CODLinkCommand()
{
    Hold(m_pSource, nullptr);
    Hold(m_pTarget, nullptr);
}

void CODLinkCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Link Command: %d components", GetComponentArray().GetCount());
}

void CODLinkCommand::SetVertices(const POINT* pPoints, int nCount)
{
    // A null array or a count of zero or less gives an empty range, so the old vertices are
    // cleared and none are added.
    m_vertices.assign(pPoints, pPoints + (pPoints && nCount > 0 ? nCount : 0));
}

void CODLinkCommand::SetVertices(const CArray<CPoint, CPoint>& points)
{
    m_vertices.clear();
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        m_vertices.push_back(points[i]);
}

void CODLinkCommand::SetSourcePort(CODPortComponent* pPort) { Hold(m_pSource, pPort); }

void CODLinkCommand::SetTargetPort(CODPortComponent* pPort) { Hold(m_pTarget, pPort); }

void CODLinkCommand::SetTailEndpoint(CODEndpoint* pEndpoint) { m_pTail.reset(pEndpoint); }

void CODLinkCommand::SetHeadEndpoint(CODEndpoint* pEndpoint) { m_pHead.reset(pEndpoint); }

void CODLinkCommand::CreateLink()
{
    auto* pLink = new CODLinkComponent;
    pLink->Create(m_vertices.data(), int(m_vertices.size()), nullptr, nullptr);
    if (CODLineComponent* pLine = pLink->GetLineComponent()) {
        // The link gets clones because the command keeps its own decorations and deletes them when
        // it goes.
        if (m_pTail)
            pLine->SetTailEndpoint(m_pTail->Clone());
        if (m_pHead)
            pLine->SetHeadEndpoint(m_pHead->Clone());
    }
    AddComponent(pLink);
}

BOOL CODLinkCommand::Execute()
{
    // Only an empty list makes a link, so running the command again reuses the first one instead
    // of adding a second.
    if (GetComponentArray().GetCount() == 0)
        CreateLink();
    auto* pLink = dynamic_cast<CODLinkComponent*>(GetComponentArray().GetAt(0));
    if (!pLink)
        return FALSE;
    if (!m_vertices.empty())
        pLink->SetVertices(m_vertices.data(), int(m_vertices.size()));
    if (m_pSource)
        pLink->ConnectTail(m_pSource);
    if (m_pTarget)
        pLink->ConnectHead(m_pTarget);
    // Routing comes after both connections, so that it sees the ports; the region is updated once
    // the ends have reached their final places.
    pLink->Reroute();
    pLink->SnapEndsToPorts();
    pLink->UpdateRegion(FALSE);
    GetModel()->AppendChild(pLink);
    NotifyObservers();
    return TRUE;
}

CODCommand* CODLinkCommand::CreateInverseCommand() const
{
    // The inverse deletes a single link, so there is none before the first run has made it.
    if (GetComponentArray().GetCount() != 1)
        return nullptr;
    auto* pDelete = new CODDeleteCommand(GetModel());
    pDelete->AddComponent(GetComponentArray().GetAt(0));
    return pDelete;
}

void CODLinkCommand::GetComponents(CArray<CODComponent*, CODComponent*>& comps) const
{
    CODCommand::GetComponents(comps);
    for (CODPortComponent* pPort : { m_pSource, m_pTarget }) {
        if (pPort && pPort->GetOwner())
            comps.Add(pPort->GetOwner());
    }
}
