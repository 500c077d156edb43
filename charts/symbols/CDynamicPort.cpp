#include "charts/symbols/CDynamicPort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "platform/base/CArchive.h"
#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CDynamicPort, CSymbol, VERSIONABLE_SCHEMA | 1)

CDynamicPort::CDynamicPort(const CDynamicPort& src)
    : CSymbol(src)
{
}

void CDynamicPort::CenterOnConnections()
{
    if (m_bCentering)
        return;
    m_bCentering = true;
    // The links at the symbol, from its own connections: a link that is being destroyed (and is
    // telling this port so) is no longer a link and is passed over, where the graph's edge list would
    // still hand it out.
    std::vector<CODLinkComponent*> links;
    const CODConnectionArray& connections = GetOwnConnections();
    for (int i = 0; i < connections.GetCount(); ++i) {
        CODPortComponent* pOther = GetOtherPort(connections.GetAt(i));
        if (auto* pLink = pOther ? dynamic_cast<CODLinkComponent*>(pOther->GetOwner()) : nullptr)
            links.push_back(pLink);
    }
    bool bAny = false;
    CRect box;
    for (size_t i = 0; links.size() > 1 && i < links.size(); ++i) {
        // A link still being made is left alone: moving now would reach into it mid-way. The port
        // centres at the next event of its links, once the link is made.
        if (links[i]->IsConnectingEnds()) {
            bAny = false;
            break;
        }
        CODPortComponent* pTail = links[i]->GetTailConnectedPort();
        CODPortComponent* pHead = links[i]->GetHeadConnectedPort();
        // A link with an open end is not in place yet: the far ends gathered before it decide, and a
        // port whose first link is open stays where it is.
        if (!pTail || !pHead)
            break;
        const CPoint far = (pTail->GetOwner() != this ? pTail : pHead)->GetLocation();
        if (!bAny)
            box = CRect(far.x, far.y, far.x, far.y);
        box.left = std::min(box.left, far.x);
        box.top = std::min(box.top, far.y);
        box.right = std::max(box.right, far.x);
        box.bottom = std::max(box.bottom, far.y);
        bAny = true;
    }
    if (bAny)
        CenterOn((box.right - box.left) / 2 + box.left, (box.bottom - box.top) / 2 + box.top);
    m_bCentering = false;
}

void CDynamicPort::OnConnect(CODConnection* pConnection)
{
    CSymbol::OnConnect(pConnection);
    CenterOnConnections();
    UpdateConnections();
}

void CDynamicPort::OnDisconnect(CODConnection* pConnection)
{
    CSymbol::OnDisconnect(pConnection);
    CenterOnConnections();
    UpdateConnections();
}

BOOL CDynamicPort::OnPortMoved(CODConnection* pConnection)
{
    const BOOL bResult = CSymbol::OnPortMoved(pConnection);
    CenterOnConnections();
    UpdateConnections();
    return bResult;
}

void CDynamicPort::OnConnectedSymbolMoved()
{
    CenterOnConnections();
    UpdateConnections();
}

void CDynamicPort::Scale(float, float, float, float) { }

CODComponent* CDynamicPort::Clone() const { return new CDynamicPort(*this); }

void CDynamicPort::Serialize(CArchive& ar) { CODSymbolComponent::Serialize(ar); }
