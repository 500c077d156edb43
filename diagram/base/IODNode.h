#pragma once
// The graph face of a symbol: the links attached to it and the symbols reached through them.
// Answers marked "referenced" come with one reference added, which the caller releases.
#include "diagram/base/IODObject.h"
#include "diagram/base/IRefCount.h"

class IODEdge;
class IODEdgeCollection;
class IODNodeCollection;

// {0BC88DA1-295D-11D2-B329-006008AFE059}
DEFINE_GUID(IID_IODNode, 0x0BC88DA1, 0x295D, 0x11D2, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IODNode : public IODObject, public IRefCount {
public:
    // The link with that component id among the node's edges (referenced), or null.
    virtual IODEdge* FindEdge(DWORD id) = 0;
    virtual int GetEdgeCount() = 0;
    virtual int GetOutEdgeCount() = 0;
    virtual int GetInEdgeCount() = 0;
    // Add the node's edges (all, outgoing, incoming) to the collection; answer how many were added.
    virtual int GetEdges(IODEdgeCollection* pEdges) = 0;
    virtual int GetOutEdges(IODEdgeCollection* pEdges) = 0;
    virtual int GetInEdges(IODEdgeCollection* pEdges) = 0;
    // The node at the edge's other end (referenced), or null when the edge does not touch this node.
    virtual IODNode* GetOtherNode(IODEdge* pEdge) = 0;
    // Neighbours through all, outgoing or incoming edges, added without checking for duplicates.
    virtual int GetAdjacentNodes(IODNodeCollection* pNodes) = 0;
    virtual int GetSuccessors(IODNodeCollection* pNodes) = 0;
    virtual int GetPredecessors(IODNodeCollection* pNodes) = 0;
    // Depth-first walks that add each node once; answer how many this call added.
    virtual int GetReachableNodes(IODNodeCollection* pNodes) = 0;
    virtual int GetDescendantNodes(IODNodeCollection* pNodes) = 0;
    virtual int GetAncestorNodes(IODNodeCollection* pNodes) = 0;
};
