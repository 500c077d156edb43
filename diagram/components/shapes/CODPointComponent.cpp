// Point components: vertex storage, the vertex faces, region, handles, origin, positions and record.
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/base/CODException.h"
#include "diagram/components/ODComponentStrings.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODComponentPosition.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

// Stores a shape as a list of vertices in local coordinates, with a parallel array of drawing
// points. The vertex methods convert between local and model coordinates through the composite
// transform, while offsets go through the component's own transform. Drawing points are derived:
// they are refilled from the vertices before drawing and whenever the region is built, and the two
// arrays must keep the same length. Several vertex methods change the vertices alone, so their
// callers must update the region afterwards. Creation stores the vertices first and then calls
// FinishCreate.
IMPLEMENT_SERIAL(CODPointComponent, CODComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kPointSchema = 1;
} // namespace

CODPointComponent::CODPointComponent() { RegisterProperties(); }

CODPointComponent::CODPointComponent(const CODPointComponent& src)
    : CODComponent()
    , IODVertices()
{
    *this = src;
    RegisterProperties();
}

CODPointComponent& CODPointComponent::operator=(const CODPointComponent& src)
{
    if (this == &src)
        return *this;
    m_vertices = src.m_vertices;
    // Taken from the source's vertices, not its drawing points, which belong to its last mapping.
    // This gives the right count until the next mapping fills in real values.
    m_drawPoints = src.m_vertices;
    CODComponent::operator=(src);
    return *this;
}

PropertyMap& CODPointComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODPointComponent::RegisterProperties()
{
    // A failed merge leaves the flag false, so the next construction tries again.
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODComponent::GetClassPropertyMap());
}

BOOL CODPointComponent::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IODVertices) {
        *ppvObj = static_cast<IODVertices*>(this);
        return TRUE;
    }
    if (guid == IID_IODPoints) {
        *ppvObj = static_cast<IODPoints*>(this);
        return TRUE;
    }
    return CODComponent::QueryGuid(guid, ppvObj);
}

// ---- Making the shape

