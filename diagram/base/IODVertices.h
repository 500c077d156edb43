#pragma once
// The editing face of a shape made of vertices. Vertices are kept in local coordinates; the single
// vertex operations take and answer model coordinates (through the owner's composite transform) unless
// they say otherwise. None of the operations but Insert, Remove and Move recompute the owner's region.
#include "diagram/base/IODPoints.h"

// {54400812-77FA-11D2-B3A7-006008AFE059}
DEFINE_GUID(IID_IODVertices, 0x54400812, 0x77FA, 0x11D2, 0xB3, 0xA7, 0x00, 0x60, 0x08, 0xAF, 0xE0, 0x59);

// Status of a vertex move: 0 moved; anything else refused, nothing changed. The boxes refuse a corner
// move that would leave them without width (1), without height (2) or without both (3); 3 is also the
// answer for an index outside the vertices.
enum : int { OD_VERTEX_MOVED = 0, OD_VERTEX_NO_WIDTH = 1, OD_VERTEX_NO_HEIGHT = 2, OD_VERTEX_REFUSED = 3 };

class IODVertices : public IODPoints {
public:
    // Replace all vertices (local coordinates). With a null array the storage for nCount vertices is
    // made and the vertices are left for the caller to set.
    virtual void SetVertices(const CArray<CPoint, CPoint>& points) = 0;
    virtual void SetVertices(const POINT* pPoints, int nCount) = 0;
    // (0, 0) outside the vertices.
    virtual CPoint GetVertex(int nIndex) = 0;
    // Answers the vertex before the change; (0, 0) and no change outside the vertices.
    virtual CPoint SetVertex(int nIndex, const CPoint& pt) = 0;
    virtual void AddVertex(const CPoint& pt) = 0;
    // 0 <= nIndex <= count (count appends); any other index does nothing.
    virtual void InsertVertex(int nIndex, const CPoint& pt) = 0;
    // Answers the removed vertex in local coordinates; (0, 0) and no change outside the vertices.
    virtual CPoint RemoveVertex(int nIndex) = 0;
    // Both answer a vertex-move status; Move also recomputes the region.
    virtual int MoveVertex(int nIndex, int dx, int dy) = 0;
    virtual int OffsetVertex(int nIndex, int dx, int dy) = 0;
};
