// Symbols: connecting and disconnecting at both ends, following moved ports, detaching and attaching
// again when a symbol leaves and re-enters its parent, and grouping.
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <gtest/gtest.h>

namespace {

// Counts the notifications a symbol gets.
class CCountingBox : public CODSymbolComponent {
public:
    // The overrides only count and don't call the base class, so the numbers show exactly how
    // often the connection code reached this symbol.
    void OnConnect(CODConnection*) override { ++connects; }
    void OnDisconnect(CODConnection*) override { ++disconnects; }
    int connects = 0;
    int disconnects = 0;
};

// Two 40 by 20 boxes that touch along x = 40, with one port each at the same model point (40, 10).
// A direct connection between them therefore starts with its ports together, and a test breaks
// that state by moving one box.
class TwoBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        m_pLeft = MakeBox(CRect(0, 0, 40, 20));
        m_pRight = MakeBox(CRect(40, 0, 80, 20));
        m_model.AppendChild(m_pLeft);
        m_model.AppendChild(m_pRight);
        m_pA = AddPortAt(m_pLeft, CPoint(40, 10));
        m_pB = AddPortAt(m_pRight, CPoint(40, 10));
    }
    // Must run before the move whose effect is tested. A symbol with this property is moved along
    // when the port at the far end of its connection moves.
    void Follow(CODSymbolComponent* pSymbol)
    {
        CODBoolProperty follow(OD_PROP_FOLLOW_CONNECTION, TRUE);
        pSymbol->SetProperty(&follow);
    }
    void MoveLeft(int dx, int dy)
    {
        // The set holds the left box alone, so any change in the right box's position comes from
        // following the connection, not from the move itself.
        CSetOf set { m_pLeft };
        m_model.MoveComponents(&set, dx, dy);
    }

    CODModel m_model;
    CODSymbolComponent* m_pLeft = nullptr;
    CODSymbolComponent* m_pRight = nullptr;
    CODCirclePort* m_pA = nullptr;
    CODCirclePort* m_pB = nullptr;
};

TEST_F(TwoBoxes, ConnectRefusesTheSamePortTheSamePairAndForeignPorts)
{
    EXPECT_EQ(m_pLeft->Connect(m_pA, m_pA), nullptr);
    CODConnection* pConnection = m_pLeft->Connect(m_pA, m_pB);
    ASSERT_NE(pConnection, nullptr);
    EXPECT_EQ(pConnection->GetFirstPort(), m_pA);
    EXPECT_EQ(m_pLeft->Connect(m_pA, m_pB), nullptr) << "the same first and second port";
    // Port order is part of a connection's identity: (A, B) and (B, A) exist side by side, and a
    // second (A, B) is refused with null.
    EXPECT_NE(m_pRight->Connect(m_pB, m_pA), nullptr) << "the other way round is another connection";
    // The first port has to belong to the symbol Connect is called on. The same pair was accepted
    // just above when the right box made the call.
    EXPECT_EQ(m_pLeft->Connect(m_pB, m_pA), nullptr) << "a port of another symbol";
    EXPECT_EQ(ConnectionCount(m_pLeft), 2);
    EXPECT_EQ(ConnectionCount(m_pRight), 2);
    EXPECT_EQ(m_pLeft->FindConnection(m_pA, m_pB), pConnection);
    // Both symbols list both connections, so the left box also finds the one the right box made.
    EXPECT_EQ(m_pLeft->FindConnection(m_pB, m_pA), m_pRight->FindConnection(m_pB, m_pA));
    // Clears the connections in both directions at once, taking the counts from 2 to 0 on either
    // side.
    m_pLeft->DisconnectSymbol(m_pRight);
    EXPECT_EQ(ConnectionCount(m_pLeft), 0);
    EXPECT_EQ(ConnectionCount(m_pRight), 0);
}

TEST(CODSymbolConnections, ConnectAndDisconnectNotifyBothEnds)
{
    CODModel model;
    auto* pLeft = new CCountingBox;
    auto* pRight = new CCountingBox;
    model.AppendChild(pLeft);
    model.AppendChild(pRight);
    CODCirclePort* pA = AddPortAt(pLeft, CPoint(0, 0));
    CODCirclePort* pB = AddPortAt(pRight, CPoint(0, 0));
    CODConnection* pConnection = pLeft->Connect(pA, pB);
    EXPECT_EQ(pLeft->connects, 1);
    EXPECT_EQ(pRight->connects, 1);
    // Disconnecting takes the connection off both symbols' lists, which can release it. This
    // reference keeps it alive so that its ports can still be read afterwards.
    SmartPtr<CODConnection> hold(pConnection);
    pLeft->Disconnect(pConnection);
    EXPECT_EQ(pLeft->disconnects, 1);
    EXPECT_EQ(pRight->disconnects, 1);
    EXPECT_EQ(pConnection->GetFirstPort(), nullptr) << "detached";
    EXPECT_EQ(ConnectionCount(pLeft) + ConnectionCount(pRight), 0);
}