void CODPointComponent::AllocateVertices(int nCount)
{
    // A negative count is taken as zero; converted directly it would become an enormous size.
    const size_t n = size_t(std::max(nCount, 0));
    try {
        // Both made room for first, so that a failure leaves the vertices as they were. The room already
        // there is kept: an undo of the whole chart sets every shape's vertices again.
        m_vertices.reserve(n);
        m_drawPoints.reserve(n);
    } catch (const std::bad_alloc&) {
        // Both standard failures, no memory and a count beyond the vector's limit, are turned into
        // the framework's memory exception.
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
    // The room reserved above suffices, so neither assignment reallocates. Old coordinates are
    // overwritten with zeros.
    m_vertices.assign(n, POINT { 0, 0 });
    m_drawPoints.assign(n, POINT { 0, 0 });
}

// Run this after the vertices are stored, since the region is computed from them. The return value
// reports the naming step; the region is already updated by then.
BOOL CODPointComponent::FinishCreate(UINT nStringId)
{
    m_drawPoints = m_vertices;
    ODRegisterComponentStrings();
    UpdateRegion(FALSE);
    return SetTypeAndName(nStringId);
}

// Applies an offset given in the parent's coordinates to a local vertex. With a transform that
// doubles sizes, x = 10 and dx = 6 go to 20, then 26, then back to 13, so the local value moves by
// 3. Sums are clamped rather than allowed to overflow.
CPoint CODPointComponent::OffsetThroughTransform(const POINT& v, int dx, int dy) const
{
    CODTransform* pTransform = GetTransform();
    if (!pTransform)
        return CPoint(AddClamped(v.x, dx), AddClamped(v.y, dy));
    CPoint p = pTransform->TransformPoint(v.x, v.y);
    return pTransform->InverseTransformPoint(AddClamped(p.x, dx), AddClamped(p.y, dy));
}

// Changes the vertices alone; MoveOrigin and SetOrigin update the region after it.
void CODPointComponent::OffsetVertices(int dx, int dy)
{
    for (POINT& v : m_vertices)
        v = OffsetThroughTransform(v, dx, dy);
}

void CODPointComponent::MapVerticesToDrawingPoints()
{
    // The transform writes one point per vertex straight into this buffer, so it must have the
    // full size first.
    m_drawPoints.resize(m_vertices.size());
    // The result depends on the transform on top of this thread's stack at the time of the call,
    // so drawing points are not valid for another context.
    GetThreadTransformStack().Top().TransformPointsTo(m_vertices.data(), m_drawPoints.data(), GetVertexCount());
}

// Works on a copy, leaving the stored vertices local. Without a transform the local values are
// already the parent's.
std::vector<POINT> CODPointComponent::GetParentVertices() const
{
    std::vector<POINT> points(m_vertices.begin(), m_vertices.end());
    if (CODTransform* pTransform = GetTransform())
        pTransform->TransformPoints(points.data(), int(points.size()));
    return points;
}

// ---- Vertex faces

void CODPointComponent::GetVertices(CArray<CPoint, CPoint>& points)
{
    points.RemoveAll();
    points.SetSize(GetVertexCount());
    for (int i = 0; i < GetVertexCount(); ++i)
        points[i] = m_vertices[size_t(i)];
}

int CODPointComponent::CopyVertices(POINT* pPoints)
{
    // A null buffer just asks for the count. Otherwise the buffer must have room for that many
    // points, as its size is not checked.
    if (pPoints)
        std::copy(m_vertices.begin(), m_vertices.end(), pPoints);
    return GetVertexCount();
}

void CODPointComponent::SetVertices(const CArray<CPoint, CPoint>& points)
{
    SetVertices(points.GetData(), int(points.GetSize()));
}

// A null pointer with a positive count gives that many vertices at (0,0). The source must not be
// this component's own vertex storage, which is zeroed before the copy. The region is left as it
// was.
void CODPointComponent::SetVertices(const POINT* pPoints, int nCount)
{
    AllocateVertices(nCount);
    if (pPoints)
        std::copy(pPoints, pPoints + m_vertices.size(), m_vertices.begin());
}

CPoint CODPointComponent::GetVertex(int nIndex)
{
    // The (0,0) answered for a bad index looks the same as a real vertex there, so callers that
    // must tell them apart check the index first.
    if (nIndex < 0 || nIndex >= GetVertexCount())
        return CPoint(0, 0);
    CODTransform t;
    GetCompositeTransform(t);
    const POINT& v = m_vertices[size_t(nIndex)];
    return t.TransformPoint(v.x, v.y);
}

CPoint CODPointComponent::SetVertex(int nIndex, const CPoint& pt)
{
    if (nIndex < 0 || nIndex >= GetVertexCount())
        return CPoint(0, 0);
    // Read before the overwrite, so that the caller gets the old position in model coordinates.
    // The region is not updated here.
    CPoint previous = GetVertex(nIndex);
    CODTransform t;
    GetCompositeTransform(t);
    m_vertices[size_t(nIndex)] = t.InverseTransformPoint(pt.x, pt.y);
    return previous;
}

void CODPointComponent::AddVertex(const CPoint& pt) { InsertVertex(GetVertexCount(), pt); }

void CODPointComponent::InsertVertex(int nIndex, const CPoint& pt)
{
    // An index equal to the count is allowed and appends, which is how AddVertex works.
    if (nIndex < 0 || nIndex > GetVertexCount())
        return;
    CODTransform t;
    GetCompositeTransform(t);
    m_vertices.insert(m_vertices.begin() + nIndex, t.InverseTransformPoint(pt.x, pt.y));
    // Restores the equal lengths; the positions are refreshed when the points are next mapped.
    m_drawPoints.resize(m_vertices.size());
    UpdateRegion(FALSE);
}

CPoint CODPointComponent::RemoveVertex(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetVertexCount())
        return CPoint(0, 0);
    // Returned in local coordinates as stored, unlike GetVertex, which answers in model
    // coordinates.
    CPoint removed = m_vertices[size_t(nIndex)];
    m_vertices.erase(m_vertices.begin() + nIndex);
    m_drawPoints.resize(m_vertices.size());
    UpdateRegion(FALSE);
    return removed;
}

