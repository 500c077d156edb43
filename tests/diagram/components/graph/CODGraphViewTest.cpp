// The graph view of symbols, links and the model on a small chart:
//
//     A --L1--> B --L2--> C        D        (A also joined to B by L3, B to D port to port)
//     A --L3--> B
#include "diagram/base/CODEdgeArray.h"
#include "diagram/base/CODNodeArray.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <gtest/gtest.h>
#include <set>

namespace {

// The links run between centre ports, while B and D are joined by a bare connection between two
// side ports. So D hangs on the chart without being a graph neighbour of any box, and B is the
// only box with links both coming in and going out.
class SmallChart : public testing::Test {
protected:
    void SetUp() override
    {
        // The loop index doubles as the letter in the enum below: box n spans x from 100n to 100n
        // + 40, so B is 100 to 140 and D is 300 to 340.
        for (int i = 0; i < 4; ++i) {
            m_boxes.push_back(MakeBox(CRect(100 * i, 0, 100 * i + 40, 20)));
            m_model.AppendChild(m_boxes.back());
        }
        m_pL1 = AddLink(m_model, Port(A), Port(B));
        m_pL2 = AddLink(m_model, Port(B), Port(C));
        m_pL3 = AddLink(m_model, Port(A), Port(B));
        CODCirclePort* pSide = AddPortAt(m_boxes[B], CPoint(140, 10));
        CODCirclePort* pOther = AddPortAt(m_boxes[D], CPoint(300, 10));
        // Connecting two ports directly puts no link component between them, which is the case the
        // edge counts must leave out.
        m_boxes[B]->Connect(pSide, pOther);
    }
    enum { A, B, C, D };
    CODPortComponent* Port(int n) { return m_boxes[size_t(n)]->GetCenterPort(); }
    IODNode* Node(int n) { return m_boxes[size_t(n)]; }
    IODEdge* Edge(CODLinkComponent* pLink) { return pLink; }
    // The boxes (by letter) in a node collection.
    std::multiset<int> Letters(const CODNodeArray& nodes)
    {
        // A multiset forgets the order but keeps repeats, so a node listed twice gives its letter
        // twice. A node that is none of the four boxes adds nothing.
        std::multiset<int> letters;
        for (int i = 0; i < nodes.GetCount(); ++i) {
            for (int n = A; n <= D; ++n) {
                if (nodes.GetAt(i) == Node(n))
                    letters.insert(n);
            }
        }
        return letters;
    }

    CODModel m_model;
    std::vector<CODSymbolComponent*> m_boxes;
    CODLinkComponent* m_pL1 = nullptr;
    CODLinkComponent* m_pL2 = nullptr;
    CODLinkComponent* m_pL3 = nullptr;
};

TEST_F(SmallChart, EdgesOfEachBoxCountLinksOnly)
{
    struct Row {
        int box;
        int edges, out, in;
    };
    // Worked for B: L1 and L3 come in and L2 goes out, so three edges split into one out and two
    // in. D's row is all zeros in spite of its connection to B.
    const Row rows[] = { { A, 2, 2, 0 }, { B, 3, 1, 2 }, { C, 1, 0, 1 }, { D, 0, 0, 0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box);
        IODNode* pNode = Node(row.box);
        EXPECT_EQ(pNode->GetEdgeCount(), row.edges) << "a port-to-port connection is no edge";
        EXPECT_EQ(pNode->GetOutEdgeCount(), row.out);
        EXPECT_EQ(pNode->GetInEdgeCount(), row.in);
        CODEdgeArray edges;
        EXPECT_EQ(pNode->GetEdges(&edges), row.edges);
        EXPECT_EQ(edges.GetCount(), row.edges);
    }
    CODEdgeArray out;
    Node(B)->GetOutEdges(&out);
    // Stops the test before GetAt(0) if the list is empty.
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out.GetAt(0), Edge(m_pL2));
}

