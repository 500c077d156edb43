/*
 * Moves one corner of a four-vertex component and rebuilds all four vertices from two diagonal
 * corners, so the shape stays a rectangle in its own coordinates. The checks come before the
 * single write, so a refused move changes nothing.
 */
#include "diagram/components/pictures/ODRectangleVertices.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"

int ODOffsetRectangleVertex(CODPointComponent& comp, int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= comp.GetVertexCount() || comp.GetVertexCount() != 4)
        return OD_VERTEX_REFUSED;
    POINT v[4];
    comp.CopyVertices(v);
    // The offset as seen in the component's own coordinates.
    if (CODTransform* pTransform = comp.GetTransform()) {
        CPoint p = pTransform->TransformPoint(v[nIndex].x, v[nIndex].y);
        CPoint moved = pTransform->InverseTransformPoint(AddClamped(p.x, dx), AddClamped(p.y, dy));
        dx = moved.x - v[nIndex].x;
        dy = moved.y - v[nIndex].y;
    }
    // Index 1 moved by (5, -2) on (0, 0)-(10, 10) gives right 15 and top -2, so corners 0 and 2
    // shift as well.
    LONG left = v[0].x, top = v[0].y, right = v[2].x, bottom = v[2].y;
    switch (nIndex) {
    case 0: left = AddClamped(left, dx), top = AddClamped(top, dy); break;
    case 1: right = AddClamped(right, dx), top = AddClamped(top, dy); break;
    case 2: right = AddClamped(right, dx), bottom = AddClamped(bottom, dy); break;
    default: left = AddClamped(left, dx), bottom = AddClamped(bottom, dy); break;
    }
    // Only equal sides are refused; a corner dragged past the opposite one is stored with its
    // sides crossed.
    bool noWidth = left == right, noHeight = top == bottom;
    if (noWidth)
        return noHeight ? OD_VERTEX_REFUSED : OD_VERTEX_NO_WIDTH;
    if (noHeight)
        return OD_VERTEX_NO_HEIGHT;
    const POINT corners[4] = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
    comp.SetVertices(corners, 4);
    return OD_VERTEX_MOVED;
}