int CODPointComponent::OffsetVertex(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetVertexCount())
        return OD_VERTEX_REFUSED;
    m_vertices[size_t(nIndex)] = OffsetThroughTransform(m_vertices[size_t(nIndex)], dx, dy);
    return OD_VERTEX_MOVED;
}

BOOL CODPointComponent::GetIntProperty(int nId, int& nValue)
{
    // Read into a copy, so a failure or conversion error leaves the caller's default intact.
    int nRead = nValue;
    try {
        if (!GetIntValue(nId, nRead))
            return FALSE;
    } catch (CODPropertyConversionException&) {
        return FALSE;
    }
    nValue = nRead;
    return TRUE;
}

// Moves one corner of a box stored as top left, top right, bottom right, bottom left, keeping the
// opposite corner fixed. For a box from (0,0) to (100,50) without a transform, moving corner 1 by
// (10,-5) makes right 110 and top -5, while corner 3 stays at (0,50).
int CODPointComponent::OffsetBoxCorner(int nIndex, int dx, int dy)
{
    // A record with fewer than four vertices is no box.
    if (nIndex < 0 || nIndex > 3 || GetVertexCount() < 4)
        return OD_VERTEX_REFUSED;
    POINT* v = m_vertices.data();
    CPoint moved = OffsetThroughTransform(v[nIndex], dx, dy);
    // The offset is turned into local units by subtracting in 64 bits, then clamped to fit an int.
    int ldx = int(std::clamp<long long>(static_cast<long long>(moved.x) - v[nIndex].x, INT_MIN, INT_MAX));
    int ldy = int(std::clamp<long long>(static_cast<long long>(moved.y) - v[nIndex].y, INT_MIN, INT_MAX));
    int left = v[0].x, top = v[0].y, right = v[2].x, bottom = v[2].y;
    // Corners 0 and 3 lie on the left edge, 0 and 1 on the top edge. The references pick the two
    // edges this corner controls.
    int& x = nIndex == 0 || nIndex == 3 ? left : right;
    int& y = nIndex == 0 || nIndex == 1 ? top : bottom;
    x = AddClamped(x, ldx);
    y = AddClamped(y, ldy);
    // A collapsed box is refused before anything is written, so the vertices keep their old
    // values. Equality alone is tested: dragging past the opposite edge is accepted and leaves
    // left greater than right.
    if (left == right)
        return top == bottom ? OD_VERTEX_REFUSED : OD_VERTEX_NO_WIDTH;
    if (top == bottom)
        return OD_VERTEX_NO_HEIGHT;
    v[0] = POINT { left, top };
    v[1] = POINT { right, top };
    v[2] = POINT { right, bottom };
    v[3] = POINT { left, bottom };
    return OD_VERTEX_MOVED;
}

int CODPointComponent::MoveVertex(int nIndex, int dx, int dy)
{
    // OffsetVertex is virtual, so a derived shape's own rules apply here. The region is rebuilt
    // even when the move is refused.
    int nStatus = OffsetVertex(nIndex, dx, dy);
    UpdateRegion(FALSE);
    return nStatus;
}

// ---- Component operations

CODComponent* CODPointComponent::Clone() const { return new CODPointComponent(*this); }

void CODPointComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kPointSchema << DWORD(m_vertices.size());
        // Written as int to fix the coordinate type in the record; the reader takes two ints back
        // in the same order.
        for (const POINT& v : m_vertices)
            ar << int(v.x) << int(v.y);
    } else {
        DWORD dwSchema, nCount;
        ar >> dwSchema >> nCount;
        // Eight bytes a vertex: a count the file cannot hold is refused before anything is allocated.
        ar.CheckBytesLeft(ULONGLONG(nCount) * 8);
        AllocateVertices(int(nCount));
        for (POINT& v : m_vertices) {
            int x, y;
            ar >> x >> y;
            v = POINT { x, y };
        }
    }
    // The base part follows the vertices in both directions, so the order must stay the same for
    // reading and writing.
    CODComponent::Serialize(ar);
}

