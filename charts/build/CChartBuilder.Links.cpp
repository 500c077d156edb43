/*
 * Draws the lines between boxes and the small join symbols on which several lines meet. The
 * AddJoinPort functions test the number of ports and leave the rest to MakeJoinPort, which places
 * a copied join symbol and has LinkPortList draw a line to it from each port. Links and joins are
 * cloned from two patterns that the builder makes at first use and keeps; the copies are appended
 * to the model.
 */
#include "charts/build/CChartBuilder.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/base/ClampToInt.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/view/CODViewport.h"

#include <algorithm>

namespace {

void StyleLink(CODLinkComponent* pLink, const CODLineProperties& line)
{
    // A link that has no line component keeps the look it was created with.
    if (CODLineComponent* pLine = pLink->GetLineComponent())
        pLine->SetProperty(&line);
}

} // namespace

void CChartBuilder::LinkPorts(CODSymbolComponent* pA, CODSymbolComponent* pB, const CODLineProperties& line)
{
    if (!pA || !pB)
        return;
    auto* pLink = new CODLinkComponent;
    if (!pLink->CreateFromPorts(pB->GetCenterPort(), pA->GetCenterPort())) {
        // The link is not in the model yet, so nobody else would delete it.
        delete pLink;
        return;
    }
    StyleLink(pLink, line);
    m_pModel->AppendChild(pLink);
}

void CChartBuilder::LinkPortList(const PortList& ports, const CODLineProperties& line, CODPortComponent* pTarget)
{
    for (CODPortComponent* pPort : ports) {
        CODLinkComponent* pLink = CopyLink(pTarget, pPort);
        // A port that cannot be linked is skipped; the others still get their lines.
        if (!pLink)
            continue;
        StyleLink(pLink, line);
        m_pModel->AppendChild(pLink);
    }
}

// The caller owns the returned link until it is appended to a model; null means that both ways of
// making it failed.
CODLinkComponent* CChartBuilder::CopyLink(CODPortComponent* pTail, CODPortComponent* pHead)
{
    // Tried once: if the pattern fails, the flag stays false and each later call goes straight to
    // CreateOrthogonal.
    if (!m_pLinkPattern) {
        m_pLinkPattern = std::make_unique<CODLinkComponent>();
        m_bLinkPatternMade = m_pLinkPattern->CreateOrthogonalPattern();
    }
    if (m_bLinkPatternMade) {
        auto* pLink = static_cast<CODLinkComponent*>(m_pLinkPattern->Clone());
        if (pLink->ConnectCopy(pTail, pHead))
            return pLink;
        delete pLink;
    }
    auto* pLink = new CODLinkComponent;
    if (!pLink->CreateOrthogonal(pTail, pHead)) {
        delete pLink;
        return nullptr;
    }
    return pLink;
}

// The list must not be empty, since front and back are read untested; the callers see to that.
// With dirDown, o = 20 and ports at (100, 50) and (300, 60), y becomes 60 + 20 and x the middle,
// so the join lies at (200, 80).
CBasicPort* CChartBuilder::MakeJoinPort(const PortList& ports, ChartDirection d, int o, const CODLineProperties& line,
    const CPoint* pAlign, bool firstPortForUp)
{
    CPoint p1 = ports.front()->GetLocation();
    CPoint p2 = ports.back()->GetLocation();
    if (d == dirLeft || d == dirUp)
        o = -o;
    if (IsVertical(d)) {
        int lowest = p1.y;
        for (CODPortComponent* pPort : ports)
            lowest = std::max(lowest, int(pPort->GetLocation().y));
        p1.y = p2.y = lowest + o;
    } else {
        p1.x += o;
        p2.x += o;
    }
    CPoint join(p1.x + (p2.x - p1.x) / 2, p1.y + (p2.y - p1.y) / 2);
    // An alignment of (0, 0) counts as none. Otherwise one coordinate is replaced, the one across
    // the direction: (250, 0) in a vertical chart sets x to 250 and leaves y.
    if (pAlign && (pAlign->x != 0 || pAlign->y != 0))
        (IsVertical(d) ? join.x : join.y) = IsVertical(d) ? pAlign->x : pAlign->y;

    CBasicPort* pJoin = NewJoinPort();
    if (m_pViewport)
        m_pViewport->ApplyDefaultProperties(pJoin);
    // Centred as CenterOn would, on the pattern's shape: the copy's is the same.
    pJoin->Translate(ClampToInt(static_cast<long long>(join.x) - m_joinCentre.x),
        ClampToInt(static_cast<long long>(join.y) - m_joinCentre.y));
    m_pModel->AppendChild(pJoin);
    CODPortComponent* pTarget = firstPortForUp && d == dirUp ? pJoin->GetPortAt(0) : pJoin->GetCenterPort();
    LinkPortList(ports, line, pTarget);
    return pJoin;
}

CBasicPort* CChartBuilder::NewJoinPort()
{
    if (!m_pJoinPattern) {
        m_pJoinPattern = std::make_unique<CBasicPort>();
        m_pJoinPattern->BuildSymbol(FALSE);
        CODRgn shape;
        m_pJoinPattern->GetShapeRegion(shape);
        const CRect box = shape.GetBounds();
        // Added in 64 bits so that large edges cannot overflow; edges 10 and 21 give 15.
        // MakeJoinPort subtracts this centre for every copy.
        m_joinCentre = CPoint(ClampToInt((static_cast<long long>(box.left) + box.right) / 2),
            ClampToInt((static_cast<long long>(box.top) + box.bottom) / 2));
    }
    return static_cast<CBasicPort*>(m_pJoinPattern->Clone());
}

// For exactly one port, which is then both front and back: the join lies o away from it unless x
// or y aligns it elsewhere.
CBasicPort* CChartBuilder::AddJoinPortForOne(
    const PortList& ports, ChartDirection d, int o, const CODLineProperties& line, int x, int y)
{
    CPoint align(x, y);
    return ports.size() == 1 ? MakeJoinPort(ports, d, o, line, &align, false) : nullptr;
}

// Differs from AddJoinPortAt for dirUp alone, where the lines end on the join's port 0 instead of
// its centre port.
CBasicPort* CChartBuilder::AddJoinPortFirstPort(
    const PortList& ports, ChartDirection d, int o, const CODLineProperties& line, int x, int y)
{
    CPoint align(x, y);
    return ports.size() >= 2 ? MakeJoinPort(ports, d, o, line, &align, true) : nullptr;
}

CBasicPort* CChartBuilder::AddJoinPortAt(
    const PortList& ports, ChartDirection d, int o, const CODLineProperties& line, int x, int y)
{
    CPoint align(x, y);
    return ports.size() >= 2 ? MakeJoinPort(ports, d, o, line, &align, false) : nullptr;
}

// Null for fewer than two ports, where there is nothing to join.
CBasicPort* CChartBuilder::AddJoinPort(const PortList& ports, ChartDirection d, int o, const CODLineProperties& line)
{
    return ports.size() >= 2 ? MakeJoinPort(ports, d, o, line, nullptr, false) : nullptr;
}
