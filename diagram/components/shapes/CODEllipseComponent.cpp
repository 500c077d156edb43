/*
 * Keeps an ellipse as a rectangle in its first four vertices and derives the 13-point Bezier
 * outline from it whenever one is needed. PrepareDC and BuildRegion send the outline through the
 * top of the thread's transform stack into the drawing points; GetShapeRegion and the vertex
 * handles work on a rounded local copy. Dragging a side or reading an old record ends in SetRect,
 * and the next outline follows from the new rectangle.
 */
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_SERIAL(CODEllipseComponent, CODPointComponent, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr DWORD kEllipseSchema = 2;
constexpr UINT kEllipseName = 22080;
constexpr int kOutline = CODEllipseComponent::kOutlinePoints;

// The outline points of the rectangle, rounded (local coordinates).
void GetRoundedOutline(const RECT& rc, POINT* points)
{
    float x[kOutline], y[kOutline];
    CODEllipseComponent::GetBezierPoints(rc, x, y);
    for (int i = 0; i < kOutline; ++i)
        points[i] = POINT { RoundToInt(x[i]), RoundToInt(y[i]) };
}

} // namespace

CODEllipseComponent::CODEllipseComponent() { RegisterProperties(); }

CODEllipseComponent::CODEllipseComponent(const CODEllipseComponent& src)
    : CODPointComponent(src)
{
    RegisterProperties();
}

PropertyMap& CODEllipseComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODEllipseComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap());
}

BOOL CODEllipseComponent::Create(int left, int top, int right, int bottom)
{
    // The slots after the rectangle carry no meaning; they stay at (0, 0).
    AllocateVertices(kOutline);
    // SetRect returns without writing when there are fewer than four vertices, so the slots have
    // to be allocated first.
    SetRect(CRect(left, top, right, bottom));
    CODLineProperties line;
    SetProperty(&line);
    CODFillProperties fill;
    SetProperty(&fill);
    return FinishCreate(kEllipseName);
}

void CODEllipseComponent::SetRect(const RECT& rc)
{
    if (VertexCount() < 4)
        return;
    POINT* v = GetVertexData();
    v[0] = POINT { rc.left, rc.top };
    v[1] = POINT { rc.right, rc.top };
    v[2] = POINT { rc.right, rc.bottom };
    v[3] = POINT { rc.left, rc.bottom };
}

void CODEllipseComponent::GetBezierPoints(const RECT& rc, float* px, float* py)
{
    const float s = std::sqrt(2.0f);
    const float rx = (float(rc.right) - float(rc.left)) / 2.0f;
    const float ry = (float(rc.bottom) - float(rc.top)) / 2.0f;
    const float cx = float(rc.left) + rx, cy = float(rc.top) + ry;
    // k1 is about 1.098 and k2 about 0.317. An arc's middle is (2 / s + 6 * k1) / 8 = 1 radius
    // out, so it touches the side, and k1 + k2 = s makes neighbouring arcs join without a kink.
    // For (0, 0)-(200, 100) the first arc runs from about (170.7, 85.4) to (170.7, 14.6), with
    // both control points at x = 209.8 and its middle at x = 200. Point 12 repeats point 0 and
    // closes the outline.
    const float k1 = (8.0f - s) / 6.0f, k2 = (7.0f * s - 8.0f) / 6.0f;
    const float dx[kOutline] = { rx / s, rx * k1, rx * k1, rx / s, rx * k2, -rx * k2, -rx / s, -rx * k1, -rx * k1,
        -rx / s, -rx * k2, rx * k2, rx / s };
    const float dy[kOutline] = { ry / s, ry * k2, -ry * k2, -ry / s, -ry * k1, -ry * k1, -ry / s, -ry * k2, ry * k2,
        ry / s, ry * k1, ry * k1, ry / s };
    for (int i = 0; i < kOutline; ++i) {
        px[i] = cx + dx[i];
        py[i] = cy + dy[i];
    }
}

CRect CODEllipseComponent::GetRect() const
{
    // Reads vertices 0 and 2 without a test, so callers check the vertex count first.
    const POINT* v = GetVertexData();
    return CRect(v[0].x, v[0].y, v[2].x, v[2].y);
}

CRect CODEllipseComponent::GetOutlineBox() const
{
    POINT outline[kOutline];
    GetRoundedOutline(GetRect(), outline);
    CODRgn rgn;
    rgn.CreateClosedCurveRgn(outline, kOutline);
    return rgn.GetBounds();
}

void CODEllipseComponent::ComputeDrawingPoints()
{
    if (!HasOutline())
        return;
    float x[kOutline], y[kOutline];
    GetBezierPoints(GetRect(), x, y);
    const CODTransform& t = GetThreadTransformStack().Top();
    POINT* p = GetDrawingPoints();
    for (int i = 0; i < kOutline; ++i) {
        // The points are transformed as floats and rounded once afterwards; under a scale of 10, x
        // = 170.7 gives 1707, where rounding first would give 1710.
        t.TransformFloatPoint(x[i], y[i]);
        p[i] = POINT { RoundToInt(x[i]), RoundToInt(y[i]) };
    }
}

