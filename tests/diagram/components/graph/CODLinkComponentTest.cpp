// Links: making them between ports, their ends and connections, following moved symbols, what
// happens when a symbol at an end goes, labels along the line, and older records.
#include "diagram/components/graph/CODLineLinkShape.h"
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/sys/Rand15.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include <gtest/gtest.h>

namespace {

// Boxes in a row and one below: A (0,0)-(40,20), B (100,0)-(140,20), C (0,100)-(40,120).
class Chart : public testing::Test {
protected:
    // The order of appending fixes the child indices: A is 0, B is 1, C is 2, and links added
    // later follow from 3. Tests that check indices or counts build on this.
    void SetUp() override
    {
        m_pA = MakeBox(CRect(0, 0, 40, 20));
        m_pB = MakeBox(CRect(100, 0, 140, 20));
        m_pC = MakeBox(CRect(0, 100, 40, 120));
        for (CODSymbolComponent* pBox : { m_pA, m_pB, m_pC })
            m_model.AppendChild(pBox);
    }
    // Goes through the model, so the links affected are re-routed by the time it returns. A bare
    // Translate on the box leaves the events queued until NotifyConnections is called.
    void Move(CODComponent* pComp, int dx, int dy)
    {
        CSetOf set { pComp };
        m_model.MoveComponents(&set, dx, dy);
    }

    CODModel m_model;
    CODSymbolComponent* m_pA = nullptr;
    CODSymbolComponent* m_pB = nullptr;
    CODSymbolComponent* m_pC = nullptr;
};

TEST_F(Chart, LinkFromPortsIsConnectedAtBothEndsWithItsEndsOnTheOutlines)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    EXPECT_EQ(pLink->GetType(), "Link");
    EXPECT_EQ(pLink->GetName(), "Link");
    // Two kinds of port meet here: GetTailPort is the link's own end port, GetTailConnectedPort is
    // the port of the box it is joined to. Both lie at the same point while attached.
    EXPECT_EQ(pLink->GetTailConnectedPort(), m_pA->GetCenterPort());
    EXPECT_EQ(pLink->GetHeadSymbol(), m_pB);
    EXPECT_EQ(pLink->GetTailPort()->GetLocation(), CPoint(20, 10)) << "end ports on the connected ports";
    EXPECT_EQ(pLink->GetHeadPort()->GetLocation(), CPoint(120, 10));
    EXPECT_FALSE(pLink->GetTailPort()->IsPortEnabled()) << "an attached end is not offered to port searches";
    // The centres are (20,10) and (120,10), so the line runs along y 10 and is cut at A's right
    // edge, x 40, and B's left edge, x 100.
    EXPECT_EQ(LinkPoints(pLink), (std::vector<CPoint> { { 40, 10 }, { 100, 10 } }));
    // With the end ports counted in, the rectangle would reach from about x 20 to x 120.
    EXPECT_EQ(pLink->GetBounds(), CRect(40, 10, 100, 10)) << "the body is the line without the end ports";
    EXPECT_FALSE(pLink->GetCenterPort()->IsPortEnabled());
    EXPECT_EQ(pLink->GetPortCount(), 2);
    // An end port can be neither picked on its own nor turned or scaled.
    auto* pEdit = dynamic_cast<CODEditProperties*>(pLink->GetTailPort()->FindProperty(OD_PROP_EDIT));
    // The cast gives null both for a missing property and for one of another class, so this must
    // hold before the flags are read.
    ASSERT_NE(pEdit, nullptr);
    EXPECT_FALSE(pEdit->GetCanSelect());
    EXPECT_FALSE(pEdit->GetCanRotate());
    EXPECT_FALSE(pEdit->GetCanScale());

    CODLinkComponent loose;
    // Two null ports are accepted: the link exists with two points at the origin and nothing
    // attached. Other tests use this to get a bare link.
    EXPECT_TRUE(loose.CreateFromPorts(nullptr, nullptr));
    EXPECT_EQ(LinkPoints(&loose), (std::vector<CPoint> { { 0, 0 }, { 0, 0 } }));
    EXPECT_EQ(loose.GetTailConnectedPort(), nullptr);
    EXPECT_EQ(loose.GetHeadConnectedPort(), nullptr);
}

