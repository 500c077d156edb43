#pragma once
// A collection of counted node references, filled by the graph queries. Storing an element takes a
// reference, replacing or removing it releases the old one, and destruction releases them all.
// Elements compare by identity.
#include "diagram/base/CCArray_T.h"
#include "diagram/base/IODNode.h"
#include "diagram/base/IODNodeCollection.h"
#include "diagram/base/SmartPtr.h"

class CODNodeArray : public CCArray_T<SmartPtr<IODNode>, SmartPtr<IODNode>>, public IODNodeCollection {
public:
    int Add(IODNode* pNode) override;
    BOOL Contains(IODNode* pNode) const override;
};