// Neighbour queries give one entry per link, so the two links from A to B name B twice. The walks
// along links name a node once, however many links lead to it.
TEST_F(SmallChart, NeighboursKeepDuplicatesWalksVisitEachNodeOnce)
{
    struct Row {
        const char* name;
        // A member pointer lets one loop run six different queries of the interface.
        int (IODNode::*query)(IODNodeCollection*);
        int box;
        std::multiset<int> expected;
    };
    const Row rows[] = {
        { "adjacent of A: B twice", &IODNode::GetAdjacentNodes, A, { B, B } },
        { "successors of B", &IODNode::GetSuccessors, B, { C } },
        { "predecessors of B", &IODNode::GetPredecessors, B, { A, A } },
        // The start itself is reached back through its own links.
        { "reachable from A", &IODNode::GetReachableNodes, A, { A, B, C } },
        { "descendants of A", &IODNode::GetDescendantNodes, A, { B, C } },
        { "ancestors of C", &IODNode::GetAncestorNodes, C, { A, B } },
        { "reachable from D", &IODNode::GetReachableNodes, D, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODNodeArray nodes;
        // The array starts empty, so the number reported as added must equal its size afterwards.
        int nAdded = (Node(row.box)->*row.query)(&nodes);
        EXPECT_EQ(Letters(nodes), row.expected);
        EXPECT_EQ(nAdded, nodes.GetCount());
    }
}

TEST_F(SmallChart, LinksKnowTheirEndsAndTheModelFindsNodesAndEdgesById)
{
    IODNode *pTail = nullptr, *pHead = nullptr;
    // The returned count is the number of ends that have a node: two here, none for the
    // unconnected link at the end of this test. The raw pointers then go to Attach, which takes
    // over the reference instead of adding one.
    EXPECT_EQ(Edge(m_pL2)->GetNodes(&pTail, &pHead), 2);
    SmartPtr<IODNode> tail, head;
    tail.Attach(pTail);
    head.Attach(pHead);
    EXPECT_EQ(tail, Node(B));
    EXPECT_EQ(head, Node(C));
    SmartPtr<IODNode> other;
    other.Attach(Node(B)->GetOtherNode(Edge(m_pL2)));
    EXPECT_EQ(other, Node(C));
    // L2 joins B and C, so seen from D there is no other end.
    other.Attach(Node(D)->GetOtherNode(Edge(m_pL2)));
    EXPECT_EQ(other, nullptr);

    SmartPtr<IODEdge> found;
    found.Attach(Node(A)->FindEdge(m_pL3->GetId()));
    EXPECT_EQ(found, Edge(m_pL3));
    // L2 is in the model but does not touch A: a node searches its own edges, not the chart's.
    found.Attach(Node(A)->FindEdge(m_pL2->GetId()));
    EXPECT_EQ(found, nullptr);

    SmartPtr<IODNode> node;
    node.Attach(m_model.GetNode(m_boxes[C]->GetId()));
    EXPECT_EQ(node, Node(C));
    SmartPtr<IODEdge> edge;
    edge.Attach(m_model.GetEdge(m_pL1->GetId()));
    EXPECT_EQ(edge, Edge(m_pL1));
    edge.Attach(m_model.GetEdge(m_boxes[A]->GetId()));
    EXPECT_EQ(edge, nullptr) << "a box is no edge";

    CODLinkComponent loose;
    loose.CreateFromPorts(nullptr, nullptr);
    EXPECT_EQ(static_cast<IODEdge&>(loose).GetNodes(nullptr, nullptr), 0);
}

// This walk also crosses the port-to-port connection, so starting from C it gets to D, which the
// node queries never reach from there.
TEST_F(SmallChart, ConnectedSymbolsAndConnectionsReachThroughLinks)
{
    CODComponentSet symbols;
    m_boxes[C]->GetConnectedSymbols(symbols);
    // C, L2, B, then everything B reaches, and C again only once.
    std::set<CODComponent*> reached(symbols.GetData(), symbols.GetData() + symbols.GetCount());
    // The set drops repeats, so equal sizes mean that the array held none.
    EXPECT_EQ(int(reached.size()), symbols.GetCount()) << "each once";
    const std::set<CODComponent*> expected { m_boxes[A], m_boxes[B], m_boxes[C], m_boxes[D], m_pL1, m_pL2, m_pL3 };
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(symbols.GetAt(0), m_pL2);

    CODConnectionArray connections;
    m_boxes[C]->GetConnections(connections);
    EXPECT_EQ(connections.GetCount(), 2) << "C's own, then the link's other end (links follow, boxes do not)";
}

// The start is not put in first. The walk takes its link, then the link's ends from tail to head,
// and so meets the start again in second place.
TEST(GraphView, ChainOfThreeListsTheLinkTheOtherBoxAndItself)
{
    CODModel model;
    CODSymbolComponent* pFirst = MakeBox(CRect(0, 0, 10, 10));
    CODSymbolComponent* pSecond = MakeBox(CRect(50, 0, 60, 10));
    model.AppendChild(pFirst);
    model.AppendChild(pSecond);
    CODLinkComponent* pLink = AddLink(model, pFirst->GetCenterPort(), pSecond->GetCenterPort());
    CODComponentSet symbols;
    pFirst->GetConnectedSymbols(symbols);
    ASSERT_EQ(symbols.GetCount(), 3);
    EXPECT_EQ(symbols.GetAt(0), pLink);
    EXPECT_EQ(symbols.GetAt(1), pFirst);
    EXPECT_EQ(symbols.GetAt(2), pSecond);
}

// A walk that called itself for each component would go thousands of levels deep here and could
// exhaust the stack.
TEST(GraphView, LongChainIsWalkedWithoutDeepRecursion)
{
    CODModel model;
    const int n = 10000;
    std::vector<CODSymbolComponent*> boxes;
    for (int i = 0; i < n; ++i) {
        boxes.push_back(MakeBox(CRect(20 * i, 0, 20 * i + 10, 10)));
        model.AppendChild(boxes.back());
    }
    for (int i = 1; i < n; ++i) {
        auto* pLink = new CODLinkComponent;
        pLink->CreateFromPorts(boxes[size_t(i - 1)]->GetCenterPort(), boxes[size_t(i)]->GetCenterPort());
        model.AppendChild(pLink);
    }
    CODComponentSet symbols;
    boxes[0]->GetConnectedSymbols(symbols);
    // 10000 boxes and 9999 links make 19999, the start included because its first link leads back
    // to it. The descendants below leave the start out: 9999.
    EXPECT_EQ(symbols.GetCount(), 2 * n - 1);
    CODNodeArray nodes;
    EXPECT_EQ(static_cast<IODNode*>(boxes[0])->GetDescendantNodes(&nodes), n - 1);
}

} // namespace
