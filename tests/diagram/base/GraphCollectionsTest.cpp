/*
 * Checks who owns what in the node and edge arrays and in the counting base class and smart
 * pointer beneath them. Objects start with a count of zero, each array element or smart pointer
 * adds one reference, and the last release deletes the object. The fakes report their destruction
 * to a log declared before whatever holds them, so the tests can read it after the object is gone.
 * Counts are compared while an object lives, and the log once it may have been deleted.
 */
#include "diagram/base/CODEdgeArray.h"
#include "diagram/base/CODNodeArray.h"
#include "diagram/base/CRefCountImpl.h"
#include "diagram/base/Iterator_T.h"
#include <gtest/gtest.h>

namespace {

// Counts its deletions in a log that outlives it, so a double release shows as 2.
struct Log {
    int deleted = 0;
};

// Only the identity and the reference count matter here; the graph queries are stubs that find
// nothing.
class FakeNode : public CRefCountImpl<IODNode> {
public:
    // Keeps a reference to the log, so the log must be declared before the holder that may delete
    // the node last.
    explicit FakeNode(Log& log, DWORD id = 1) : m_log(log), m_id(id) { }
    ~FakeNode() override { ++m_log.deleted; }
    // Shows the protected count without changing it, which an AddRef and Release pair would do: on
    // a node with count zero it would delete it.
    LONG Count() const { return m_nRefCount; }

    // The comma expression clears the caller's pointer and then answers FALSE, so no stale pointer
    // is left behind.
    BOOL QueryGuid(REFGUID, void** ppvObj) override { return *ppvObj = nullptr, FALSE; }
    DWORD GetId() const override { return m_id; }
    IODEdge* FindEdge(DWORD) override { return nullptr; }
    int GetEdgeCount() override { return 0; }
    int GetOutEdgeCount() override { return 0; }
    int GetInEdgeCount() override { return 0; }
    int GetEdges(IODEdgeCollection*) override { return 0; }
    int GetOutEdges(IODEdgeCollection*) override { return 0; }
    int GetInEdges(IODEdgeCollection*) override { return 0; }
    IODNode* GetOtherNode(IODEdge*) override { return nullptr; }
    int GetAdjacentNodes(IODNodeCollection*) override { return 0; }
    int GetSuccessors(IODNodeCollection*) override { return 0; }
    int GetPredecessors(IODNodeCollection*) override { return 0; }
    int GetReachableNodes(IODNodeCollection*) override { return 0; }
    int GetDescendantNodes(IODNodeCollection*) override { return 0; }
    int GetAncestorNodes(IODNodeCollection*) override { return 0; }

private:
    Log& m_log;
    DWORD m_id;
};

class FakeEdge : public CRefCountImpl<IODEdge> {
public:
    explicit FakeEdge(Log& log) : m_log(log) { }
    ~FakeEdge() override { ++m_log.deleted; }
    LONG Count() const { return m_nRefCount; }

    BOOL QueryGuid(REFGUID, void** ppvObj) override { return *ppvObj = nullptr, FALSE; }
    DWORD GetId() const override { return 7; }
    int GetNodes(IODNode**, IODNode**) override { return 0; }
    IODNode* GetTailNode() override { return nullptr; }
    IODNode* GetHeadNode() override { return nullptr; }
    int Reserved() override { return 0; }

private:
    Log& m_log;
};

} // namespace

TEST(CODNodeArray, AddingTwiceGivesTwoEntriesAndTwoReferences)
{
    Log log;
    SmartPtr<FakeNode> node(new FakeNode(log));
    CODNodeArray nodes;
    IODNodeCollection& collection = nodes;
    EXPECT_FALSE(collection.Contains(node));
    EXPECT_EQ(collection.Add(node), 0);
    EXPECT_TRUE(collection.Contains(node));
    EXPECT_EQ(collection.Add(node), 1);
    EXPECT_EQ(nodes.GetCount(), 2);
    // One reference for the local holder and one for each of the two entries.
    EXPECT_EQ(node->Count(), 3);
    EXPECT_EQ(log.deleted, 0);
}

// Wrapping the argument in a temporary counted pointer would take the count from 0 to 1 and back,
// deleting the node during a mere question. The later Add shows that the node is still usable.
TEST(CODNodeArray, ContainsDoesNotTouchAnUnheldNode)
{
    Log log;
    FakeNode* loose = new FakeNode(log); // count 0: nobody holds it yet
    CODNodeArray nodes;
    EXPECT_FALSE(nodes.Contains(loose));
    EXPECT_EQ(log.deleted, 0);
    nodes.Add(loose);
    EXPECT_EQ(loose->Count(), 1);
}

TEST(CODNodeArray, ElementOutlivesItsOtherHoldersUntilRemoved)
{
    Log log;
    CODNodeArray nodes;
    {
        SmartPtr<FakeNode> node(new FakeNode(log));
        nodes.Add(node);
    }
    EXPECT_EQ(log.deleted, 0);
    // Calls into the node after its local holder has gone, so the array's reference must be what
    // keeps it alive.
    EXPECT_EQ(nodes[0]->GetId(), 1u);
    nodes.RemoveAt(0);
    EXPECT_EQ(log.deleted, 1);
}

