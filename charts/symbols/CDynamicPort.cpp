#include "charts/symbols/CDynamicPort.h"
#include "diagram/base/CODEdgeArray.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "platform/base/CArchive.h"
#include <algorithm>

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
    CODEdgeArray edges;
    GetEdges(&edges);
    bool bAny = false;
    CRect box;
    for (int i = 0; edges.GetCount() > 1 && i < edges.GetCount(); ++i) {
        auto* pLink = dynamic_cast<CODLinkComponent*>(static_cast<IODEdge*>(edges.GetAt(i)));
        CODPortComponent* pTail = pLink ? pLink->GetTailConnectedPort() : nullptr;
        CODPortComponent* pHead = pLink ? pLink->GetHeadConnectedPort() : nullptr;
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
