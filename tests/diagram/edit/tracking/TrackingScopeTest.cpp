// The members an outline follows: those that may show in the view with those linked to them, copied
// once and again only when a step brings more into the view; where the rest go counts for the bounds.
#include "diagram/edit/tracking/CODTrackingScope.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The view used in the test is (0, 0)-(400, 300). One box lies inside it and four lie outside, so
// the outside ones differ only in whether a link ties them to the view.
class TrackingScope : public testing::Test {
protected:
    void SetUp() override
    {
        m_pShown = Box(CRect(100, 100, 120, 120));
        m_pLinked = Box(CRect(5000, 100, 5020, 120));
        m_pAlone = Box(CRect(5000, 3000, 5020, 3020));
        m_pWest = Box(CRect(-5000, 200, -4980, 220));
        m_pEast = Box(CRect(5000, 200, 5020, 220));
        m_pOut = AddLink(m_model, AddPortAt(m_pShown, CPoint(120, 110)), AddPortAt(m_pLinked, CPoint(5000, 110)));
        // Neither end box is in view, with ports at x -4980 and 5000, yet the line at y 210
        // crosses it. Testing the end boxes alone would miss this link.
        m_pThrough = AddLink(m_model, AddPortAt(m_pWest, CPoint(-4980, 210)), AddPortAt(m_pEast, CPoint(5000, 210)));
        // Members go in by the model's child order, boxes before links, and the expected lists are
        // compared in that same order.
        for (int i = 0; i < m_model.GetChildCount(); ++i)
            m_members.Add(m_model.GetChild(i));
        m_scope.SetMembers(m_members);
    }
    CODSymbolComponent* Box(const CRect& rc) { return AppendBox(m_model, rc); }
    // Runs one step, checks whether the scope reports growth, and returns the set to copy as a
    // vector so that it can be compared in order.
    std::vector<CODComponent*> Update(const CODTrackingScope::Predict& predict, BOOL bGrows)
    {
        CODComponentSet toCopy;
        EXPECT_EQ(m_scope.Update(predict, CRect(0, 0, 400, 300), toCopy), bGrows);
        return std::vector<CODComponent*>(toCopy.GetData(), toCopy.GetData() + toCopy.GetCount());
    }

    CODModel m_model;
    CODSymbolComponent *m_pShown, *m_pLinked, *m_pAlone, *m_pWest, *m_pEast;
    CODLinkComponent *m_pOut, *m_pThrough;
    CODComponentSet m_members;
    CODTrackingScope m_scope;
};

TEST_F(TrackingScope, CopiesWhatShowsAndWhatItsLinksLeadToAndGrowsOnlyWhenAStepBringsMore)
{
    const auto still = [](CODComponent*, const CRect& rc) { return rc; };
    EXPECT_EQ(
        Update(still, TRUE), (std::vector<CODComponent*> { m_pShown, m_pLinked, m_pWest, m_pEast, m_pOut, m_pThrough }))
        << "the box in view, the link out of it with its far end, the link through the view with both ends";
    EXPECT_EQ(m_scope.GetUncopiedBounds(), m_pAlone->GetBounds()) << "where the one left out goes";
    EXPECT_TRUE(Update(still, FALSE).empty()) << "the same step copies nothing again";

    const CRect rcAlone = m_pAlone->GetBounds();
    const auto inView
        = [&](CODComponent* pComp, const CRect& rc) { return pComp == m_pAlone ? CRect(300, 200, 320, 220) : rc; };
    // When the scope grows, the set is given whole again and not just the newcomer: seven members,
    // with m_pAlone in third place.
    EXPECT_EQ(Update(inView, TRUE),
        (std::vector<CODComponent*> { m_pShown, m_pLinked, m_pAlone, m_pWest, m_pEast, m_pOut, m_pThrough }));
    // With no member left uncopied, there is nothing to bound.
    EXPECT_TRUE(m_scope.GetUncopiedBounds().IsRectEmpty());
    EXPECT_EQ(m_pAlone->GetBounds(), rcAlone) << "a prediction moves nothing";
}

} // namespace
