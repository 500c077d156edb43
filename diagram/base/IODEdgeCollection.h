#pragma once
// What the graph queries need of a collection of edges: add one, and ask whether one is present.
#include "platform/base/WinTypes.h"

class IODEdge;

class IODEdgeCollection {
public:
    virtual ~IODEdgeCollection() = default;
    // Appends the edge (taking a reference) and answers its index.
    virtual int Add(IODEdge* pEdge) = 0;
    virtual BOOL Contains(IODEdge* pEdge) const = 0;
};