// A link made from a point list (the link command's way) gets end ports made as ports are: named
// "Port", hollow, neither turned nor scaled, but not barred from selection.
TEST_F(Chart, LinkFromPointsMakesItsEndPortsAsPorts)
{
    const POINT points[] = { { 10, 50 }, { 70, 50 }, { 70, 90 } };
    CODLinkComponent link;
    ASSERT_TRUE(link.Create(points, 3, nullptr, m_pB->GetCenterPort()));
    EXPECT_EQ(link.GetTailPort()->GetLocation(), CPoint(10, 50));
    // The connected port wins over the point list: the last point given is (70,90), but the head
    // goes to B's centre. The tail has no port and keeps its first point.
    EXPECT_EQ(link.GetHeadPort()->GetLocation(), CPoint(120, 10));
    for (CODPortComponent* pEnd : { link.GetTailPort(), link.GetHeadPort() }) {
        EXPECT_EQ(pEnd->GetName(), "Port");
        CODFillProperties fill;
        ASSERT_TRUE(pEnd->GetProperty(OD_PROP_FILL, fill));
        EXPECT_TRUE(fill.IsTransparent());
        auto* pEdit = dynamic_cast<CODEditProperties*>(pEnd->FindProperty(OD_PROP_EDIT));
        ASSERT_NE(pEdit, nullptr);
        // This is the one edit flag that differs by the way of making: CreateFromPorts leaves the
        // end ports unselectable, Create does not.
        EXPECT_TRUE(pEdit->GetCanSelect());
        EXPECT_FALSE(pEdit->GetCanRotate());
        EXPECT_FALSE(pEdit->GetCanScale());
    }
}

TEST_F(Chart, EachEndHoldsOneConnectionAndNeverJoinsTheOtherEnd)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    // The tail is still joined to A. A taken end refuses with null rather than switching over, so
    // a caller who wants to reattach it must disconnect first.
    EXPECT_EQ(pLink->ConnectTail(m_pC->GetCenterPort()), nullptr);
    EXPECT_EQ(pLink->Connect(pLink->GetTailPort(), pLink->GetHeadPort()), nullptr);
    // Disconnecting clears both sides: the end port is offered to searches again, and A no longer
    // lists the connection.
    pLink->DisconnectTail();
    EXPECT_EQ(pLink->GetTailConnectedPort(), nullptr);
    EXPECT_TRUE(pLink->GetTailPort()->IsPortEnabled());
    EXPECT_EQ(ConnectionCount(m_pA), 0);
    EXPECT_NE(pLink->ConnectTail(m_pC->GetCenterPort()), nullptr);
    EXPECT_EQ(pLink->GetTailSymbol(), m_pC);
    // From C's centre (20,110) toward B's centre (120,10) the line climbs one unit per unit
    // across, so it crosses C's top edge, y 100, at x 30.
    EXPECT_EQ(LinkPoints(pLink).front(), CPoint(30, 100)) << "re-routed to the new box's top edge";
}

