/*
 * Lets a double line stand as the shape of a graph link. Routing and end moves go to the
 * straight-link helpers, which work on this object itself, while the start and end points are read
 * back from its vertices. Every constructor registers the properties, which fill one map shared by
 * the whole class.
 */
#include "charts/components/CDoubleLineLinkShape.h"
#include "diagram/components/graph/ODLinkShapeSupport.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CDoubleLineLinkShape, CDoubleLineComp, VERSIONABLE_SCHEMA | 1)

CDoubleLineLinkShape::CDoubleLineLinkShape() { RegisterProperties(); }

CDoubleLineLinkShape::CDoubleLineLinkShape(const CDoubleLineLinkShape& src)
    : CDoubleLineComp(src)
    , IODLinkShape()
{
    RegisterProperties();
}

BOOL CDoubleLineLinkShape::QueryGuid(REFGUID guid, void** ppvObj)
{
    // With two base classes the cast matters: the caller gets a void pointer, which must hold the
    // address of the IODLinkShape part.
    if (guid == IID_IODLinkShape) {
        *ppvObj = static_cast<IODLinkShape*>(this);
        return TRUE;
    }
    return CDoubleLineComp::QueryGuid(guid, ppvObj);
}

PropertyMap& CDoubleLineLinkShape::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CDoubleLineLinkShape::RegisterProperties()
{
    // The flag takes Merge's result, so a merge that fails is tried again by the next object
    // constructed.
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODLineComponent::GetClassPropertyMap());
}

CPoint CDoubleLineLinkShape::GetStartPoint() { return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(0); }

CPoint CDoubleLineLinkShape::GetEndPoint()
{
    // A path with fewer than two vertices has no ends and answers (0, 0).
    return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(GetVertexCount() - 1);
}

BOOL CDoubleLineLinkShape::Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    return RouteStraightLink(*this, pTailPort, pHeadPort);
}

BOOL CDoubleLineLinkShape::MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    return MoveStraightLinkEnd(*this, nIndex, pTailPort, pHeadPort);
}

CODComponent* CDoubleLineLinkShape::Clone() const { return new CDoubleLineLinkShape(*this); }