TEST(CODSymbolConnections, ConnectionBetweenTwoPortsOfOneSymbolIsListedOnceAndFreed)
{
    // Also a sanitizer test: a connection listed twice and released once would leak.
    CODModel model;
    CODSymbolComponent* pBox = MakeBox(CRect(0, 0, 40, 20));
    model.AppendChild(pBox);
    CODCirclePort* pA = AddPortAt(pBox, CPoint(0, 10));
    CODCirclePort* pB = AddPortAt(pBox, CPoint(40, 10));
    CODConnection* pConnection = pBox->Connect(pA, pB);
    ASSERT_NE(pConnection, nullptr);
    // Both ends lie on the same symbol, yet its list gets one entry, not one for each end.
    EXPECT_EQ(ConnectionCount(pBox), 1);
    // Leaving the parent keeps it (it has no other end to detach from) ...
    SmartPtr<CODSymbolComponent> hold(pBox);
    // While the box is out of the model, the reference taken above keeps it alive.
    model.RemoveChildComponent(pBox);
    EXPECT_EQ(ConnectionCount(pBox), 1);
    model.AppendChild(pBox);
    EXPECT_EQ(ConnectionCount(pBox), 1);
    // ... and disconnecting frees it.
    pBox->Disconnect(pConnection);
    EXPECT_EQ(ConnectionCount(pBox), 0);
}

// A symbol inside another, with a port, and a symbol beside them with a port of its own.
class NestedSymbol : public testing::Test {
protected:
    void SetUp() override
    {
        m_pOuter = MakeBox(CRect(0, 0, 100, 100));
        m_pInner = MakeBox(CRect(10, 10, 20, 20));
        // The inner symbol is nested before the outer one joins the model, and the ports are added
        // last, when the whole tree is in place.
        m_pOuter->AppendChild(m_pInner);
        m_model.AppendChild(m_pOuter);
        m_pOther = MakeBox(CRect(200, 0, 220, 20));
        m_model.AppendChild(m_pOther);
        m_pInnerPort = AddPortAt(m_pInner, CPoint(20, 15));
        m_pOtherPort = AddPortAt(m_pOther, CPoint(200, 15));
    }
    CODModel m_model;
    CODSymbolComponent* m_pOuter = nullptr;
    CODSymbolComponent* m_pInner = nullptr;
    CODSymbolComponent* m_pOther = nullptr;
    CODCirclePort* m_pInnerPort = nullptr;
    CODCirclePort* m_pOtherPort = nullptr;
};

TEST_F(NestedSymbol, PortOfAChildSymbolConnectsThroughThatChild)
{
    // The call goes to the outer symbol although the port belongs to its child, so Connect has to
    // accept ports of nested symbols too.
    CODConnection* pConnection = m_pOuter->Connect(m_pInnerPort, m_pOtherPort);
    ASSERT_NE(pConnection, nullptr);
    EXPECT_EQ(ConnectionCount(m_pOuter), 0);
    EXPECT_EQ(ConnectionCount(m_pInner), 1) << "listed by the symbol owning the port, so its moves reach it";
    CODConnectionArray all;
    // This gathers connections from child symbols as well, giving 1 here, while the outer symbol's
    // own list stays empty.
    m_pOuter->GetAllConnections(all);
    EXPECT_EQ(all.GetCount(), 1);
    EXPECT_EQ(m_pOuter->GetOwnPort(pConnection), m_pInnerPort);
    EXPECT_EQ(m_pOuter->GetOtherPort(pConnection), m_pOtherPort);
    // Called on the outer symbol again: the connection is removed from the child's list and from
    // the far symbol's.
    m_pOuter->Disconnect(pConnection);
    EXPECT_EQ(ConnectionCount(m_pInner) + ConnectionCount(m_pOther), 0);
}

TEST_F(NestedSymbol, MovingASymbolDeliversTheEventsOfItsChildSymbolsConnections)
{
    // The outer symbol lists no connection of its own: what waits lies on its child's list only.
    CODBoolProperty follow(OD_PROP_FOLLOW_CONNECTION, TRUE);
    m_pOther->SetProperty(&follow);
    ASSERT_NE(m_pOuter->Connect(m_pInnerPort, m_pOtherPort), nullptr);
    CSetOf set { m_pOuter };
    m_model.MoveComponents(&set, 0, 30);
    // Moving the parent carries the child's port with it: y goes from 15 to 15 + 30 = 45.
    EXPECT_EQ(m_pInnerPort->GetLocation(), CPoint(20, 45));
    // The follower started at (200, 15) and lands on (20, 45). It is brought onto the port it is
    // connected to, not just shifted by the 30 of the move.
    EXPECT_EQ(m_pOtherPort->GetLocation(), m_pInnerPort->GetLocation()) << "the follower came along";
}

