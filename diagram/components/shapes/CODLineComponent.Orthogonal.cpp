// Orthogonal line paths: the routing grid around the two ends, the walk of grid cells that builds a
// path of horizontal and vertical segments, and vertex moves that keep such a path orthogonal. All
// points are model coordinates (through the line's composite transform).
//
// The grid has five lines per axis, numbered by codes: 1 and 3 the smaller and larger end coordinate,
// 2 the middle between them, 0 and 4 the ends moved out by the padding. A cell is a (row, column) pair.
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/ODPropertyIds.h"
#include <algorithm>
#include <array>
#include <climits>

namespace {

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

// The handle of the rectangle that stands for each (row code, column code).
constexpr int kRouteHandles[5][5] = {
    { 0, 0, 1, 2, 2 },
    { 0, 0, 1, 2, 2 },
    { 7, 7, 8, 3, 3 },
    { 6, 6, 5, 4, 4 },
    { 6, 6, 5, 4, 4 },
};

bool IsInner(int code) { return code >= 1 && code <= 3; }

// The codes of the two ends on one axis: 1 for the smaller coordinate, 3 for the larger; when they are
// equal, the middle line moved by each end's direction.
void EndCodes(int f, int l, int nStartDir, int nEndDir, int& nFirst, int& nLast)
{
    if (f < l)
        nFirst = 1, nLast = 3;
    else if (f > l)
        nFirst = 3, nLast = 1;
    else
        nFirst = 2 + nStartDir, nLast = 2 + nEndDir;
}

// A quarter turn of d toward the target row or column.
CPoint TurnTowardTarget(const CPoint& d, const Cell& cell, const Cell& target)
{
    if (d.x == 1)
        return cell.row < target.row ? CPoint(0, 1) : CPoint(0, -1);
    if (d.x == -1)
        return cell.row >= target.row ? CPoint(0, -1) : CPoint(0, 1);
    if (d.y == 1)
        return cell.col < target.col ? CPoint(1, 0) : CPoint(-1, 0);
    return cell.col >= target.col ? CPoint(-1, 0) : CPoint(1, 0);
}

POINT CellPoint(const Cell& cell) { return POINT { cell.col, cell.row }; }

POINT FarAlong(const Cell& cell, const CPoint& d) { return POINT { cell.col + 10 * d.x, cell.row + 10 * d.y }; }

// A walk's cells: at most the six the walk works in, kept without a heap block of their own.
struct CellPath {
    std::array<Cell, 6> cells {};
    size_t count = 0;
    void Add(const Cell& cell) { cells[count++] = cell; }
    size_t size() const { return count; }
    const Cell& operator[](size_t k) const { return cells[k]; }
};

// The cells of the path from the first end's cell to the last end's, each differing from the one before
// in its row or its column.
CellPath WalkCells(const Cell& first, const Cell& last, const CPoint& s, const CPoint& e)
{
    std::array<Cell, 6> cells {};
    cells[0] = first;
    cells[1] = Cell { first.row + s.y, first.col + s.x };
    cells[5] = last;
    cells[4] = Cell { last.row + e.y, last.col + e.x }; // the cell from which the path approaches the end
    auto hasTarget = [&](const Cell& c) { return c.row == cells[4].row || c.col == cells[4].col; };

    int i = 1;
    CPoint d = s;
    bool moved = true;
    auto step = [&] {
        Cell before = cells[size_t(i)];
        Cell& c = cells[size_t(i)];
        c.row = std::clamp(c.row + d.y, 0, 4);
        c.col = std::clamp(c.col + d.x, 0, 4);
        moved = !(c == before);
    };
    while (!hasTarget(cells[size_t(i)]) && i <= 4) {
        bool crosses = SegmentsIntersect(
            CellPoint(cells[size_t(i)]), FarAlong(cells[size_t(i)], d), CellPoint(cells[4]), FarAlong(cells[4], e));
        if (moved && (crosses || d == e)) {
            step();
            continue;
        }
        if (d != e && d != CPoint(-e.x, -e.y))
            d = e;
        else
            d = TurnTowardTarget(d, cells[size_t(i)], cells[4]);
        cells[size_t(i) + 1] = cells[size_t(i)];
        ++i;
        step();
    }

    // The cells walked, then the approach cell and the end (the cells between them stayed empty).
    CellPath path;
    for (size_t k = 0; k <= size_t(i); ++k)
        path.Add(cells[k]);
    for (size_t k = std::max<size_t>(size_t(i) + 1, 4); k < cells.size(); ++k)
        path.Add(cells[k]);
    return path;
}

} // namespace

