#pragma once
// A collection of counted node references, filled by the graph queries. Storing an element takes a
// reference, replacing or removing it releases the old one, and destruction releases them all.
// Elements compare by identity.
#include "diagram/model/CCArray_T.h"
#include "diagram/model/IODNode.h"
#include "diagram/model/IODNodeCollection.h"
#include "diagram/model/SmartPtr.h"

class CODNodeArray : public CCArray_T<SmartPtr<IODNode>, SmartPtr<IODNode>>, public IODNodeCollection {
public:
    int Add(IODNode* pNode) override;
    BOOL Contains(IODNode* pNode) const override;
};
