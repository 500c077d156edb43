#pragma once
// A collection of counted edge references, filled by the graph queries. Storing an element takes a
// reference, replacing or removing it releases the old one, and destruction releases them all.
// Elements compare by identity.
#include "diagram/base/CCArray_T.h"
#include "diagram/base/IODEdge.h"
#include "diagram/base/IODEdgeCollection.h"
#include "diagram/base/SmartPtr.h"

class CODEdgeArray : public CCArray_T<SmartPtr<IODEdge>, SmartPtr<IODEdge>>, public IODEdgeCollection {
public:
    int Add(IODEdge* pEdge) override;
    BOOL Contains(IODEdge* pEdge) const override;
};
