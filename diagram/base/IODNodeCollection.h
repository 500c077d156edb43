#pragma once
// What the graph queries need of a collection of nodes: add one, and ask whether one is present.
#include "platform/base/WinTypes.h"

class IODNode;

class IODNodeCollection {
public:
    virtual ~IODNodeCollection() = default;
    // Appends the node (taking a reference) and answers its index.
    virtual int Add(IODNode* pNode) = 0;
    virtual BOOL Contains(IODNode* pNode) const = 0;
};
