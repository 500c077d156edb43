/*
 * Builds chart models whose background is a link tied to the chart's own boxes. Each builder
 * appends two boxes with a port each, ties a new link to them in its own way and sets that link as
 * the background. The table at the end pairs each builder with the name that the tests trace and
 * build the corpus file name from.
 */
#include "tests/diagram/model/JoinedBackgrounds.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"

namespace {

// Two boxes with a port each, on the model's right; answers their ports.
std::pair<CODPortComponent*, CODPortComponent*> TwoBoxesWithPorts(CODModel& model)
{
    CODSymbolComponent* pFirst = AppendBox(model, CRect(200, 10, 250, 40));
    CODSymbolComponent* pSecond = AppendBox(model, CRect(300, 10, 350, 40));
    return { AddPortAt(pFirst, CPoint(250, 25)), AddPortAt(pSecond, CPoint(300, 25)) };
}

std::function<void()> LinkJoinedToTwoBoxes(CODModel& model)
{
    auto [pTail, pHead] = TwoBoxesWithPorts(model);
    auto* pLink = new CODLinkComponent;
    pLink->CreateFromPorts(pTail, pHead);
    model.SetBackgroundComponent(pLink, FALSE);
    // The caller runs this after storing the model; here nothing has to be undone.
    return [] {};
}

std::function<void()> LinkWhosePortsTheBoxesName(CODModel& model)
{
    auto [pTail, pHead] = TwoBoxesWithPorts(model);
    auto* pLink = new CODLinkComponent;
    // Created from no ports, the link lists no connection to the boxes; its own two ports are
    // named from the boxes' side alone, by the connections added below.
    pLink->CreateFromPorts(nullptr, nullptr);
    for (auto [pBoxPort, pLinkPort] : { std::pair { pTail, pLink->GetTailPort() }, { pHead, pLink->GetHeadPort() } })
        pBoxPort->GetOwner()->AddConnection(new CODConnection(pBoxPort, pLinkPort));
    model.SetBackgroundComponent(pLink, FALSE);
    return [] {};
}

} // namespace

const char* const kJoinedBackgroundReason
    = "Its background is joined to links, which a background never is: the file is damaged.";

const std::vector<DamagedHolding>& JoinedBackgrounds()
{
    // Built on the first call and kept until the program ends, so the reference given out stays
    // valid.
    static const std::vector<DamagedHolding> backgrounds {
        { "background-link-joined-to-two-boxes", LinkJoinedToTwoBoxes },
        { "background-link-whose-ports-two-boxes-name", LinkWhosePortsTheBoxesName },
    };
    return backgrounds;
}