// The same node is put in three times, then let go in a different way per case. The log must show
// one deletion, both straight after the drop and after the array itself is destroyed; a reference
// released twice would show in the second check. The last case has no drop function and leaves the
// work to the destructor.
TEST(CODNodeArray, EveryWayOfLettingGoReleasesEachReferenceOnce)
{
    struct Case {
        const char* name;
        void (*drop)(CODNodeArray& nodes, IODNode* other);
    } cases[] = {
        { "RemoveAll", [](CODNodeArray& n, IODNode*) { n.RemoveAll(); } },
        { "shrinking", [](CODNodeArray& n, IODNode*) { n.SetSize(0); } },
        { "Remove by value", [](CODNodeArray& n, IODNode*) { n.Remove(n[0]); } },
        { "replacing", [](CODNodeArray& n, IODNode* other) { for (int i = 0; i < 3; ++i) n.SetAt(i, other); } },
        { "removing through an iterator",
            [](CODNodeArray& n, IODNode*) {
                Iterator_T<SmartPtr<IODNode>> it(&n);
                // No Next in the loop, since each removal brings the following element to the
                // current place; the null Current of the emptied array ends it.
                for (it.First(); it.Current();)
                    it.RemoveCurrent();
            } },
        { "destroying the array", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log, otherLog;
        SmartPtr<FakeNode> other(new FakeNode(otherLog, 2));
        {
            CODNodeArray nodes;
            nodes.SetSize(0, 2); // the growth step changes nothing about ownership
            FakeNode* node = new FakeNode(log);
            for (int i = 0; i < 3; ++i)
                nodes.Add(node);
            // Pushes the second and third entries up by two places and then back down. Moving
            // entries must neither add nor lose a reference, so the count is still 3.
            nodes.InsertAt(1, SmartPtr<IODNode>(), 2); // empty references in between
            nodes.RemoveAt(1, 2);
            ASSERT_EQ(node->Count(), 3);
            if (c.drop) {
                c.drop(nodes, other);
                EXPECT_EQ(log.deleted, 1);
            }
        }
        EXPECT_EQ(log.deleted, 1);
        EXPECT_EQ(otherLog.deleted, 0);
        // In the replacing case the array held three references to this node; once it is destroyed
        // only the local holder's remains.
        EXPECT_EQ(other->Count(), 1);
    }
}

// Growing from 1 to 4 leaves indexes 1 to 3 empty, so the next edge goes to index 4. Cutting back
// to 1 drops the empty references and releases that one edge, while the first survives.
TEST(CODEdgeArray, GrowingFillsEmptyReferencesAndShrinkingReleasesTheCut)
{
    Log log;
    CODEdgeArray edges;
    edges.Add(new FakeEdge(log));
    edges.SetSize(4);
    EXPECT_EQ(edges[3], nullptr);
    IODEdgeCollection& collection = edges;
    EXPECT_TRUE(collection.Contains(nullptr)); // the empty references are elements too
    EXPECT_EQ(collection.Add(new FakeEdge(log)), 4);
    EXPECT_EQ(log.deleted, 0);
    edges.SetSize(1);
    EXPECT_EQ(log.deleted, 1);
    edges.FreeExtra();
    // The call shows that the first edge is still reachable after the spare room was given up.
    EXPECT_EQ(edges[0]->Reserved(), 0);
}

namespace {

// An interface without a counted face of its own: CRefCountImpl adds one.
class IPlain : public IQueryGuid {
public:
    virtual int Value() = 0;
};

class Plain : public CRefCountImpl<IPlain> {
public:
    explicit Plain(Log& log) : m_log(log) { }
    ~Plain() override { ++m_log.deleted; }
    BOOL QueryGuid(REFGUID, void** ppvObj) override { return *ppvObj = nullptr, FALSE; }
    int Value() override { return 42; }

private:
    Log& m_log;
};

} // namespace

// The count is followed by hand: two AddRef calls and one Release leave 1, which Attach takes over
// without adding. The second holder makes it 2, and Detach hands that reference to a raw pointer,
// whose Release returns 1. The end of the block then drops the last one.
TEST(CRefCountImpl, CountsFromZeroAndDeletesOnTheLastRelease)
{
    Log log;
    Plain* p = new Plain(log);
    EXPECT_EQ(p->AddRef(), 1u);
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(log.deleted, 0);
    {
        SmartPtr<Plain> held;
        held.Attach(p); // takes over the reference taken above
        SmartPtr<Plain> second = held;
        held = second; // self-assignment through another holder keeps it alive
        // Assigns the raw pointer the holder already has. Releasing the old value before taking
        // the new one must not bring the count to zero.
        held = static_cast<Plain*>(held);
        EXPECT_EQ(held->Value(), 42);
        Plain* raw = second.Detach();
        EXPECT_EQ(raw->Release(), 1u);
    }
    EXPECT_EQ(log.deleted, 1);
}
