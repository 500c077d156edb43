#include "tests/diagram/model/DamagedHoldings.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/tracking/CODComponentTracker.h"
#include "platform/base/CArchive.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"

#include <memory>

namespace {

// A plain component (stored under that class's name) whose record names the given object as its
// attached one, which no component of the program does.
class CAttaching : public CODComponent {
public:
    explicit CAttaching(const CObject* pAttached) : m_pAttached(pAttached) { }
    void Serialize(CArchive& ar) override
    {
        // Schema, id, bounds, no transform, properties or children, then the attached object.
        ar << DWORD(2) << DWORD(0) << 0 << 0 << 10 << 10 << static_cast<const CObject*>(nullptr) << DWORD(0)
           << DWORD(0) << m_pAttached;
    }

private:
    const CObject* m_pAttached;
};

std::function<void()> BackgroundHoldingItsModel(CODModel& model)
{
    auto* pInner = new CODModel;
    auto* pBackground = new CODComponent;
    pInner->SetBackgroundComponent(pBackground, TRUE);
    pBackground->AppendChild(pInner);
    model.SetBackgroundComponent(pInner, TRUE);
    return [&model, pInner] {
        pInner->SetBackgroundComponent(nullptr, FALSE); // its background goes, and lets go of it
        model.SetBackgroundComponent(nullptr, FALSE);
    };
}

// A component holding a model whose background, a label, is also the next top-level component.
std::function<void()> BackgroundNamedAgain(CODModel& model)
{
    auto* pHolder = new CODComponent;
    auto* pInner = new CODModel;
    auto* pLabel = new CODLabelComponent;
    pLabel->SetText("background");
    pInner->SetBackgroundComponent(pLabel, TRUE);
    pHolder->AppendChild(pInner);
    model.AppendChild(pHolder);
    model.AppendChild(pLabel);
    return [] {};
}

std::function<void()> LinkListingAPortOfABox(CODModel& model)
{
    auto [pFirst, pSecond] = TwoBoxes(model);
    CODCirclePort* pPort = AddPortAt(pFirst, CPoint(60, 25));
    CODLinkComponent* pLink = AddLink(model, pFirst->GetCenterPort(), pSecond->GetCenterPort());
    pLink->AddPort(pPort);
    return [] {};
}

std::function<void()> LabelListedByTwoBoxes(CODModel& model)
{
    auto [pFirst, pSecond] = TwoBoxes(model);
    auto* pLabel = new CODLabelComponent;
    pLabel->SetText("twice");
    pFirst->AppendLabel(pLabel);
    pSecond->AppendLabel(pLabel);
    return [] {};
}

// A connection between two boxes, attached before them to a component that holds it alone.
std::function<void()> AttachedConnectionOfTwoBoxes(CODModel& model)
{
    auto [pFirst, pSecond] = TwoBoxes(model);
    AddLink(model, pFirst->GetCenterPort(), pSecond->GetCenterPort());
    model.InsertChild(new CAttaching(pFirst->GetOwnConnections().GetAt(0)), 0);
    return [] {};
}

// A component whose attached tracker tracks that very component.
std::function<void()> AttachedTrackerOfItsHolder(CODModel& model)
{
    auto pTracker = std::make_shared<CODComponentTracker>();
    auto* pHolder = new CAttaching(pTracker.get());
    pTracker->SetComponent(pHolder);
    model.AppendChild(pHolder);
    return [pTracker] { pTracker->SetComponent(nullptr); };
}

void Number(CODModel& model, CODComponent& parent, DWORD& dwId)
{
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        model.Register(dwId++, parent.GetChild(i));
        Number(model, *parent.GetChild(i), dwId);
    }
}

} // namespace

void NumberInTreeOrder(CODModel& model)
{
    DWORD dwId = 101;
    Number(model, model, dwId);
}

std::pair<CODSymbolComponent*, CODSymbolComponent*> TwoBoxes(CODModel& model)
{
    CODSymbolComponent* pFirst = MakeBox(CRect(10, 10, 60, 40));
    CODSymbolComponent* pSecond = MakeBox(CRect(110, 10, 160, 40));
    model.AppendChild(pFirst);
    model.AppendChild(pSecond);
    return { pFirst, pSecond };
}

const std::vector<DamagedHolding>& DamagedHoldings()
{
    static const std::vector<DamagedHolding> holdings {
        { "background-holding-its-model", BackgroundHoldingItsModel },
        { "background-named-again", BackgroundNamedAgain },
        { "link-listing-a-port-of-a-box", LinkListingAPortOfABox },
        { "label-listed-by-two-boxes", LabelListedByTwoBoxes },
        { "attached-connection-of-two-boxes", AttachedConnectionOfTwoBoxes },
        { "attached-tracker-of-its-holder", AttachedTrackerOfItsHolder },
    };
    return holdings;
}
