#pragma once
// The graph view of a diagram: the node (symbol) or edge (link) faces of its components by identifier.
#include "diagram/base/IODObject.h"
#include "diagram/base/IRefCount.h"

class IODEdge;
class IODNode;

// {0BC88DA0-295D-11D2-B329-006008AFE059}
DEFINE_GUID(IID_IODGraph, 0x0BC88DA0, 0x295D, 0x11D2, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IODGraph : public IODObject, public IRefCount {
public:
    // The interface with one reference added (the caller releases it), or null.
    virtual IODNode* GetNode(DWORD id) = 0;
    virtual IODEdge* GetEdge(DWORD id) = 0;
};
