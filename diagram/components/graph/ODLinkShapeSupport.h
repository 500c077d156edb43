#pragma once
// What the two link shapes share: the gap they keep between a symbol's outline and the link end, and
// the places of a port that ends a link.
#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"

class CODComponent;
class CODPortComponent;
class CODSymbolComponent;

// Link spacing (420) of the shape's parent, the link; 4 when the parent has none.
int GetLinkSpacing(CODComponent* pShape);
// Where the segment from the port's location toward the point leaves the body of the port's owner,
// moved on by the spacing; the port's location when the owner has no outline for links to end on.
CPoint GetOutlineExit(CODPortComponent* pPort, const CPoint& ptToward, int nSpacing);