TEST_F(Chart, MovingABoxReroutesItsOwnLinksStraightAndOrthogonalAndNoOther)
{
    CODLinkComponent* pStraight = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    CODLinkComponent* pOrthogonal = AddLink(m_model, m_pA->GetCenterPort(), m_pC->GetCenterPort(), true);
    CODLinkComponent* pOther = AddLink(m_model, m_pB->GetCenterPort(), m_pC->GetCenterPort());
    const std::vector<CPoint> other = LinkPoints(pOther);
    // A and C have the same centre x, 20, so one vertical segment from A's bottom edge to C's top
    // edge is enough.
    EXPECT_EQ(LinkPoints(pOrthogonal), (std::vector<CPoint> { { 20, 20 }, { 20, 100 } }));

    Move(m_pA, 30, 40); // A is now (30,40)-(70,60)
    // A's centre is now (50,50) and B's is (120,10), a run of 70 across and 40 up. The top edge, y
    // 40, is a quarter of the way: x 67.5, rounded to 68. B's bottom edge, y 20, is three quarters
    // of the way: x 102.5, rounded to 103.
    EXPECT_EQ(LinkPoints(pStraight).front(), CPoint(68, 40)) << "leaves A's new top edge toward B";
    EXPECT_EQ(LinkPoints(pStraight).back(), CPoint(103, 20)) << "and enters B's bottom edge";
    EXPECT_EQ(pStraight->GetTailPort()->GetLocation(), CPoint(50, 50));
    // The centres now differ in x, 50 against 20, so the path needs at least one bend. The loop
    // below accepts whichever bends are chosen, as long as each segment keeps x or y constant.
    const std::vector<CPoint> path = LinkPoints(pOrthogonal);
    EXPECT_EQ(path.front(), CPoint(50, 60)) << "through A's bottom edge";
    EXPECT_EQ(path.back(), CPoint(20, 100)) << "into C's top edge";
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_TRUE(path[i].x == path[i - 1].x || path[i].y == path[i - 1].y) << "orthogonal at " << i;
    EXPECT_EQ(LinkPoints(pOther), other) << "a link of other boxes stays";

    // Both ends in the moved set: the link comes along and stays attached.
    CSetOf all { m_pA, m_pB, pStraight };
    // Boxes and link share one offset, so the route must come out shifted by exactly 100 and
    // otherwise unchanged. A link moved once by itself and again by its boxes would show 200.
    const std::vector<CPoint> before = LinkPoints(pStraight);
    m_model.MoveComponents(&all, 0, 100);
    const std::vector<CPoint> after = LinkPoints(pStraight);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], CPoint(before[i].x, before[i].y + 100));
    EXPECT_EQ(pStraight->GetTailSymbol(), m_pA);
    EXPECT_EQ(pStraight->GetHeadSymbol(), m_pB);
}

TEST_F(Chart, LinkSpacingKeepsTheEndsOffTheOutlines)
{
    // A above C: the ends leave A's bottom edge and enter C's top edge.
    struct Row {
        const char* name;
        bool bOrthogonal;
        int nSpacing; // -1: the link has no spacing property
        CPoint front, back;
    };
    // A's bottom edge is y 20 and C's top edge y 100, and the spacing is taken off at both ends: 4
    // gives 24 and 96, 9 gives 29 and 91. The x stays 20 because the centres are in line.
    const Row rows[] = {
        { "straight, on the outlines", false, 0, { 20, 20 }, { 20, 100 } },
        { "straight, 4 out", false, 4, { 20, 24 }, { 20, 96 } },
        { "orthogonal, on the outlines", true, 0, { 20, 20 }, { 20, 100 } },
        { "orthogonal, 4 out", true, 4, { 20, 24 }, { 20, 96 } },
        { "orthogonal, 9 out", true, 9, { 20, 29 }, { 20, 91 } },
        { "orthogonal without the property: 4", true, -1, { 20, 24 }, { 20, 96 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Links of earlier rows stay in the model. That does no harm, because a box's centre port
        // takes several connections, unlike the end port of a link.
        CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pC->GetCenterPort(), row.bOrthogonal);
        if (row.nSpacing < 0) {
            // Removing the property is not the same as a spacing of 0: an orthogonal link without
            // it falls back to 4.
            pLink->RemoveProperty(OD_PROP_LINK_SPACING);
        } else {
            CODIntProperty spacing(OD_PROP_LINK_SPACING, row.nSpacing);
            pLink->SetProperty(&spacing);
        }
        // Routing is asked for explicitly, so the result does not depend on whether a property
        // change re-routes by itself.
        pLink->Reroute();
        const std::vector<CPoint> points = LinkPoints(pLink);
        EXPECT_EQ(points.front(), row.front);
        EXPECT_EQ(points.back(), row.back);
    }
}

// Dropping the oldest events is harmless only because delivery reads the box's present place. If
// each event carried an offset to be added up, two of the six moves would be lost.
TEST_F(Chart, MovesPiledUpBeyondTheQueueLimitStillLeaveTheLinkOnTheBox)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    // A has a single link, so its first connection is the one whose queue fills up.
    CODConnection* pConnection = m_pA->GetOwnConnections().GetAt(0);
    // Six moves before one delivery: the queue keeps the last four, and any one of them re-routes from
    // where A is now.
    for (int i = 0; i < 6; ++i)
        m_pA->Translate(0, 5);
    EXPECT_EQ(pConnection->GetQueuedEventCount(), CODConnection::GetMaxQueuedEvents());
    // Translate has only queued the events. This call delivers them and empties the queue.
    m_pA->NotifyConnections(nullptr);
    EXPECT_EQ(pConnection->GetQueuedEventCount(), 0);
    // Six moves of 5 take A's centre from (20,10) to (20,40). From there to B's centre (120,10)
    // the line rises 30 over 100, so at A's right edge, 20 further on, it has risen 6: (40,34).
    EXPECT_EQ(pLink->GetTailPort()->GetLocation(), CPoint(20, 40));
    EXPECT_EQ(LinkPoints(pLink).front(), CPoint(40, 34)) << "on A's right edge, toward B";
}