void CODEllipseComponent::PrepareDC(CDC* pDC)
{
    CODComponent::PrepareDC(pDC);
    // Fills the drawing points that DrawContents reads, using the stack top as the base call
    // leaves it.
    ComputeDrawingPoints();
}

void CODEllipseComponent::DrawContents(CDC* pDC)
{
    if (!HasOutline())
        return;
    pDC->BeginPath();
    if (pDC->GetDeviceCaps(TECHNOLOGY) == DT_METAFILE) {
        DrawRgnPolygons(pDC, GetRegion());
    } else {
        pDC->PolyBezier(GetDrawingPoints(), kOutline);
    }
    pDC->EndPath();
    pDC->StrokeAndFillPath();
}

void CODEllipseComponent::BuildRegion(CODRgn& rgn)
{
    if (!HasOutline()) {
        rgn.RemoveAll();
        return;
    }
    ComputeDrawingPoints();
    rgn.CreateClosedCurveRgn(GetDrawingPoints(), kOutline);
}

void CODEllipseComponent::GetShapeRegion(CODRgn& rgn) const
{
    // Four vertices are enough here, because the outline is built in a local array and not in the
    // drawing points.
    if (VertexCount() < 4) {
        rgn.RemoveAll();
        return;
    }
    POINT outline[kOutline];
    GetRoundedOutline(GetRect(), outline);
    if (CODTransform* pTransform = GetTransform())
        pTransform->TransformPoints(outline, kOutline);
    rgn.CreateClosedCurveRgn(outline, kOutline);
}

void CODEllipseComponent::GetHandles(CODPointArray& points, BOOL bVertices)
{
    if (!bVertices || VertexCount() < 4) {
        CODPointComponent::GetHandles(points, bVertices);
        return;
    }
    points.RemoveAll();
    CRect box = GetOutlineBox();
    CODTransform t;
    GetCompositeTransform(t);
    // This order must match the indexes OffsetVertex takes: 0 top, 1 right, 2 bottom, 3 left.
    for (int nHandle : { ODHandleTopCenter, ODHandleRightMiddle, ODHandleBottomCenter, ODHandleLeftMiddle }) {
        CPoint p = GetHandlePoint(box, nHandle);
        points.Add(t.TransformPoint(p.x, p.y));
    }
}

int CODEllipseComponent::OffsetVertex(int nIndex, int dx, int dy)
{
    // Only the four sides move; the other slots carry nothing to move.
    if (nIndex < 0 || nIndex > 3 || VertexCount() < 4)
        return OD_VERTEX_REFUSED;
    // The corner serves only as a reference point for turning the offset into local coordinates.
    // The difference is taken in 64 bits because two coordinates of opposite sign can lie further
    // apart than an int holds.
    const POINT& v = GetVertexData()[nIndex];
    CPoint moved = OffsetThroughTransform(v, dx, dy);
    int ldx = int(std::clamp<long long>(static_cast<long long>(moved.x) - v.x, INT_MIN, INT_MAX));
    int ldy = int(std::clamp<long long>(static_cast<long long>(moved.y) - v.y, INT_MIN, INT_MAX));
    // The sides are those of the rectangle itself, not of the rounded outline box: the sides not dragged
    // stay exactly where they are.
    CRect rc = GetRect();
    // A side dragged past its opposite is stored crossed; sorting the sides makes index 0 the
    // smaller y again on the next drag.
    rc.NormalizeRect();
    switch (nIndex) {
    case 0:
        rc.top = AddClamped(rc.top, ldy);
        if (rc.top == rc.bottom)
            return OD_VERTEX_REFUSED;
        break;
    case 1:
        rc.right = AddClamped(rc.right, ldx);
        if (rc.right == rc.left)
            return OD_VERTEX_REFUSED;
        break;
    case 2:
        rc.bottom = AddClamped(rc.bottom, ldy);
        if (rc.bottom == rc.top)
            return OD_VERTEX_REFUSED;
        break;
    default:
        rc.left = AddClamped(rc.left, ldx);
        if (rc.left == rc.right)
            return OD_VERTEX_REFUSED;
        break;
    }
    SetRect(rc);
    return OD_VERTEX_MOVED;
}

CODComponent* CODEllipseComponent::Clone() const { return new CODEllipseComponent(*this); }

void CODEllipseComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kEllipseSchema;
        CODPointComponent::Serialize(ar);
        return;
    }
    DWORD dwSchema;
    ar >> dwSchema;
    CODPointComponent::Serialize(ar);
    if (dwSchema <= 1 && VertexCount() >= 4) {
        // The vertices read are the outline points themselves.
        CODRgn rgn;
        // The bounds must come from the curve, not from the points: for a rectangle 200 wide the
        // control points reach about 9.8 beyond each side. SetRect then overwrites the first four
        // outline points with corners.
        rgn.CreateClosedCurveRgn(GetVertexData(), VertexCount());
        SetRect(rgn.GetBounds());
    }
}
