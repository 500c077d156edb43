// Symbols: the graph view. Edges are the links at the far ends of the symbol's connections; nodes are
// the symbols at the links' other ends. Nodes are compared as objects (a symbol outside a model has
// no identifier of its own to compare).
#include "diagram/base/IODEdge.h"
#include "diagram/base/IODEdgeCollection.h"
#include "diagram/base/IODNodeCollection.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include <unordered_set>
#include <vector>

namespace {

// Answers graph questions about a symbol from its connections and stores no graph of its own. A
// query gathers the owners of the ports at the far ends, keeps those that offer the edge interface
// and filters them by the end at which the node sits. Neighbour queries ask the node for the other
// end of each such edge, and the reachability queries repeat that from node to node. Nodes
// obtained from an edge come with a reference that the receiver must release, while the gathered
// owners are borrowed pointers, good only while the connections stay as they are.
IODEdge* EdgeOf(CODComponent* pComp)
{
    void* pv = nullptr;
    return pComp && pComp->QueryGuid(IID_IODEdge, &pv) ? static_cast<IODEdge*>(pv) : nullptr;
}

// Which edges a walk takes: all of them, those leaving the node, those arriving at it.
enum class Direction { All, Out, In };

// An edge leaves the node at its tail and arrives at its head, so a loop on one node passes both
// the Out and the In test.
bool Takes(IODEdge* pEdge, IODNode* pNode, Direction direction)
{
    if (direction == Direction::All)
        return true;
    SmartPtr<IODNode> pEnd;
    // The getters hand over a reference. Attach takes it without adding another, and pEnd releases
    // it on return.
    pEnd.Attach(direction == Direction::Out ? pEdge->GetTailNode() : pEdge->GetHeadNode());
    return pEnd == pNode;
}

} // namespace

IODNode* CODSymbolComponent::NodeOf(CODComponent* pComp)
{
    void* pv = nullptr;
    return pComp && pComp->QueryGuid(IID_IODNode, &pv) ? static_cast<IODNode*>(pv) : nullptr;
}

// Appends one entry for each connection that leads to an owned foreign port, so a symbol joined by
// two connections is listed twice.
void CODSymbolComponent::GetFarOwners(std::vector<CODSymbolComponent*>& owners)
{
    CODConnectionArray all;
    GetAllConnections(all);
    for (int i = 0; i < all.GetCount(); ++i) {
        CODConnection* pConnection = all.GetAt(i);
        CODPortComponent* pFar = nullptr;
        // Either port may be missing or belong to this symbol; the first that is present and
        // foreign is the far end. A connection with both ends here leaves pFar null and adds
        // nothing.
        if (pConnection->GetFirstPort() && !Owns(pConnection->GetFirstPort()))
            pFar = pConnection->GetFirstPort();
        else if (pConnection->GetSecondPort() && !Owns(pConnection->GetSecondPort()))
            pFar = pConnection->GetSecondPort();
        if (CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr)
            owners.push_back(pOwner);
    }
}

IODEdge* CODSymbolComponent::FindEdge(DWORD id)
{
    std::vector<CODSymbolComponent*> owners;
    GetFarOwners(owners);
    for (CODSymbolComponent* pOwner : owners) {
        if (pOwner->GetId() != id)
            continue;
        // The first owner with the id settles the search: if it offers no edge interface the
        // result is null and later owners are not tried. An edge that is found carries a reference
        // for the caller to release.
        IODEdge* pEdge = EdgeOf(pOwner);
        if (pEdge)
            pEdge->AddRef();
        return pEdge;
    }
    return nullptr;
}

// Counts by connection, not by distinct edge: one edge symbol joined to this one by two
// connections counts as 2.
template <class Test>
int CODSymbolComponent::CountEdges(Test test)
{
    std::vector<CODSymbolComponent*> owners;
    GetFarOwners(owners);
    int nCount = 0;
    for (CODSymbolComponent* pOwner : owners) {
        if (IODEdge* pEdge = EdgeOf(pOwner); pEdge && test(pEdge))
            ++nCount;
    }
    return nCount;
}

template <class Test>
int CODSymbolComponent::CollectEdges(IODEdgeCollection* pEdges, Test test)
{
    std::vector<CODSymbolComponent*> owners;
    GetFarOwners(owners);
    int nAdded = 0;
    for (CODSymbolComponent* pOwner : owners) {
        if (IODEdge* pEdge = EdgeOf(pOwner); pEdge && test(pEdge)) {
            // Without a collection this is a plain count under the same test.
            if (pEdges)
                pEdges->Add(pEdge);
            ++nAdded;
        }
    }
    return nAdded;
}

int CODSymbolComponent::GetEdgeCount()
{
    return CountEdges([](IODEdge*) { return true; });
}

int CODSymbolComponent::GetOutEdgeCount()
{
    return CountEdges([this](IODEdge* pEdge) { return Takes(pEdge, this, Direction::Out); });
}

int CODSymbolComponent::GetInEdgeCount()
{
    return CountEdges([this](IODEdge* pEdge) { return Takes(pEdge, this, Direction::In); });
}

int CODSymbolComponent::GetEdges(IODEdgeCollection* pEdges)
{
    return CollectEdges(pEdges, [](IODEdge*) { return true; });
}

int CODSymbolComponent::GetOutEdges(IODEdgeCollection* pEdges)
{
    return CollectEdges(pEdges, [this](IODEdge* pEdge) { return Takes(pEdge, this, Direction::Out); });
}

int CODSymbolComponent::GetInEdges(IODEdgeCollection* pEdges)
{
    return CollectEdges(pEdges, [this](IODEdge* pEdge) { return Takes(pEdge, this, Direction::In); });
}

