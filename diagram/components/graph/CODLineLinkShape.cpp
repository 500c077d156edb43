/*
 * Gives a line component the link shape interface. The vertices live in the line base: the end
 * points are read from the first and last of them, and both routing calls pass this object to
 * shared straight-link helpers. Each constructor merges the line's property map into the class
 * map, which needs to succeed only once.
 */
#include "diagram/components/graph/CODLineLinkShape.h"
#include "diagram/components/graph/ODLinkShapeSupport.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODLineLinkShape, CODLineComponent, VERSIONABLE_SCHEMA | 1)

CODLineLinkShape::CODLineLinkShape() { RegisterProperties(); }

CODLineLinkShape::CODLineLinkShape(const CODLineComponent& line)
{
    CODLineComponent::operator=(line);
    RegisterProperties();
}

CODLineLinkShape::CODLineLinkShape(const CODLineLinkShape& src)
    : CODLineComponent(src)
    , IODLinkShape()
{
    RegisterProperties();
}

BOOL CODLineLinkShape::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IODLinkShape) {
        *ppvObj = static_cast<IODLinkShape*>(this);
        return TRUE;
    }
    return CODLineComponent::QueryGuid(guid, ppvObj);
}

PropertyMap& CODLineLinkShape::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODLineLinkShape::RegisterProperties()
{
    // The flag takes the result of the merge, so after a failed merge the next object constructed
    // tries again.
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODLineComponent::GetClassPropertyMap());
}

// Both ends answer (0, 0) below two vertices, even when one vertex exists.
CPoint CODLineLinkShape::GetStartPoint() { return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(0); }

CPoint CODLineLinkShape::GetEndPoint() { return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(GetVertexCount() - 1); }

BOOL CODLineLinkShape::Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    return RouteStraightLink(*this, pTailPort, pHeadPort);
}

BOOL CODLineLinkShape::MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    return MoveStraightLinkEnd(*this, nIndex, pTailPort, pHeadPort);
}

CODComponent* CODLineLinkShape::Clone() const { return new CODLineLinkShape(*this); }
