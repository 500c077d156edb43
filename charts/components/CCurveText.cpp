// Curved text: construction, the path of the circle, its handles and side drags, and the record. The
// drawing and the measuring of the characters are in CCurveText.Draw.cpp.
#include "charts/components/CCurveText.h"
#include "diagram/base/IODVertices.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/base/CArchive.h"
#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CCurveText, CODTextComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr UINT kTextName = 22112;
} // namespace

CCurveText::CCurveText()
{
    SetText("Curve Text");
    // Even this empty rectangle allocates all 13 vertices, so HasArc is already true for a new
    // text.
    SetArcPoints(0, 0, 0, 0);
}

BOOL CCurveText::CreateInRect(int left, int top, int right, int bottom, CDC*)
{
    SetArcPoints(left, top, right, bottom);
    return FinishCreate(kTextName);
}

void CCurveText::SetArcPoints(int left, int top, int right, int bottom)
{
    float x[kArcPoints], y[kArcPoints];
    CODEllipseComponent::GetBezierPoints(CRect(left, top, right, bottom), x, y);
    AllocateVertices(kArcPoints);
    POINT* v = GetVertexData();
    for (int i = 0; i < kArcPoints; ++i)
        v[i] = POINT { RoundToInt(x[i]), RoundToInt(y[i]) };
}

int CCurveText::GetArcAngle()
{
    if (!HasArc())
        return 0;
    CODTransform t;
    GetCompositeTransform(t);
    const POINT* v = GetVertexData();
    // Vertices 9 and 0 are the lower left and lower right points of the path, so their chord is
    // level until the component is turned, and its direction is the turn itself.
    const CPoint from = t.TransformPoint(v[9].x, v[9].y), to = t.TransformPoint(v[0].x, v[0].y);
    const int nAngle = GetLineAngle(from.x, from.y, to.x, to.y) % 3600;
    // The remainder keeps its sign, so -900 becomes 2700.
    return nAngle < 0 ? nAngle + 3600 : nAngle;
}

// Measured on the curve, not on the vertices: control points can lie outside the ellipse, while
// the points on the path sit between its sides and never mark its extremes.
CRect CCurveText::GetArcBounds() const
{
    CODRgn rgn;
    rgn.CreateClosedCurveRgn(GetVertexData(), VertexCount());
    return rgn.GetBounds();
}

void CCurveText::BuildRegion(CODRgn& rgn)
{
    if (!HasArc()) {
        rgn.RemoveAll();
        return;
    }
    // The drawing points are mapped afresh first, or the region would follow an earlier transform
    // or path.
    MapVerticesToDrawingPoints();
    rgn.CreateClosedCurveRgn(GetDrawingPoints(), kArcPoints);
}

void CCurveText::GetShapeRegion(CODRgn& rgn) const
{
    if (!HasArc()) {
        rgn.RemoveAll();
        return;
    }
    std::vector<POINT> points = GetParentVertices();
    rgn.CreateClosedCurveRgn(points.data(), kArcPoints);
}

void CCurveText::GetHandles(CODPointArray& points, BOOL bVertices)
{
    if (!bVertices || !HasArc()) {
        CODTextComponent::GetHandles(points, bVertices);
        return;
    }
    points.RemoveAll();
    const CRect box = GetArcBounds();
    CODTransform t;
    GetCompositeTransform(t);
    // This order must match the cases 0 to 3 in OffsetVertex, which take a handle's position in
    // this list as the index.
    for (int nHandle : { ODHandleTopCenter, ODHandleRightMiddle, ODHandleBottomCenter, ODHandleLeftMiddle }) {
        CPoint p = GetHandlePoint(box, nHandle);
        points.Add(t.TransformPoint(p.x, p.y));
    }
}

int CCurveText::OffsetVertex(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= kArcPoints || !HasArc())
        return OD_VERTEX_REFUSED;
    const POINT& v = GetVertexData()[nIndex];
    const CPoint moved = OffsetThroughTransform(v, dx, dy);
    // Only the difference counts: the vertex serves to turn the drag into local distances, and the
    // bounds are what changes. It is taken in 64 bits because two ints can lie further apart than
    // an int holds.
    const int ldx = int(std::clamp<long long>(static_cast<long long>(moved.x) - v.x, INT_MIN, INT_MAX));
    const int ldy = int(std::clamp<long long>(static_cast<long long>(moved.y) - v.y, INT_MIN, INT_MAX));
    CRect rc = GetArcBounds();
    // Each case moves two adjoining sides by the same amount, so the opposite corner stays put.
    // Dragging the top of a square from 0 to 100 by -10 gives -10 to 100 both ways.
    switch (nIndex) {
    case 0:
        rc.top = AddClamped(rc.top, ldy);
        rc.left = AddClamped(rc.left, ldy);
        break;
    case 1:
        rc.right = AddClamped(rc.right, ldx);
        rc.bottom = AddClamped(rc.bottom, ldx);
        break;
    case 2:
        rc.bottom = AddClamped(rc.bottom, ldy);
        rc.right = AddClamped(rc.right, ldy);
        break;
    case 3:
        rc.left = AddClamped(rc.left, ldx);
        rc.top = AddClamped(rc.top, ldx);
        break;
    default:
        break;
    }
    // Tested before the sides are put in order: dragging the top of a square from 0 to 100 by 100
    // leaves no height and is refused, while 120 gives a square from 100 to 120.
    if (rc.left == rc.right || rc.top == rc.bottom)
        return OD_VERTEX_REFUSED;
    // A side dragged across the opposite one turns the circle inside out; it is laid the right way
    // round, so that its text keeps its start and direction.
    rc.NormalizeRect();
    SetArcPoints(rc.left, rc.top, rc.right, rc.bottom);
    return OD_VERTEX_MOVED;
}

CRect CCurveText::GetUprightBox(CRect& rc)
{
    if (!HasArc())
        return CODTextComponent::GetUprightBox(rc);
    CODTransform t;
    GetCompositeTransform(t);
    // The turn is undone after the composite transform, about the centre in model coordinates, so
    // the box loses the rotation but keeps its scale and place.
    if (const int nAngle = GetArcAngle()) {
        float cx, cy;
        GetBoundsHandleF(8, &cx, &cy);
        t.RotateAt(-nAngle, cx, cy, 1, 1);
    }
    const POINT* v = GetVertexData();
    const CPoint first = t.TransformPoint(v[0].x, v[0].y), opposite = t.TransformPoint(v[2].x, v[2].y);
    rc.SetRect(first.x, first.y, opposite.x, opposite.y);
    // Vertex 0 lies below vertex 2 in an unturned path, so the rectangle starts with its top
    // greater than its bottom.
    rc.NormalizeRect();
    return rc;
}

CODComponent* CCurveText::Clone() const { return new CCurveText(*this); }

// The curved text writes the text component's record as it stands: its schema word, its text and its
// point part, with nothing of its own.
void CCurveText::Serialize(CArchive& ar) { CODTextComponent::Serialize(ar); }
