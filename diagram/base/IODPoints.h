#pragma once
// The read face of a shape made of vertices: how many there are and a copy of them, in the shape's
// own (local) coordinates. References taken through it count on the owning object's one count.
#include "diagram/base/IODObject.h"
#include "diagram/base/IRefCount.h"
#include "platform/base/CArray.h"
#include "platform/base/CPoint.h"

// {54400811-77FA-11D2-B3A7-006008AFE059}
DEFINE_GUID(IID_IODPoints, 0x54400811, 0x77FA, 0x11D2, 0xB3, 0xA7, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

class IODPoints : public IODObject, public IRefCount {
public:
    virtual int GetVertexCount() = 0;
    // Empties the array and fills it with the vertices.
    virtual void GetVertices(CArray<CPoint, CPoint>& points) = 0;
    // Copies the vertices into the buffer, which must hold GetVertexCount points; nothing is copied
    // for a null buffer. Answers the count in both cases.
    virtual int CopyVertices(POINT* pPoints) = 0;
};
