#pragma once
#include "platform/base/CRect.h"
#include "platform/base/SmallVector.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class CODTransform;

// One polygon of a region; it closes from its last point back to the first. A two-point polygon stands for
// a line segment, the only kind that a hit tolerance widens.
class CODPolygonRgn {
public:
    CODPolygonRgn() = default;
    // A null array or a count <= 0 gives a polygon without points.
    CODPolygonRgn(const POINT* points, int count);
    // Takes the points' storage.
    explicit CODPolygonRgn(SmallVector<POINT, 4>&& points);

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const POINT* GetPoints() const { return m_points.data(); }
    // (0, 0) for an index out of range.
    CPoint GetPoint(int index) const;
    // Right and bottom are the largest coordinates themselves; all zero without points.
    const CRect& GetBounds() const { return m_bounds; }

    // Points on edges count by the ray test's rule: with the square (0,0)-(10,10) the top edge is in, the
    // bottom and side edges are out; vertices are always in. A tolerance > 0 widens a two-point polygon
    // sideways (not past its ends); it widens nothing else.
    BOOL HitTest(int x, int y, int tolerance) const;
    // The points mapped through the transform; an unchanged copy when none is given.
    CODPolygonRgn Transform(const CODTransform* transform) const;
    CODPolygonRgn InverseTransform(const CODTransform* transform) const;

    bool IsEqual(const POINT* points, int count) const;
    // The points replaced, keeping the storage.
    void Assign(const POINT* points, int count);

private:
    POINT* Data() { return m_points.data(); }

    // Up to four points are kept in the polygon itself: the squares of ports, the segments of outlines and
    // the rectangles of boxes are copied each time a symbol gathers its parts' regions, and then need no
    // block of their own.
    SmallVector<POINT, 4> m_points;
    CRect m_bounds;
};

// A set of polygons in the coordinates of a component's parent: hit tests, bounds for the spatial index and
// the place where a link leaves a symbol's outline.
//
// A component's region holds the polygons of every component beneath it. Copied level by level, a shape
// nested a thousand deep would be held a thousand times; so a region of many polygons keeps them in a
// block that the regions it is added to share, and that no region changes once shared. To its users a
// region is still a plain sequence of polygons.
//
// A polyline of many segments (a flattened curve gives thousands) keeps its points as one run in such a
// block, and the run stands for its segments, one two-point polygon each, as they are hit, bounded,
// compared and drawn: a polygon object for every piece took seven times the memory of its points.
class CODRgn {
public:
    CODRgn() = default;
    CODRgn(const CODRgn& other);
    CODRgn& operator=(const CODRgn& other);
    CODRgn(CODRgn&& other) noexcept;
    CODRgn& operator=(CODRgn&& other) noexcept;

    // The union of the polygons' bounds (widened by the control points of an open curve); all zero when
    // the region is empty.
    const CRect& GetBounds() const { return m_bounds; }
    int GetPolygonCount() const
    {
        return m_bRun ? m_polygons.front().GetCount() - 1 : static_cast<int>(m_polygons.size() + SharedCount());
    }
    // An index out of range raises CInvalidArgException. A copy: a run's segments are made as asked.
    CODPolygonRgn GetPolygon(int index) const;
    // Calls each(polygon) for every polygon in order.
    void ForEachPolygon(const std::function<void(const CODPolygonRgn&)>& each) const;
    // Removes every polygon and zeroes the bounds.
    void RemoveAll();

    // Room for nMore polygons more, made at once rather than at every doubling.
    void Reserve(int nMore) { m_polygons.reserve(m_polygons.size() + size_t(std::max(nMore, 0))); }
    // Appends the other region's polygons: copies of a small region's, a share of a larger one's.
    void AddRgn(const CODRgn& other);
    // How many polygons AddRgn copies out of this region into the one it is added to.
    int GetCopiedByAdd() const { return IsCopiedWhole() ? GetPolygonCount() : 0; }
    // Appends one rectangle around the other region's polygons (nothing for an empty region): the bounds
    // grow exactly as AddRgn grows them, without a copy of every polygon.
    void AddOutline(const CODRgn& other);
    // One two-point polygon per segment.
    void CreatePolylineRgn(const POINT* points, int count);
    // One polygon of all the points; with fewer than three points, preceded by the segments so that the
    // shape is hit along them within a tolerance.
    void CreatePolygonRgn(const POINT* points, int count);
    // Consecutive cubic Bezier segments sharing end points (p0..p3, p3..p6, ...), flattened to within one
    // unit. The open curve's bounds also cover its control points, widened by one unit.
    void CreateCurveRgn(const POINT* points, int count);
    void CreateClosedCurveRgn(const POINT* points, int count);

    BOOL HitTest(int x, int y, int tolerance) const;
    // Index of the first polygon hit, -1 when none.
    int FindPolygon(int x, int y, int tolerance) const;
    // Where the segment from -> to leaves the region (the crossing farthest toward to along the segment's
    // main axis), moved on toward to by spacing without passing it; from when nothing crosses.
    CPoint GetExitPoint(const POINT& from, const POINT& to, int spacing) const;

    CODRgn Transform(const CODTransform* transform) const;
    CODRgn InverseTransform(const CODTransform* transform) const;
    // Left as they are when the region has no polygon.
    void RecomputeBounds();

    bool operator==(const CODRgn& other) const;
    bool operator!=(const CODRgn& other) const { return !(*this == other); }

private:
    // Regions added whole by AddRgn, each coming before the own polygon of index `before`.
    struct SharedParts {
        struct Part {
            size_t before; // own polygons ahead of it
            size_t first; // the index of its first polygon in the whole sequence
            std::shared_ptr<const CODRgn> rgn;
        };
        std::vector<Part> parts;
        size_t count = 0; // polygons in all the parts
    };

    void CreateCurve(const POINT* points, int count, bool closed);
    // One two-point polygon per segment, or one run in a block when there are many.
    void CreatePolyline(SmallVector<POINT, 4>&& points);
    size_t SharedCount() const { return m_pShared ? m_pShared->count : 0; }
    // Small enough to be copied by AddRgn: a few polygons of a few points, and nothing shared.
    bool IsCopiedWhole() const;
    // Moves a large set of own polygons into a block of their own that AddRgn can share.
    void ShareIfLarge();
    void AddShared(std::shared_ptr<const CODRgn> rgn);
    // Calls onPolygon(polygon) for every polygon kept as one and onRun(run) for every run, in order, until
    // one answers true; answers whether one did.
    template <class OnPolygon, class OnRun> bool Walk(OnPolygon& onPolygon, OnRun& onRun) const;
    // Calls visit(polygon) for every polygon in order, a run's segments made for the call, until it
    // answers true; answers whether it did.
    template <class Visit> bool VisitPolygons(Visit& visit) const;
    // The region with every point mapped, its structure kept.
    template <class Map> CODRgn Mapped(const Map& map) const;
    // The union of the polygons' bounds, without the widening.
    CRect GetPolygonBounds() const;
    // The same, worked out from the polygons; there must be at least one.
    CRect UnionOfPolygons() const;

    CRect m_bounds;
    // The own polygons; the shared parts, when there are any, come in among them.
    std::vector<CODPolygonRgn> m_polygons;
    std::unique_ptr<SharedParts> m_pShared;
    // A block whose one polygon is a run: its polygons are the segments between consecutive points.
    bool m_bRun = false;
    // The bounds hold more than the polygons (an open curve's control points). Otherwise they are the
    // polygons' union, which an added region only has to widen.
    bool m_bWidened = false;
};