// The tail is compared first. For a loop, with this symbol at both ends, the result is the symbol
// itself; an edge that touches it at neither end gives null.
IODNode* CODSymbolComponent::GetOtherNode(IODEdge* pEdge)
{
    if (!pEdge)
        return nullptr;
    IODNode *pTail = nullptr, *pHead = nullptr;
    pEdge->GetNodes(&pTail, &pHead);
    SmartPtr<IODNode> tail, head;
    // GetNodes hands over a reference to each end. Detach passes one on to the caller, and the
    // other is released with its SmartPtr.
    tail.Attach(pTail);
    head.Attach(pHead);
    IODNode* pOther = tail == static_cast<IODNode*>(this) ? head.Detach()
        : head == static_cast<IODNode*>(this)             ? tail.Detach()
                                                           : nullptr;
    return pOther;
}

namespace {

// The edges of a node in the walk's direction, each held.
std::vector<SmartPtr<IODEdge>> EdgesOf(IODNode* pNode, Direction direction)
{
    // Receives the edges from the node's own query. It lives only for this call, so a node must
    // not keep the pointer it is given.
    struct CHeldEdges : IODEdgeCollection {
        int Add(IODEdge* pEdge) override
        {
            edges.push_back(SmartPtr<IODEdge>(pEdge));
            return int(edges.size()) - 1;
        }
        BOOL Contains(IODEdge* pEdge) const override
        {
            for (const SmartPtr<IODEdge>& p : edges) {
                if (p == pEdge)
                    return TRUE;
            }
            return FALSE;
        }
        std::vector<SmartPtr<IODEdge>> edges;
    } held;
    if (direction == Direction::All)
        pNode->GetEdges(&held);
    else if (direction == Direction::Out)
        pNode->GetOutEdges(&held);
    else
        pNode->GetInEdges(&held);
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied, with a reference taken and dropped for every edge.
    return std::move(held.edges);
}

// The neighbours through the node's edges, duplicates kept.
int AddNeighbours(IODNode* pNode, IODNodeCollection* pNodes, Direction direction)
{
    int nAdded = 0;
    for (const SmartPtr<IODEdge>& pEdge : EdgesOf(pNode, direction)) {
        SmartPtr<IODNode> pOther;
        pOther.Attach(pNode->GetOtherNode(pEdge));
        // A null collection gives 0 here, unlike the edge queries, which still count.
        if (pOther && pNodes) {
            pNodes->Add(pOther);
            ++nAdded;
        }
    }
    return nAdded;
}

// Depth first, each node once, in the order a recursion over the edges would visit them; on a stack
// of its own, since a chart may be a chain of thousands of boxes.
int AddReachable(IODNode* pStart, IODNodeCollection* pNodes, Direction direction)
{
    if (!pNodes)
        return 0;
    struct Frame {
        IODNode* pNode; // the start, or a node the collection holds
        std::vector<SmartPtr<IODEdge>> edges;
        size_t nNext = 0;
    };
    // The start is not entered here, so a walk that returns to it adds it too: with edges A to B
    // and B to A, going out from A into an empty collection adds B, then A, and returns 2.
    std::unordered_set<IODNode*> added;
    std::vector<SmartPtr<IODNode>> held; // for collections that hold no references
    std::vector<Frame> stack;
    stack.push_back(Frame { pStart, EdgesOf(pStart, direction) });
    while (!stack.empty()) {
        Frame& top = stack.back();
        // This node's edges are used up; the frame below goes on with its next edge, as a
        // recursion would after a return.
        if (top.nNext >= top.edges.size()) {
            stack.pop_back();
            continue;
        }
        SmartPtr<IODNode> pOther;
        // nNext moves on before the walk goes deeper. The push at the end of the loop may move the
        // frames in memory, so top must not be used after it.
        pOther.Attach(top.pNode->GetOtherNode(top.edges[top.nNext++]));
        // A node the caller had already put in the collection is neither counted nor walked
        // through, so whatever can be reached only through it is left out.
        if (!pOther || added.count(pOther) || pNodes->Contains(pOther))
            continue;
        pNodes->Add(pOther);
        added.insert(pOther);
        // The frame keeps a bare pointer and pOther lets go at the end of this turn, so this
        // reference keeps the node alive for the rest of the walk.
        held.push_back(pOther);
        std::vector<SmartPtr<IODEdge>> edges = EdgesOf(pOther, direction);
        stack.push_back(Frame { pOther, std::move(edges) });
    }
    return int(added.size());
}

} // namespace

int CODSymbolComponent::GetAdjacentNodes(IODNodeCollection* pNodes) { return AddNeighbours(this, pNodes, Direction::All); }

int CODSymbolComponent::GetSuccessors(IODNodeCollection* pNodes) { return AddNeighbours(this, pNodes, Direction::Out); }

int CODSymbolComponent::GetPredecessors(IODNodeCollection* pNodes) { return AddNeighbours(this, pNodes, Direction::In); }

// Direction is ignored, so a neighbour that lists the same edge leads straight back, and the
// symbol itself joins the result unless the collection had it already.
int CODSymbolComponent::GetReachableNodes(IODNodeCollection* pNodes) { return AddReachable(this, pNodes, Direction::All); }

int CODSymbolComponent::GetDescendantNodes(IODNodeCollection* pNodes) { return AddReachable(this, pNodes, Direction::Out); }

int CODSymbolComponent::GetAncestorNodes(IODNodeCollection* pNodes) { return AddReachable(this, pNodes, Direction::In); }
