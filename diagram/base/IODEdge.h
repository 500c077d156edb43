#pragma once
// The graph face of a link: the symbols at its tail and head. Answers marked "referenced" come
// with one reference added, which the caller releases.
#include "diagram/base/IODObject.h"
#include "diagram/base/IRefCount.h"

class IODNode;

// {0BC88DA3-295D-11D2-B329-006008AFE059}
DEFINE_GUID(IID_IODEdge, 0x0BC88DA3, 0x295D, 0x11D2, 0xB3, 0x29, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IODEdge : public IODObject, public IRefCount {
public:
    // Writes the tail and head nodes (referenced) into the outputs that are given (null when not
    // connected); answers how many of the two exist.
    virtual int GetNodes(IODNode** ppTail, IODNode** ppHead) = 0;
    virtual IODNode* GetTailNode() = 0; // referenced, null when not connected
    virtual IODNode* GetHeadNode() = 0; // referenced, null when not connected
    virtual int Reserved() = 0;         // 0
};
