/*
 * Lays out straight links: each end sits on its port or, when the port's outline flag is set,
 * where the line leaves the body of the port's owner. Routing resets both ends from the ports,
 * while a vertex drag re-aims just the ends beside that vertex. Both take the gap from the link
 * that is the shape's parent.
 */
#include "diagram/components/graph/ODLinkShapeSupport.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/properties/ODPropertyIds.h"

// Falls back to 4 when the shape is null, has no parent, or its parent lacks the property.
int GetLinkSpacing(CODComponent* pShape)
{
    CODComponent* pLink = pShape ? pShape->GetParent() : nullptr;
    int nSpacing = 4;
    if (!pLink || !pLink->FindProperty(OD_PROP_LINK_SPACING))
        return nSpacing;
    try {
        pLink->GetIntValue(OD_PROP_LINK_SPACING, nSpacing);
    } catch (CODPropertyConversionException&) {
        return 4; // another kind of property (a damaged file)
    }
    return nSpacing;
}

// The port must not be null. Its plain location is the answer when it has no owner or the owner
// declines outline ends.
CPoint GetOutlineExit(CODPortComponent* pPort, const CPoint& ptToward, int nSpacing)
{
    CODSymbolComponent* pOwner = pPort->GetOwner();
    CPoint from = pPort->GetLocation();
    if (!pOwner || !pOwner->LinksEndOnOutline())
        return from;
    return pOwner->GetBodyRegion().GetExitPoint(from, ptToward, nSpacing);
}

BOOL RouteStraightLink(CODPointComponent& shape, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    const int n = shape.GetVertexCount();
    if (n < 2)
        return FALSE;
    const int s = GetLinkSpacing(&shape);
    BOOL bChanged = FALSE;
    // Both ends go to their ports before any clipping, so that with two vertices the tail aims at
    // the head port's current location, not at a stale point.
    auto set = [&](int nIndex, const CPoint& pt) { bChanged |= shape.SetVertex(nIndex, pt) != pt; };
    set(0, pTailPort ? pTailPort->GetLocation() : shape.GetVertex(0));
    set(n - 1, pHeadPort ? pHeadPort->GetLocation() : shape.GetVertex(n - 1));
    // The tail first: with two vertices the head aims at where the tail ended up.
    if (pTailPort && pTailPort->GetOutlineFlag())
        set(0, GetOutlineExit(pTailPort, shape.GetVertex(1), s));
    if (pHeadPort && pHeadPort->GetOutlineFlag())
        set(n - 1, GetOutlineExit(pHeadPort, shape.GetVertex(n - 2), s));
    return bChanged;
}

BOOL MoveStraightLinkEnd(CODPointComponent& shape, int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    const int n = shape.GetVertexCount();
    const int s = GetLinkSpacing(&shape);
    BOOL bChanged = FALSE;
    auto set = [&](int nVertex, const CPoint& pt) { bChanged |= shape.SetVertex(nVertex, pt) != pt; };
    // With three vertices, index 1 is next to both ends, so both tests pass; with four, index 1
    // corrects the tail and index 2 the head.
    if (n >= 2 && nIndex == 1 && pTailPort && pTailPort->GetOutlineFlag())
        set(0, GetOutlineExit(pTailPort, shape.GetVertex(1), s));
    if (n >= 2 && nIndex == n - 2 && pHeadPort && pHeadPort->GetOutlineFlag())
        set(n - 1, GetOutlineExit(pHeadPort, shape.GetVertex(n - 2), s));
    return bChanged;
}
