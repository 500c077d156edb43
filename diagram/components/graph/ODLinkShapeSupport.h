#pragma once
// What the link shapes share: the gap they keep between a symbol's outline and the link end, the
// places of a port that ends a link, and how a straight link follows its ports.
#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"

class CODComponent;
class CODPointComponent;
class CODPortComponent;
class CODSymbolComponent;

// Link spacing (420) of the shape's parent, the link; 4 when the parent has none.
int GetLinkSpacing(CODComponent* pShape);
// Where the segment from the port's location toward the point leaves the body of the port's owner,
// moved on by the spacing; the port's location when the owner has no outline for links to end on.
CPoint GetOutlineExit(CODPortComponent* pPort, const CPoint& ptToward, int nSpacing);

// A straight link's routing: its ends on the ports' locations, moved out to the owners' outlines where
// the ports ask for it. TRUE when a vertex moved.
BOOL RouteStraightLink(CODPointComponent& shape, CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
// After the vertex next to an end moved (nIndex), that end follows it round the owner's outline.
BOOL MoveStraightLinkEnd(
    CODPointComponent& shape, int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
