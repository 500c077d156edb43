#pragma once
// The line of a link that lays itself out between the ports the link is connected to. A link keeps
// its shape as child 0 and asks it to route after a connected symbol moved and to correct its ends
// after a vertex next to one was dragged. Points are model coordinates.
#include "diagram/base/IQueryGuid.h"
#include "diagram/base/IRefCount.h"
#include "platform/base/CPoint.h"

class CODComponent;
class CODPortComponent;

// {7879ED00-77FA-11D2-B3A7-006008AFE059}
DEFINE_GUID(IID_IODLinkShape, 0x7879ED00, 0x77FA, 0x11D2, 0xB3, 0xA7, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IODLinkShape : public IQueryGuid, public IRefCount {
public:
    // The shape as a component (no reference added).
    virtual CODComponent* GetComponent() = 0;
    // The first and last vertex; (0, 0) for a shape of fewer than two vertices.
    virtual CPoint GetStartPoint() = 0;
    virtual CPoint GetEndPoint() = 0;
    // Lays the vertices out between the ports (null: that end stays where it is); TRUE when something
    // may have changed. The region is not recomputed.
    virtual BOOL Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort) = 0;
    // Corrects the ends after vertex nIndex was moved; TRUE when an end changed.
    virtual BOOL MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort) = 0;
};