CRect CODLineComponent::GetPadding()
{
    int pad[4] = { 0, 0, 0, 0 };
    const int ids[4] = { OD_PROP_PAD_LEFT, OD_PROP_PAD_TOP, OD_PROP_PAD_RIGHT, OD_PROP_PAD_BOTTOM };
    for (int k = 0; k < 4; ++k)
        GetIntProperty(ids[k], pad[k]);
    return CRect(pad[0], pad[1], pad[2], pad[3]);
}

void CODLineComponent::GetEndDirections(CPoint& ptStart, CPoint& ptEnd)
{
    CPoint f = GetVertex(0), l = GetVertex(GetVertexCount() - 1);
    long long dx = static_cast<long long>(l.x) - f.x, dy = static_cast<long long>(l.y) - f.y;
    if (std::llabs(dy) < std::llabs(dx)) {
        ptStart.x = dx > 0 ? 1 : -1;
        ptEnd.x = -ptStart.x;
    } else {
        ptStart.y = dy > 0 ? 1 : -1;
        ptEnd.y = -ptStart.y;
    }
}

CPoint CODLineComponent::GetRoutePoint(CPoint& pt, int nRow, int nColumn, const CRect& rcPadding)
{
    CPoint f = GetVertex(0), l = GetVertex(GetVertexCount() - 1);
    CRect r(std::min(f.x, l.x), std::min(f.y, l.y), std::max(f.x, l.x), std::max(f.y, l.y));
    CRect rc = r;
    // Wide sums: a padding read from a file may be any int.
    auto shift = [](LONG v, long long by) { return int(std::clamp<long long>(v + by, INT_MIN, INT_MAX)); };
    if (!IsInner(nRow)) {
        rc.top = shift(r.top, -static_cast<long long>(rcPadding.top));
        rc.bottom = shift(r.bottom, rcPadding.bottom);
    }
    if (!IsInner(nColumn)) {
        rc.left = shift(r.left, -static_cast<long long>(rcPadding.left));
        rc.right = shift(r.right, rcPadding.right);
    }
    pt = GetHandlePoint(rc, kRouteHandles[std::clamp(nRow, 0, 4)][std::clamp(nColumn, 0, 4)]);
    return pt;
}

void CODLineComponent::BuildOrthogonalPath(CODPointArray& points, const CPoint& ptStart, const CPoint& ptEnd)
{
    CRect rcPadding = GetPadding();
    CPoint f = GetVertex(0), l = GetVertex(GetVertexCount() - 1);
    Cell first, last;
    EndCodes(f.x, l.x, ptStart.x, ptEnd.x, first.col, last.col);
    EndCodes(f.y, l.y, ptStart.y, ptEnd.y, first.row, last.row);
    const CellPath path = WalkCells(first, last, ptStart, ptEnd);

    // A corner equal to the point before it (where a padding of 0 puts the corner on an end) is left
    // out, and so is the last end when the last corner lies on it: a repeated point would give a segment
    // without direction, which an arrow head at the end cannot follow. Only the neighbour is compared; a
    // corner equal to an earlier point is still needed to turn there.
    const INT_PTR nFirst = points.GetSize();
    points.Add(f);
    for (size_t k = 1; k + 1 < path.size(); ++k) {
        const Cell& before = path[k - 1];
        const Cell& after = path[k + 1];
        if (before.row == after.row || before.col == after.col)
            continue; // not a corner
        CPoint p;
        GetRoutePoint(p, path[k].row, path[k].col, rcPadding);
        if (p != points[points.GetUpperBound()])
            points.Add(p);
    }
    if (points.GetSize() - nFirst < 2 || l != points[points.GetUpperBound()])
        points.Add(l);
}