TEST_F(Chart, AMovedLinkKeepsItsEndsAnchoredUnlessToldOtherwise)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    // Gives the link an inner vertex. With two points both would be ends, and an anchored move
    // would have nothing free to shift.
    pLink->InsertVertex(1, CPoint(70, 50));
    const std::vector<CPoint> before = LinkPoints(pLink);
    Move(pLink, 0, 10);
    std::vector<CPoint> after = LinkPoints(pLink);
    EXPECT_EQ(after[1], CPoint(70, 60)) << "the inner vertex moves";
    EXPECT_EQ(pLink->GetTailSymbol(), m_pA) << "the ends stay on their ports";

    // Without this property, as in the first half of the test, the ends count as anchored.
    CODBoolProperty free(OD_PROP_ANCHOR_ENDPOINTS, FALSE);
    pLink->SetProperty(&free);
    Move(pLink, 0, 10);
    after = LinkPoints(pLink);
    // The 20 is the total of both moves: y is 10 before the first move of 10 and 30 after the
    // second.
    EXPECT_EQ(after.front().y, before.front().y + 20) << "the ends go where the move put them";
    EXPECT_EQ(pLink->GetTailSymbol(), nullptr) << "and the boxes, not following, let go";
    // Letting go clears the boxes' side too, so neither is left with a connection to a link that
    // has moved away.
    EXPECT_EQ(ConnectionCount(m_pA) + ConnectionCount(m_pB), 0);
}

TEST_F(Chart, RemovingABoxDetachesItsLinksEndUntilItReturns)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    const std::vector<CPoint> before = LinkPoints(pLink);
    // Keeps A alive while it is out of the model. Without this reference the removal could destroy
    // it, and InsertChild below would be given a dangling pointer.
    SmartPtr<CODSymbolComponent> hold(m_pA);
    m_model.RemoveChildComponent(m_pA);
    // The link was child 3, after A, B and C. It moves up one place because A is gone, not because
    // it was touched itself.
    EXPECT_EQ(m_model.GetChildIndex(pLink), 2) << "the link stays";
    EXPECT_EQ(pLink->GetTailConnectedPort(), nullptr);
    EXPECT_EQ(LinkPoints(pLink), before) << "with its last geometry";
    m_model.InsertChild(m_pA, 0);
    // Nothing reconnects the link by hand: putting the box back is enough to restore the tail.
    EXPECT_EQ(pLink->GetTailSymbol(), m_pA);

    // Deleting the box for good (out of the parent, its connections were already detached at the
    // link) leaves the link with its head connection only.
    hold = nullptr;
    // With the extra reference dropped, m_pA must not be used after this line, so the checks look
    // at the link alone.
    m_model.RemoveChildComponent(m_pA);
    EXPECT_EQ(pLink->GetTailConnectedPort(), nullptr);
    EXPECT_EQ(ConnectionCount(pLink), 1);
    EXPECT_EQ(pLink->GetHeadSymbol(), m_pB);
}

TEST_F(Chart, LinkMarkedToGoWithItsPortsLeavesWithTheBox)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    // The property set on the model applies to this link as well, yet it must stay, since neither
    // of its boxes is removed.
    AddLink(m_model, m_pB->GetCenterPort(), m_pC->GetCenterPort());
    CODIntProperty remove(OD_PROP_REMOVE_WITH_PORT, 1);
    m_model.AddProperty(&remove); // found on the link's ancestor
    // Keeps the removed link alive so that its parent can still be asked for.
    SmartPtr<CODLinkComponent> watch(pLink);
    m_model.RemoveChildComponent(m_pA);
    EXPECT_EQ(pLink->GetParent(), nullptr);
    // Five children before: three boxes and two links. A and its link leave.
    EXPECT_EQ(m_model.GetChildCount(), 3) << "B, C and the other link";
    // B had one connection to each link. The one to the link that left must be gone as well.
    EXPECT_EQ(ConnectionCount(m_pB), 1);
}

