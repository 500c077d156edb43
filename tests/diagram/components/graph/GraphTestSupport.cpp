/*
 * Builds the symbols, ports and links that the graph tests work on. Coordinates are model
 * coordinates throughout, and the pointers returned stay usable for the caller after the object
 * has been added to its symbol or model.
 */
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "diagram/components/shapes/CODRectComponent.h"

CODSymbolComponent* MakeBox(const CRect& rc)
{
    auto* pBox = new CODSymbolComponent;
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    CODComponentSet drawing;
    drawing.Add(pRect);
    pBox->CreateFromSet(&drawing);
    pBox->SetName("Box");
    return pBox;
}

CODSymbolComponent* AppendBox(CODModel& model, const CRect& rc)
{
    CODSymbolComponent* pBox = MakeBox(rc);
    model.AppendChild(pBox);
    return pBox;
}

CODCirclePort* AddPortAt(CODSymbolComponent* pSymbol, const CPoint& pt)
{
    auto* pPort = new CODCirclePort;
    pSymbol->AddPort(pPort);
    pPort->Create(pt.x, pt.y, 1);
    // Comes last because the port has its position and size only after Create; the symbol's region
    // is then brought up to date with it.
    pSymbol->UpdateRegion(TRUE);
    return pPort;
}

CODLinkComponent* AddLink(CODModel& model, CODPortComponent* pTail, CODPortComponent* pHead, bool bOrthogonal)
{
    auto* pLink = new CODLinkComponent;
    if (bOrthogonal)
        pLink->CreateOrthogonal(pTail, pHead);
    else
        pLink->CreateFromPorts(pTail, pHead);
    // The link is already joined to its ports when it enters the model.
    model.AppendChild(pLink);
    return pLink;
}

std::vector<CPoint> LinkPoints(CODLinkComponent* pLink)
{
    std::vector<CPoint> points;
    for (int i = 0; i < pLink->GetVertexCount(); ++i)
        points.push_back(pLink->GetVertex(i));
    return points;
}