void CODPointComponent::GetPosition(CODComponentPosition& position)
{
    CODComponent::GetPosition(position);
    position.SetPoints(static_cast<IODPoints*>(this));
}

void CODPointComponent::PlacePosition(const CODComponentPosition& position)
{
    // A position that holds no vertices (one taken of the component's box and transform alone) says
    // nothing about the shape: restoring it must not wipe the vertices.
    if (position.GetPointCount() > 0)
        SetVertices(position.GetPoints(), position.GetPointCount());
    CODComponent::PlacePosition(position);
}

void CODPointComponent::GetHandles(CODPointArray& points, BOOL bVertices)
{
    if (!bVertices) {
        CODComponent::GetHandles(points, bVertices);
        return;
    }
    points.RemoveAll();
    CODTransform t;
    GetCompositeTransform(t);
    // Handles are in model coordinates and replace the list's contents, whereas GetVertices below
    // appends parent coordinates.
    for (const POINT& v : m_vertices)
        points.Add(t.TransformPoint(v.x, v.y));
}

void CODPointComponent::GetVertices(CODPointArray& points, BOOL bFlag)
{
    for (const POINT& p : GetParentVertices())
        points.Add(p);
    CODComponent::GetVertices(points, bFlag);
}

void CODPointComponent::GetShapeRegion(CODRgn& rgn) const
{
    if (m_vertices.empty()) {
        rgn.CreatePolylineRgn(nullptr, 0);
        return;
    }
    // The vertices in the parent's coordinates, closed by the first one again.
    std::vector<POINT> outline(m_vertices.size() + 1);
    if (CODTransform* pTransform = GetTransform())
        pTransform->TransformPointsTo(m_vertices.data(), outline.data(), VertexCount());
    else
        std::copy(m_vertices.begin(), m_vertices.end(), outline.begin());
    outline.back() = outline.front();
    rgn.CreatePolylineRgn(outline.data(), int(outline.size()));
}

void CODPointComponent::BuildRegion(CODRgn& rgn)
{
    // Without vertices the region is emptied, so that one left from an earlier shape does not stay.
    if (m_vertices.empty()) {
        rgn.RemoveAll();
        return;
    }
    MapVerticesToDrawingPoints();
    // A polygon region covers the interior too; the line class overrides this to cover its
    // segments instead.
    rgn.CreatePolygonRgn(m_drawPoints.data(), GetVertexCount());
}

// Taken from the stored region, so the extent follows a vertex change once the region has been
// updated.
void CODPointComponent::GetOwnExtent(CRect& rcExtent) const { rcExtent = GetRegion().GetBounds(); }

void CODPointComponent::PrepareDC(CDC* pDC)
{
    CODComponent::PrepareDC(pDC);
    // Mapped after the base step, using whatever transform is on top of the stack by then.
    MapVerticesToDrawingPoints();
}

CPoint CODPointComponent::MoveOrigin(int dx, int dy)
{
    OffsetVertices(dx, dy);
    UpdateRegion(FALSE);
    // Answers the origin after the move, whereas SetOrigin answers the one before it.
    return GetOrigin();
}

CPoint CODPointComponent::SetOrigin(int x, int y)
{
    CPoint origin = GetOrigin();
    // The distance between two int coordinates can exceed an int: from -2000000000 to 2000000000
    // is 4000000000, which is clamped to 2147483647.
    auto clamped = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    OffsetVertices(clamped(static_cast<long long>(x) - origin.x), clamped(static_cast<long long>(y) - origin.y));
    UpdateRegion(FALSE);
    return origin;
}

CPoint CODPointComponent::OffsetOrigin(int dx, int dy) { return MoveOrigin(dx, dy); }