TEST_F(Chart, LabelSitsAlongTheLineAtItsDistance)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    CODLabelComponent* pLabel = pLink->AddDefaultLabel("wed", nullptr);
    ASSERT_NE(pLabel, nullptr);
    // The line runs from (40,10) to (100,10), so its middle is (70,10).
    const CPoint middle = pLink->GetLineComponent()->GetPointAtPercent(50);
    CRect rc = pLabel->GetBounds();
    EXPECT_EQ(CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), middle) << "anchored at its centre";
    CODLineOrientation along;
    along.SetPercentAlong(50);
    // The label's centre stays the reference point, as it was by default, so that the distance
    // alone makes the difference: the centre goes from (70,10) to (70,0).
    along.SetAnchor(8);
    along.SetDistance(10);
    pLabel->SetProperty(&along);
    rc = pLabel->GetBounds();
    EXPECT_EQ(CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), CPoint(middle.x, middle.y - 10))
        << "left to right, a distance goes toward -y";
    // And it follows the link.
    Move(m_pB, 0, 40);
    const CPoint moved = pLink->GetLineComponent()->GetPointAtPercent(50);
    rc = pLabel->GetBounds();
    // The line now slopes down from (40,18) to (100,42), with its middle at (70,30). A distance
    // off a sloping line need not point straight up, hence the wide tolerance around 20.
    EXPECT_NEAR((rc.top + rc.bottom) / 2, moved.y - 10, 10);
}

TEST_F(Chart, VertexEditsKeepTheEndsOnTheirPorts)
{
    CODLinkComponent* pLink = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    // Inserting does not re-aim the ends, though the straight way to (70,60) would leave A
    // elsewhere. Moving the vertex does.
    pLink->InsertVertex(1, CPoint(70, 60));
    EXPECT_EQ(LinkPoints(pLink).front(), CPoint(40, 10)) << "the ends keep their places on insertion";
    // The vertex goes to (70,0). From A's centre (20,10) that is 10 up over 50 across, so at the
    // right edge, 20 along, y has dropped by 4 to 6. B's side mirrors it at x 100.
    pLink->MoveVertex(1, 0, -60);
    // Vertex 1 of three is next to both ends: both aim at it again from the outlines.
    EXPECT_EQ(LinkPoints(pLink), (std::vector<CPoint> { { 40, 6 }, { 70, 0 }, { 100, 6 } }));
    // With the inner vertex gone the ends aim at each other again, which brings back the level
    // line at y 10.
    pLink->RemoveVertex(1);
    EXPECT_EQ(LinkPoints(pLink), (std::vector<CPoint> { { 40, 10 }, { 100, 10 } }));
    EXPECT_EQ(pLink->CanDeleteVertex(), 0);
    // With two vertices left the request is ignored: no exception, no change.
    pLink->RemoveVertex(0);
    EXPECT_EQ(pLink->GetVertexCount(), 2) << "a link keeps two vertices";
}

