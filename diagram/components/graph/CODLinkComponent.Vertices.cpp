// Links: the vertex faces, which are the shape's, keeping the ends on their ports where an edit moves
// them.
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/IODLinkShape.h"

// The face is asked for on each call instead of being kept, so replacing the shape leaves no stale
// pointer behind. The callers do not release it and may use it only while the shape is held. Null
// comes back without a shape or when its component has no vertex face.
IODVertices* CODLinkComponent::ShapeVertices() const
{
    void* pv = nullptr;
    if (!m_pShape || !m_pShape->GetComponent()->QueryGuid(IID_IODVertices, &pv))
        return nullptr;
    return static_cast<IODVertices*>(pv);
}

int CODLinkComponent::GetVertexCount()
{
    IODVertices* pVertices = ShapeVertices();
    return pVertices ? pVertices->GetVertexCount() : 0;
}

void CODLinkComponent::GetVertices(CArray<CPoint, CPoint>& points)
{
    if (IODVertices* pVertices = ShapeVertices())
        pVertices->GetVertices(points);
    else
        points.RemoveAll();
}

int CODLinkComponent::CopyVertices(POINT* pPoints)
{
    IODVertices* pVertices = ShapeVertices();
    return pVertices ? pVertices->CopyVertices(pPoints) : 0;
}

void CODLinkComponent::SetVertices(const CArray<CPoint, CPoint>& points)
{
    if (IODVertices* pVertices = ShapeVertices())
        pVertices->SetVertices(points);
}

void CODLinkComponent::SetVertices(const POINT* pPoints, int nCount)
{
    if (IODVertices* pVertices = ShapeVertices())
        pVertices->SetVertices(pPoints, nCount);
}

CPoint CODLinkComponent::GetVertex(int nIndex)
{
    IODVertices* pVertices = ShapeVertices();
    return pVertices ? pVertices->GetVertex(nIndex) : CPoint(0, 0);
}

CPoint CODLinkComponent::SetVertex(int nIndex, const CPoint& pt)
{
    IODVertices* pVertices = ShapeVertices();
    return pVertices ? pVertices->SetVertex(nIndex, pt) : CPoint(0, 0);
}

void CODLinkComponent::AddVertex(const CPoint& pt)
{
    if (IODVertices* pVertices = ShapeVertices())
        pVertices->AddVertex(pt);
}

void CODLinkComponent::InsertVertex(int nIndex, const CPoint& pt)
{
    IODVertices* pVertices = ShapeVertices();
    if (!pVertices)
        return;
    pVertices->InsertVertex(nIndex, pt);
    // No route runs here, so the new point stays where it was put. The snap matters for an
    // unconnected end, whose port takes the shape's end point.
    SnapEndsToPorts();
    UpdateRegion(FALSE);
}

CPoint CODLinkComponent::RemoveVertex(int nIndex)
{
    IODVertices* pVertices = ShapeVertices();
    if (!pVertices)
        return CPoint(0, 0);
    CPoint removed = pVertices->RemoveVertex(nIndex);
    // Removing an end vertex makes its neighbour the new end, so the shape is routed before the
    // ports are placed from it.
    Reroute();
    SnapEndsToPorts();
    UpdateRegion(FALSE);
    return removed;
}

int CODLinkComponent::MoveVertex(int nIndex, int dx, int dy)
{
    IODVertices* pVertices = ShapeVertices();
    if (!pVertices)
        return OD_VERTEX_REFUSED;
    int nStatus = pVertices->MoveVertex(nIndex, dx, dy);
    // The shape is told of accepted moves only, and its answer decides whether the end ports are
    // placed again.
    if (nStatus != OD_VERTEX_REFUSED && m_pShape->MoveEnd(nIndex, GetTailConnectedPort(), GetHeadConnectedPort()))
        SnapEndsToPorts();
    UpdateRegion(FALSE);
    return nStatus;
}

int CODLinkComponent::OffsetVertex(int nIndex, int dx, int dy)
{
    IODVertices* pVertices = ShapeVertices();
    if (!pVertices)
        return OD_VERTEX_REFUSED;
    int nStatus = pVertices->OffsetVertex(nIndex, dx, dy);
    if (nStatus != OD_VERTEX_REFUSED) {
        const int n = pVertices->GetVertexCount();
        // Only a vertex next to an end changes how that end meets its port. With n = 5 these are 1
        // and 3; with n = 2 the test matches both vertices, 1 and 0.
        if (n > 1 && (nIndex == 1 || nIndex == n - 2))
            Reroute();
        SnapEndsToPorts();
    }
    return nStatus;
}
