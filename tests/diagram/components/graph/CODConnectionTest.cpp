// Ports, connections, their event queues and routing, and the connection map.
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/model/CODConnectionEvent.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Two boxes joined port to port, in a model.
class PortPair : public testing::Test {
protected:
    // The ports sit in the middle of the facing edges, (40, 10) and (100, 10). The boxes are
    // handed to the model, and the fixture keeps plain pointers that it does not delete.
    void SetUp() override
    {
        m_pLeft = MakeBox(CRect(0, 0, 40, 20));
        m_pRight = MakeBox(CRect(100, 0, 140, 20));
        m_model.AppendChild(m_pLeft);
        m_model.AppendChild(m_pRight);
        m_pA = AddPortAt(m_pLeft, CPoint(40, 10));
        m_pB = AddPortAt(m_pRight, CPoint(100, 10));
    }

    CODModel m_model;
    CODSymbolComponent* m_pLeft = nullptr;
    CODSymbolComponent* m_pRight = nullptr;
    CODCirclePort* m_pA = nullptr;
    CODCirclePort* m_pB = nullptr;
};

// Records which connections a symbol heard of, and how.
class CListeningBox : public CODSymbolComponent {
public:
    // Marked 0, the same number as the event code that leads here; removal is marked 1. The
    // routing test can therefore compare the mark with the code it sent.
    BOOL OnPortMoved(CODConnection* pConnection) override
    {
        heard.push_back({ pConnection, 0 });
        return TRUE;
    }
    BOOL OnPortRemoved(CODConnection* pConnection) override
    {
        heard.push_back({ pConnection, 1 });
        return TRUE;
    }
    std::vector<std::pair<CODConnection*, int>> heard;
};

// Moving the box by (5, 7) carries the port from (40, 10) to (45, 17) without touching the port
// itself. Its radius is 1, which gives the bounds 44 to 46 and 16 to 18.
TEST(CODPortComponent, LocationFollowsTheOwnerAndTheOwnTransform)
{
    CODModel model;
    CODSymbolComponent* pBox = MakeBox(CRect(0, 0, 40, 20));
    model.AppendChild(pBox);
    CODCirclePort* pPort = AddPortAt(pBox, CPoint(40, 10));
    EXPECT_EQ(pPort->GetLocation(), CPoint(40, 10));
    pBox->Translate(5, 7);
    EXPECT_EQ(pPort->GetLocation(), CPoint(45, 17));
    // The region is in model coordinates too: the square of the radius around the location.
    EXPECT_EQ(pPort->GetBounds(), CRect(44, 16, 46, 18));
    // The point is in model coordinates even though the owner has been moved; otherwise the port
    // would be read back at (5, 7).
    pPort->SetLocation(CPoint(0, 0));
    EXPECT_EQ(pPort->GetLocation(), CPoint(0, 0));
    // Radius 1 and tolerance 2 reach 3 in each direction, so (3, 3) is just inside the square and
    // (4, 0) just outside.
    EXPECT_TRUE(pPort->HitTest(CPoint(3, 3), 2));
    EXPECT_FALSE(pPort->HitTest(CPoint(4, 0), 2));
    CODPortComponent orphan;
    EXPECT_FALSE(orphan.CanConnectTo(pPort)) << "a port without an owner cannot be connected";
    CODPointArray handles;
    // A point is put in beforehand to show that the call empties the array and does not merely add
    // nothing.
    handles.Add(CPoint(1, 1));
    pPort->GetHandles(handles, FALSE);
    EXPECT_EQ(handles.GetSize(), 0);
}

TEST(CODCirclePort, DrawsCrossAndCircleAtTheVertexWithTheRadiusUnscaled)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image, so it is destroyed before the image it draws on.
    CDC dc;
    dc.CreateForImage(&image);
    CODCirclePort port;
    port.Create(30, 30, 10);
    // Scaling about the port's own centre keeps the centre in place. A radius scaled with it would
    // put the circle's left edge at 0 instead of 20.
    port.Scale(3.0f, 3.0f, 30.0f, 30.0f); // the radius stays 10
    port.Draw(&dc);
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(25, 30)) << "horizontal stroke";
    EXPECT_TRUE(dark(30, 25)) << "vertical stroke";
    // Either of two neighbouring pixels will do, since rounding may move the outline by one.
    EXPECT_TRUE(dark(20, 30) || dark(21, 30)) << "circle";
    EXPECT_FALSE(dark(15, 30)) << "nothing beyond the radius";
    // This point is about 7 from the centre, inside the circle and between the strokes of the
    // cross.
    EXPECT_FALSE(dark(25, 25)) << "hollow";
}

// A smaller number is more urgent and equal ones keep their order of arrival. The queue holds
// four. When a fifth arrives the front is dropped before the new one is placed: 1, 1, 1, 1 loses
// its first and then takes 0 at the front. The front is dropped even if it is more urgent than the
// newcomer, so 0, 2, 2, 2 followed by 3 loses the 0.
TEST(CODConnection, QueueKeepsPriorityOrderAndDropsItsFrontAtTheLimit)
{
    struct Row {
        const char* name;
        std::vector<unsigned> posted;
        std::vector<unsigned> queued;
    };
    const Row rows[] = {
        { "urgent goes to the front", { 1, 1, 1, 0 }, { 0, 1, 1, 1 } },
        { "equal goes last", { 1, 0, 1 }, { 0, 1, 1 } },
        { "a fifth drops the front first", { 1, 1, 1, 1, 0 }, { 0, 1, 1, 1 } },
        { "the most urgent can be dropped", { 0, 2, 2, 2, 3 }, { 2, 2, 2, 3 } },
    };
    // Held: an event counts its component and would delete one that nothing else holds.
    SmartPtr<CODCirclePort> pPort = new CODCirclePort;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SmartPtr<CODConnection> pConnection = new CODConnection;
        for (unsigned nPriority : row.posted) {
            auto* pEvent = new CODConnectionEvent(pPort, 0);
            EXPECT_TRUE(pConnection->PostEvent(pEvent, nPriority));
            // Gives up the creator's reference; from here on the queue's own keeps a waiting event
            // alive.
            pEvent->Release();
        }
        std::vector<unsigned> queued;
        for (int i = 0; i < pConnection->GetQueuedEventCount(); ++i)
            queued.push_back(pConnection->GetQueuedPriority(i));
        EXPECT_EQ(queued, row.queued);
    }
    SmartPtr<CODConnection> pConnection = new CODConnection;
    EXPECT_FALSE(pConnection->PostEvent(nullptr, 0));
    EXPECT_FALSE(pConnection->ProcessNextEvent(pConnection));
}