void CODLineComponent::SetOrthogonalPath(const CPoint& ptStart, const CPoint& ptEnd)
{
    CODPointArray path;
    // Room for the usual path at once instead of growing it point by point.
    path.SetSize(0, 8);
    BuildOrthogonalPath(path, ptStart, ptEnd);
    CODTransform t;
    GetCompositeTransform(t);
    AllocateVertices(int(path.GetSize()));
    for (int k = 0; k < int(path.GetSize()); ++k)
        GetVertexData()[k] = t.InverseTransformPoint(path[k].x, path[k].y);
}

void CODLineComponent::RouteOrthogonally()
{
    CPoint ptStart(0, 0), ptEnd(0, 0);
    GetEndDirections(ptStart, ptEnd);
    SetOrthogonalPath(ptStart, ptEnd);
}

BOOL CODLineComponent::IsPathOrthogonal()
{
    for (int i = 1; i < GetVertexCount(); ++i) {
        CPoint a = GetVertex(i - 1), b = GetVertex(i);
        if (a.x != b.x && a.y != b.y)
            return FALSE;
    }
    return TRUE;
}

int CODLineComponent::OffsetVertex(int nIndex, int dx, int dy)
{
    const int n = GetVertexCount();
    if (nIndex < 0 || nIndex >= n)
        return OD_VERTEX_REFUSED;
    CODTransform t;
    GetCompositeTransform(t);
    POINT* v = GetVertexData();
    auto model = [&](int k) { return t.TransformPoint(v[k].x, v[k].y); };
    auto store = [&](int k, const CPoint& p, int ox, int oy) {
        v[k] = t.InverseTransformPoint(AddClamped(p.x, ox), AddClamped(p.y, oy));
    };
    const CPoint p = model(nIndex);
    if (GetOrthogonal() == 0) {
        store(nIndex, p, dx, dy);
        return OD_VERTEX_MOVED;
    }

    const CPoint first = model(0), last = model(n - 1);
    const CPoint prev = nIndex >= 1 ? model(nIndex - 1) : CPoint();
    const CPoint next = nIndex + 1 < n ? model(nIndex + 1) : CPoint();
    // The first and last segments keep their directions through the fixed ends.
    if (nIndex == 1) {
        dx = p.x == prev.x ? 0 : dx;
        dy = p.y == prev.y ? 0 : dy;
    }
    if (nIndex == n - 2) {
        dx = p.x == next.x ? 0 : dx;
        dy = p.y == next.y ? 0 : dy;
    }
    // A neighbour follows the vertex, but only across its other segment, which so keeps its direction.
    // (Moving it by the whole offset would turn that segment diagonal on paths of six or more vertices.)
    if (nIndex >= 2) {
        const CPoint far = model(nIndex - 2);
        int px = prev.x == far.x ? 0 : dx, py = prev.y == far.y ? 0 : dy;
        if (nIndex == n - 1) {
            py = prev.x == last.x ? 0 : py;
            px = prev.y == last.y ? 0 : px;
        }
        store(nIndex - 1, prev, px, py);
    }
    if (nIndex + 1 < n - 1) {
        const CPoint far = model(nIndex + 2);
        int qx = next.x == far.x ? 0 : dx, qy = next.y == far.y ? 0 : dy;
        if (nIndex == 0) {
            qy = next.x == first.x ? 0 : qy;
            qx = next.y == first.y ? 0 : qx;
        }
        store(nIndex + 1, next, qx, qy);
    }
    store(nIndex, p, dx, dy);
    return OD_VERTEX_MOVED;
}

CPoint CODLineComponent::RemoveVertex(int nIndex)
{
    if (GetVertexCount() <= 2)
        return CPoint(0, 0);
    return CODPointComponent::RemoveVertex(nIndex);
}
