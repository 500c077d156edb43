/*
 * Rebuilds a link's path from horizontal and vertical segments between two ports. Route moves the
 * end vertices to the ports, obtains a direction for each end, turns the directions when the
 * symbols overlap, lets PlaceEnd adjust each end to its port and then lays the path. PlaceEnd may
 * change the vertex or the direction, so the path is built after both calls.
 */
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "platform/base/CArchive.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/graph/ODLinkShapeSupport.h"
#include "diagram/geometry/ODGeometry.h"
#include <algorithm>

IMPLEMENT_SERIAL(CODOrthogonalLinkShape, CODLineComponent, VERSIONABLE_SCHEMA | 1)

CODOrthogonalLinkShape::CODOrthogonalLinkShape()
{
    SetOrthogonal(1);
    RegisterProperties();
}

CODOrthogonalLinkShape::CODOrthogonalLinkShape(const CODOrthogonalLinkShape& src)
    : CODLineComponent(src)
    , IODLinkShape()
{
    RegisterProperties();
}

BOOL CODOrthogonalLinkShape::QueryGuid(REFGUID guid, void** ppvObj)
{
    // The cast matters: with two bases the interface part can lie at another address than the
    // object, and a void pointer keeps no type to correct it.
    if (guid == IID_IODLinkShape) {
        *ppvObj = static_cast<IODLinkShape*>(this);
        return TRUE;
    }
    return CODLineComponent::QueryGuid(guid, ppvObj);
}

PropertyMap& CODOrthogonalLinkShape::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODOrthogonalLinkShape::RegisterProperties()
{
    static bool s_bRegistered = false;
    // The map is shared by the class, so constructors after a successful merge skip it.
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODLineComponent::GetClassPropertyMap());
}

CPoint CODOrthogonalLinkShape::GetStartPoint() { return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(0); }

CPoint CODOrthogonalLinkShape::GetEndPoint()
{
    return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(GetVertexCount() - 1);
}

void CODOrthogonalLinkShape::PlaceEnd(int nVertex, CODPortComponent* pPort, CPoint& direction, int nSpacing)
{
    CODSymbolComponent* pOwner = pPort ? pPort->GetOwner() : nullptr;
    if (!pOwner)
        return; // not connected: the line's own direction
    const CPoint at = GetVertex(nVertex);
    const CRect r = pOwner->GetBounds();
    if (pPort->GetOutlineFlag()) {
        // Outside the symbol in the end's direction, so the path leaves across that side, and far
        // enough that the spacing is not cut short by the target.
        const int nOut = AddClamped(1, std::max(nSpacing, 0));
        // Starting from the vertex keeps the coordinate of an axis without direction. With a right
        // edge of 200, spacing 10 and direction (1, 0), nOut is 11 and target.x is 211.
        CPoint target = at;
        if (direction.x != 0)
            target.x = direction.x < 0 ? AddClamped(r.left, -nOut) : AddClamped(r.right, nOut);
        if (direction.y != 0)
            target.y = direction.y < 0 ? AddClamped(r.top, -nOut) : AddClamped(r.bottom, nOut);
        SetVertex(nVertex, GetOutlineExit(pPort, target, nSpacing));
    } else {
        // An ordinary port keeps its vertex; the direction passed in is replaced, including a turn
        // made by Route.
        CSize side = GetExitDirection(at, r);
        direction = CPoint(side.cx, side.cy);
    }
}

BOOL CODOrthogonalLinkShape::Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    const int n = GetVertexCount();
    if (n < 2)
        return FALSE;
    const int s = GetLinkSpacing(this);
    if (pTailPort)
        SetVertex(0, pTailPort->GetLocation());
    if (pHeadPort)
        SetVertex(n - 1, pHeadPort->GetLocation());
    CPoint d0(0, 0), d1(0, 0);
    GetEndDirections(d0, d1);
    CODSymbolComponent* pTail = pTailPort ? pTailPort->GetOwner() : nullptr;
    CODSymbolComponent* pHead = pHeadPort ? pHeadPort->GetOwner() : nullptr;
    if (pTail && pHead) {
        const CRect a = pTail->GetBounds(), b = pHead->GetBounds();
        if (a == b) {
            // Tested before the overlap, which equal non-empty bounds would also pass. Only the
            // first direction changes axis, as from (1, 0) to (0, 1).
            d0 = CPoint(d0.y, d0.x);
        } else if (std::max(a.left, b.left) < std::min(a.right, b.right)
            && std::max(a.top, b.top) < std::min(a.bottom, b.bottom)) {
            // Overlapping symbols (a non-empty intersection): around them, not through them.
            d0 = CPoint(d0.y, d0.x);
            // Swapped and negated: d0 (1, 0) and d1 (-1, 0) both become (0, 1), so both ends point
            // downward.
            d1 = CPoint(-d1.y, -d1.x);
        }
    }
    PlaceEnd(0, pTailPort, d0, s);
    PlaceEnd(n - 1, pHeadPort, d1, s);
    SetOrthogonalPath(d0, d1);
    return TRUE;
}

CODComponent* CODOrthogonalLinkShape::Clone() const { return new CODOrthogonalLinkShape(*this); }