TEST_F(TwoBoxes, DirectConnectionIsDroppedByAMoveUnlessTheOtherSymbolFollows)
{
    struct Row {
        const char* name;
        bool bFollow;
        int dx;
        // Connections the right box should still list after the move.
        int connections;
        CPoint rightPort;
    };
    const Row rows[] = {
        { "ports apart: dropped", false, 15, 0, { 40, 10 } },
        { "follower moves along", true, 15, 1, { 55, 10 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is rebuilt for each row, because the previous row has moved boxes and
        // perhaps dropped the connection. The model is emptied before SetUp adds new boxes, and
        // SetUp replaces the port and box pointers.
        TearDown();
        m_model.ResetModel();
        SetUp();
        if (row.bFollow)
            Follow(m_pRight);
        m_pLeft->Connect(m_pA, m_pB);
        MoveLeft(row.dx, 0);
        // With dx = 15 the left port goes to x = 55. A right box that doesn't follow stays at 40
        // and loses the connection; one that follows ends at 55 and keeps it.
        EXPECT_EQ(ConnectionCount(m_pRight), row.connections);
        EXPECT_EQ(m_pB->GetLocation(), row.rightPort);
    }
}

TEST_F(TwoBoxes, TwoFollowingSymbolsJoinedToEachOtherSettle)
{
    Follow(m_pLeft);
    Follow(m_pRight);
    m_pLeft->Connect(m_pA, m_pB);
    // The right box follows the left one, and its own move could in turn pull on the left box. The
    // final y of 10 + 30 = 40 shows that the shift is applied once and the exchange ends.
    MoveLeft(0, 30);
    EXPECT_EQ(m_pB->GetLocation(), m_pA->GetLocation());
    EXPECT_EQ(m_pA->GetLocation(), CPoint(40, 40));
}

TEST_F(TwoBoxes, LeavingAndReenteringTheParentRestoresConnectionsSilently)
{
    // A third symbol, separate from the fixture's m_pLeft, so that the right box has connections
    // to two different symbols. It has no drawing, just a port at the same point as the others.
    auto* pLeft = new CCountingBox;
    m_model.AppendChild(pLeft);
    CODCirclePort* pC = AddPortAt(pLeft, CPoint(40, 10));
    pLeft->Connect(pC, m_pB);
    m_pLeft->Connect(m_pA, m_pB);
    ASSERT_EQ(ConnectionCount(m_pRight), 2);
    // Keeps the right box, and with it the connections it still lists, alive between removal and
    // re-insertion.
    SmartPtr<CODSymbolComponent> hold(m_pRight);
    m_model.RemoveChildComponent(m_pRight);
    EXPECT_EQ(ConnectionCount(m_pRight), 2) << "kept by the removed symbol";
    EXPECT_EQ(ConnectionCount(m_pLeft) + ConnectionCount(pLeft), 0) << "detached at the far ends";
    // Appending puts the connections kept by the right box back on the far symbols' lists, one on
    // each.
    m_model.AppendChild(m_pRight);
    EXPECT_EQ(ConnectionCount(m_pLeft), 1);
    EXPECT_EQ(ConnectionCount(pLeft), 1);
    // The one connect counted here comes from the original Connect call. Detaching and restoring
    // add to neither counter.
    EXPECT_EQ(pLeft->connects, 1) << "no connect notification on the way back";
    EXPECT_EQ(pLeft->disconnects, 0);
}

TEST_F(TwoBoxes, GroupingDisconnectsWhatLeadsOutOfTheGroup)
{
    // The left box holds a child symbol whose port is linked to the right box, outside the group.
    CODSymbolComponent* pInner = MakeBox(CRect(5, 5, 15, 15));
    m_pLeft->AppendChild(pInner);
    CODCirclePort* pInnerPort = AddPortAt(pInner, CPoint(15, 10));
    CODLinkComponent* pLink = AddLink(m_model, pInnerPort, m_pB);
    CODSymbolComponent* pMate = MakeBox(CRect(0, 100, 40, 120));
    m_model.AppendChild(pMate);
    // This link joins two symbols that will both be in the group, whereas pLink ends at the right
    // box, which stays outside.
    CODLinkComponent* pInside = AddLink(m_model, m_pLeft->GetCenterPort(), pMate->GetCenterPort());
    ASSERT_EQ(ConnectionCount(pInner), 1);
    // With null no connection is spared. The 2 are pLink on the child's port and pInside on the
    // left box's centre port.
    EXPECT_EQ(m_pLeft->DisconnectAllExcept(nullptr), 2) << "the child symbol's connection counts";
    EXPECT_EQ(ConnectionCount(pInner), 0);
    EXPECT_EQ(pLink->GetTailConnectedPort(), nullptr);

    // The call above also cut this link's tail, so it is joined again before grouping.
    pInside->ConnectTail(m_pLeft->GetCenterPort());
    auto* pGroup = new CODComponent;
    // The link goes into the set together with the symbols at both its ends, so grouping has no
    // reason to cut it.
    CSetOf set { m_pLeft, pInside, pMate };
    m_model.GroupComponents(&set, pGroup, -1);
    EXPECT_EQ(pInside->GetTailSymbol(), m_pLeft) << "a link inside the group stays connected";
    EXPECT_EQ(pInside->GetHeadSymbol(), pMate);
}

} // namespace