// An event from one end is delivered to the symbol owning the other end, and its code selects
// which handler runs. A component that is neither end gets FALSE, and nobody is told.
TEST_F(PortPair, EventsTravelToTheOwnerAtTheOtherEndOnly)
{
    auto* pLeft = new CListeningBox;
    auto* pRight = new CListeningBox;
    m_model.AppendChild(pLeft);
    m_model.AppendChild(pRight);
    CODCirclePort* pA = AddPortAt(pLeft, CPoint(0, 0));
    CODCirclePort* pB = AddPortAt(pRight, CPoint(0, 0));
    SmartPtr<CODCirclePort> pStranger = new CODCirclePort;
    CODConnection* pConnection = pLeft->Connect(pA, pB);
    ASSERT_NE(pConnection, nullptr);
    struct Row {
        CODComponent* from;
        int code;
        CListeningBox* hears;
        CListeningBox* silent;
    };
    const Row rows[] = { { pA, 0, pRight, pLeft }, { pB, 1, pLeft, pRight }, { pStranger, 0, nullptr, nullptr } };
    for (const Row& row : rows) {
        // Both listeners serve all the rows, so what the previous row left has to go first.
        pLeft->heard.clear();
        pRight->heard.clear();
        auto* pEvent = new CODConnectionEvent(row.from, row.code);
        EXPECT_EQ(pConnection->RouteEvent(pEvent), row.hears != nullptr);
        pEvent->Release();
        if (row.hears) {
            // Must hold before the first entry is read.
            ASSERT_EQ(row.hears->heard.size(), 1u);
            EXPECT_EQ(row.hears->heard[0], std::make_pair(pConnection, row.code));
            EXPECT_TRUE(row.silent->heard.empty()) << "the sender never hears its own event";
        } else {
            EXPECT_TRUE(pLeft->heard.empty() && pRight->heard.empty());
        }
    }
}

// Recording one end marks that end; recording both, or having both owners in the moved set, marks
// the whole connection done. Passing null as the port asks whether it is done. Each block uses a
// map of its own, so nothing recorded earlier affects the next one.
TEST_F(PortPair, MapRecordsOneEndOrMarksTheConnectionDone)
{
    CODConnection* pConnection = m_pLeft->Connect(m_pA, m_pB);
    ASSERT_NE(pConnection, nullptr);
    {
        CODConnectionMap map;
        map.Record(pConnection, m_pA);
        // The same end given twice still counts as one end and must not make the connection done.
        map.Record(pConnection, m_pA);
        EXPECT_TRUE(map.IsRecorded(pConnection, m_pA));
        EXPECT_FALSE(map.IsRecorded(pConnection, nullptr)) << "one end recorded: not done";
        map.Record(pConnection, m_pB);
        EXPECT_TRUE(map.IsRecorded(pConnection, nullptr)) << "both ends inside: done";
        EXPECT_TRUE(map.IsRecorded(pConnection, m_pB));
    }
    {
        // Moving both boxes together: the connection between them is inside the set.
        CODConnectionMap map;
        CSetOf both { m_pLeft, m_pRight };
        map.AddComponentConnections(&both);
        EXPECT_TRUE(map.IsRecorded(pConnection, nullptr));
        CODComponentSet owners;
        map.GetInnerConnectionOwners(owners);
        // The one inner connection brings in the owners of both its ends.
        EXPECT_EQ(owners.GetCount(), 2);
    }
    {
        CODConnectionMap map;
        // Only the right box is added, so its port's end is recorded and the left box is not among
        // the owners.
        map.AddSymbolConnections(m_pRight);
        EXPECT_TRUE(map.IsRecorded(pConnection, m_pB));
        EXPECT_FALSE(map.IsRecorded(pConnection, nullptr));
        CODComponentSet owners;
        map.GetRecordedOwners(owners);
        ASSERT_EQ(owners.GetCount(), 1);
        EXPECT_EQ(owners.GetAt(0), m_pRight);
    }
}

// Both connections use the left port, so the posted event waits in each queue. The queues are
// dealt with when the map is destroyed, which is why the counts are read after the block.
TEST_F(PortPair, MapEmptiesTheQueuesOfDoneConnectionsOnly)
{
    CODConnection* pFirst = m_pLeft->Connect(m_pA, m_pB);
    CODConnection* pSecond = m_pRight->Connect(m_pB, m_pA);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr) << "the reversed pair is another connection";
    m_pLeft->PostPortEvent(m_pA, 0, 1);
    {
        CODConnectionMap map;
        // Null in place of a port marks the connection done in one step, without recording its
        // ends one after the other.
        map.Record(pFirst, nullptr);
        map.Record(pSecond, m_pB);
    }
    EXPECT_EQ(pFirst->GetQueuedEventCount(), 0);
    EXPECT_EQ(pSecond->GetQueuedEventCount(), 1);
}

} // namespace
