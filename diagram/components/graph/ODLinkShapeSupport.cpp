#include "diagram/components/graph/ODLinkShapeSupport.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/properties/ODPropertyIds.h"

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

CPoint GetOutlineExit(CODPortComponent* pPort, const CPoint& ptToward, int nSpacing)
{
    CODSymbolComponent* pOwner = pPort->GetOwner();
    CPoint from = pPort->GetLocation();
    if (!pOwner || !pOwner->LinksEndOnOutline())
        return from;
    return pOwner->GetBodyRegion().GetExitPoint(from, ptToward, nSpacing);
}