TEST_F(Chart, ChartComesBackFromTheArchiveJoinedAsItWas)
{
    CFakePrinterCatalog printers;
    // A port of C's own, so that the record also has to restore a link joined to something other
    // than a centre port.
    CODCirclePort* pSide = AddPortAt(m_pC, CPoint(40, 110));
    m_pA->AddLabel("Anna", 6, nullptr);
    CODLinkComponent* pStraight = AddLink(m_model, m_pA->GetCenterPort(), m_pB->GetCenterPort());
    CODLinkComponent* pOrthogonal = AddLink(m_model, pSide, m_pB->GetCenterPort(), true);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { m_model.Serialize(ar); });
    // Loaded into a second model while the first is still alive, so the routes can be compared
    // with the originals.
    CODModel loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    // A, its label, B, C and the two links.
    ASSERT_EQ(loaded.GetChildCount(), 6);
    auto* pA = dynamic_cast<CODSymbolComponent*>(loaded.GetChild(0));
    auto* pLabel = dynamic_cast<CODLabelComponent*>(loaded.GetChild(1));
    auto* pB = dynamic_cast<CODSymbolComponent*>(loaded.GetChild(2));
    auto* pC = dynamic_cast<CODSymbolComponent*>(loaded.GetChild(3));
    auto* pL1 = dynamic_cast<CODLinkComponent*>(loaded.GetChild(4));
    auto* pL2 = dynamic_cast<CODLinkComponent*>(loaded.GetChild(5));
    // The children must come back in this order and with these classes. Everything below
    // dereferences the pointers.
    ASSERT_TRUE(pA && pLabel && pB && pC && pL1 && pL2);
    // One object each, reached from every side that refers to it.
    EXPECT_EQ(pA->GetLabelAt(0), pLabel);
    EXPECT_EQ(pLabel->GetOwner(), pA);
    EXPECT_EQ(pL1->GetTailConnectedPort(), pA->GetCenterPort());
    EXPECT_EQ(pL1->GetHeadConnectedPort(), pB->GetCenterPort());
    ASSERT_EQ(pC->GetOwnPorts().GetCount(), 1);
    EXPECT_EQ(pL2->GetTailConnectedPort(), pC->GetOwnPorts().GetAt(0));
    EXPECT_EQ(pC->GetOwnPorts().GetAt(0)->GetOwner(), pC);
    ASSERT_EQ(ConnectionCount(pA), 1);
    // IndexOf looks for the same pointer in the link's list. Had the box and the link each loaded
    // a connection of their own, it would not be found.
    EXPECT_GE(pL1->GetOwnConnections().IndexOf(pA->GetOwnConnections().GetAt(0)), 0) << "a connection is shared";
    EXPECT_EQ(ConnectionCount(pB), 2);
    EXPECT_EQ(ConnectionCount(pL1), 2);
    EXPECT_EQ(LinkPoints(pL1), LinkPoints(pStraight));
    EXPECT_EQ(LinkPoints(pL2), LinkPoints(pOrthogonal));

    // And it works as before: a loaded box moved drags its loaded links along.
    CSetOf set { pC };
    loaded.MoveComponents(&set, 0, 50);
    // The side port moves from (40,110) to (40,160). It lies on C's outline itself, so the line's
    // first vertex coincides with it.
    EXPECT_EQ(pL2->GetTailPort()->GetLocation(), CPoint(40, 160));
    EXPECT_EQ(pL2->GetVertex(0), CPoint(40, 160));
    EXPECT_EQ(LinkPoints(pL1), LinkPoints(pStraight)) << "the other link stays";
}

