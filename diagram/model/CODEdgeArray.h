#pragma once
// A collection of counted edge references, filled by the graph queries. Storing an element takes a
// reference, replacing or removing it releases the old one, and destruction releases them all.
// Elements compare by identity.
#include "diagram/model/CCArray_T.h"
#include "diagram/model/IODEdge.h"
#include "diagram/model/IODEdgeCollection.h"
#include "diagram/model/SmartPtr.h"

class CODEdgeArray : public CCArray_T<SmartPtr<IODEdge>, SmartPtr<IODEdge>>, public IODEdgeCollection {
public:
    int Add(IODEdge* pEdge) override;
    BOOL Contains(IODEdge* pEdge) const override;
};