TEST(CODLinkComponent, CopyOfThePatternJoinedToPortsIsTheLinkMadeBetweenThem)
{
    // Made or copied, the same chart must be stored byte for byte: property lists, regions, names.
    CFakePrinterCatalog printers;
    enum Ends { Centres, SideToCentre, CentreToSide };
    // Builds the same two-box chart with a link that is either made directly or cloned from a
    // pattern, and returns the stored bytes. The steps around the link are identical, so any
    // difference comes from the way the link was made.
    auto chartBytes = [](Ends ends, bool bCopy) {
        CODModel model;
        SeedRand15(7); // the same identifiers in both models (a new model seeds them from the clock)
        CODSymbolComponent* pA = MakeBox(CRect(0, 0, 40, 20));
        CODSymbolComponent* pB = MakeBox(CRect(100, 50, 140, 70));
        model.AppendChild(pA);
        model.AppendChild(pB);
        CODPortComponent* pSide = AddPortAt(pA, CPoint(40, 10));
        // Only A has a side port, so the third case swaps the direction: the tail is B's centre
        // and the head A's side.
        CODPortComponent* pTail = ends == SideToCentre ? pSide : pA->GetCenterPort();
        CODPortComponent* pHead = ends == CentreToSide ? pSide : pB->GetCenterPort();
        if (ends == CentreToSide)
            pTail = pB->GetCenterPort();
        if (!bCopy) {
            AddLink(model, pTail, pHead, true);
        } else {
            CODLinkComponent pattern;
            // The pattern has to be orthogonal because AddLink is asked for an orthogonal link in
            // the other branch.
            EXPECT_TRUE(pattern.CreateOrthogonalPattern());
            auto* pLink = static_cast<CODLinkComponent*>(pattern.Clone());
            // The copy is joined to its ports before it enters the model.
            EXPECT_TRUE(pLink->ConnectCopy(pTail, pHead));
            model.AppendChild(pLink);
        }
        // In both branches the link was appended last, so the last child is the link to check.
        auto* pLink = static_cast<CODLinkComponent*>(model.GetChild(model.GetChildCount() - 1));
        EXPECT_EQ(pLink->GetPreviousBounds(), CRect());
        EXPECT_FALSE(pLink->GetTailPort()->IsPortEnabled());
        return StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
    };
    for (Ends ends : { Centres, SideToCentre, CentreToSide }) {
        SCOPED_TRACE(int(ends));
        EXPECT_EQ(chartBytes(ends, true), chartBytes(ends, false));
    }
    // Refused: a missing port, and an end of another link that is taken.
    CODModel model;
    CODSymbolComponent* pA = MakeBox(CRect(0, 0, 40, 20));
    model.AppendChild(pA);
    // The head is left open. The tail takes A's centre port, which gives A its single connection
    // and makes this tail port a taken one.
    CODLinkComponent* pOther = AddLink(model, pA->GetCenterPort(), nullptr);
    CODLinkComponent pattern;
    ASSERT_TRUE(pattern.CreateOrthogonalPattern());
    // The cast gives both list elements one type, which the loop needs. Null stands for the
    // missing port; the second is refused because an end holds one connection.
    for (CODPortComponent* pTail : { static_cast<CODPortComponent*>(nullptr), pOther->GetTailPort() }) {
        // A refused copy never enters a model, so the test has to free it itself.
        std::unique_ptr<CODComponent> pCopy(pattern.Clone());
        EXPECT_FALSE(static_cast<CODLinkComponent*>(pCopy.get())->ConnectCopy(pTail, pA->GetCenterPort()));
    }
    // The one connection is that of pOther. A copy that had joined its head to A before its tail
    // was refused, and kept it, would make it two.
    EXPECT_EQ(ConnectionCount(pA), 1) << "a refused copy let go of what it had joined";
}

TEST(CODLinkComponent, OlderRecordWithAPlainLineGetsAStraightShape)
{
    CODLinkComponent link;
    link.CreateFromPorts(nullptr, nullptr);
    // What an older chart held: a plain line as child 0.
    auto* pPlain = new CODLineComponent;
    const POINT points[] = { { 5, 5 }, { 50, 5 } };
    pPlain->Create(points, 2);
    // Swaps the link shape for the plain line at the same index, so the record has the line where
    // the shape is expected.
    link.RemoveChild(0);
    link.InsertChild(pPlain, 0);
    // Stored as an object, not through Serialize, so the class is recorded too and ReadObject can
    // create the link again.
    Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&link); });
    std::unique_ptr<CObject> pLoaded;
    LoadBytes(stored, [&](CArchive& ar) { pLoaded.reset(ar.ReadObject(RUNTIME_CLASS(CODLinkComponent))); });
    auto* pLink = static_cast<CODLinkComponent*>(pLoaded.get());
    // The replacement takes place while reading. Code that relies on GetLinkShape never meets the
    // plain line.
    ASSERT_NE(pLink->GetLinkShape(), nullptr);
    EXPECT_TRUE(pLink->GetChild(0)->IsKindOf(RUNTIME_CLASS(CODLineLinkShape)));
    // The line was replaced, not kept beside the new shape, and its points went over unchanged.
    EXPECT_EQ(pLink->GetChildCount(), 1);
    EXPECT_EQ(LinkPoints(pLink), (std::vector<CPoint> { { 5, 5 }, { 50, 5 } }));
}

TEST(CODLinkComponent, RecordWithoutItsEndPortsIsRefused)
{
    CODSymbolComponent notALink;
    // Writes a leading number and a plain symbol's record and then stops, so the bytes run out
    // before any end ports.
    Bytes stored = StoreBytes([&](CArchive& ar) {
        ar << DWORD(1);
        notALink.Serialize(ar);
    });
    CODLinkComponent link;
    // Reading has to fail loudly: the link's methods work on both end ports, and a half-loaded
    // link would have none.
    EXPECT_THROW(LoadBytes(stored, [&](CArchive& ar) { link.Serialize(ar); }), CArchiveException);
}

} // namespace
