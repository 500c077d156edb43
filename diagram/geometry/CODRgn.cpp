#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "platform/base/CException.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// Rounded a * b / c with halves away from zero; c is never 0 here.
long long MulDivRounded(long long a, long long b, long long c)
{
    long double q = static_cast<long double>(a) * b / c;
    return static_cast<long long>(q < 0 ? q - 0.5L : q + 0.5L);
}

LONG ClampToLong(long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

struct FloatPoint {
    float x, y;
    bool operator==(const FloatPoint&) const = default;
};

FloatPoint Mid(const FloatPoint& a, const FloatPoint& b) { return { (a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f }; }

// TRUE when b lies within the tolerance of the line through a and c (always when a = c).
bool WithinTolerance(const FloatPoint& a, const FloatPoint& b, const FloatPoint& c, float tolerance)
{
    float k = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    float l = (c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y);
    return k * k <= l * (tolerance * tolerance);
}

// The flattening tolerance: one unit for a segment up to kFlatnessDivisions units across. A larger one needs
// no finer pieces than a view of the whole of it can show: to within 1/kFlatnessDivisions of its size it
// takes a hundred-odd pieces however far apart its control points lie, where one unit took thousands. And
// never less than a few float steps (beyond two million units floats are coarser than a unit): below that
// the rounding of the midpoints looks like curvature, and halving on would only stop where the halves no
// longer shrink.
constexpr float kFlatnessDivisions = 8192.0f;

float FlatnessTolerance(const FloatPoint (&p)[4])
{
    float largest = 0.0f;
    float left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
    for (const FloatPoint& q : p) {
        largest = std::max({ largest, std::fabs(q.x), std::fabs(q.y) });
        left = std::min(left, q.x);
        right = std::max(right, q.x);
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    const float step = std::nextafter(largest, INFINITY) - largest;
    const float size = std::max(right - left, bottom - top);
    return std::max({ 1.0f, 4.0f * step, size / kFlatnessDivisions });
}

// Flattens cubic Bezier segments into a point list by repeated halving. Without a list it only counts the
// points, so that the list can be made at its size: a curve may flatten to millions of points.
class CurveFlattener {
public:
    explicit CurveFlattener(POINT* out)
        : m_out(out)
    {
    }

    void Flatten(FloatPoint p0, FloatPoint p1, FloatPoint p2, FloatPoint p3)
    {
        m_tolerance = FlatnessTolerance({ p0, p1, p2, p3 });
        Segment(p0, p1, p2, p3);
    }

    size_t GetCount() const { return m_nCount; }

private:
    void Segment(FloatPoint p0, FloatPoint p1, FloatPoint p2, FloatPoint p3)
    {
        // The second half is followed in this loop and the first half by recursion; each level halves the
        // segment, and a half that no longer shrinks (float resolution reached) stops the descent.
        for (;;) {
            FloatPoint m01 = Mid(p0, p1), m12 = Mid(p1, p2), m23 = Mid(p2, p3);
            FloatPoint m012 = Mid(m01, m12), m123 = Mid(m12, m23);
            FloatPoint m0123 = Mid(m012, m123);
            bool firstIsWhole = m01 == p1 && m012 == p2 && m0123 == p3;
            if (WithinTolerance(p0, m012, m0123, m_tolerance))
                Add(p0, m0123);
            else if (!firstIsWhole)
                Segment(p0, m01, m012, m0123);

            if (WithinTolerance(m0123, m23, p3, m_tolerance)) {
                Add(m0123, p3);
                return;
            }
            bool secondIsWhole = m0123 == p0 && m123 == p1 && m23 == p2;
            if (secondIsWhole)
                return;
            p0 = m0123;
            p1 = m123;
            p2 = m23;
        }
    }

    void Add(const FloatPoint& s, const FloatPoint& e)
    {
        if (m_nCount == 0)
            Put(s);
        Put(e);
    }

    void Put(const FloatPoint& p)
    {
        if (m_out)
            m_out[m_nCount] = POINT { RoundToInt(p.x), RoundToInt(p.y) };
        ++m_nCount;
    }

    POINT* m_out;
    size_t m_nCount = 0;
    float m_tolerance = 1.0f;
};

// The flattened points of the segments p0..p3, p3..p6, ... (points after the last full segment are not
// used); count > 3.
SmallVector<POINT, 4> FlattenCurve(const POINT* points, int count)
{
    auto at = [points](int i) { return FloatPoint { static_cast<float>(points[i].x), static_cast<float>(points[i].y) }; };
    auto flatten = [&](CurveFlattener& flattener) {
        for (int s = 0; s < (count - 1) / 3; ++s)
            flattener.Flatten(at(3 * s), at(3 * s + 1), at(3 * s + 2), at(3 * s + 3));
    };
    CurveFlattener counter(nullptr);
    flatten(counter);
    SmallVector<POINT, 4> flat;
    flat.resize(counter.GetCount());
    CurveFlattener writer(flat.data());
    flatten(writer);
    return flat;
}

// What AddRgn copies: the squares of ports, the rectangles and segments of boxes and texts, which a
// symbol gathers in great numbers and for which a share would take more than the copy. A polyline of
// more segments is kept as a run.
constexpr size_t kCopiedPolygons = 16;
constexpr size_t kCopiedPoints = 64;

} // namespace

CODPolygonRgn::CODPolygonRgn(const POINT* points, int count)
{
    if (points && count > 0)
        Assign(points, count);
}

CODPolygonRgn::CODPolygonRgn(SmallVector<POINT, 4>&& points)
    : m_points(std::move(points))
    , m_bounds(GetPointsBounds(GetPoints(), GetCount()))
{
}

CPoint CODPolygonRgn::GetPoint(int index) const
{
    if (index < 0 || index >= GetCount())
        return CPoint(0, 0);
    return GetPoints()[index];
}

BOOL CODPolygonRgn::HitTest(int x, int y, int tolerance) const
{
    const int n = GetCount();
    if (n == 0)
        return FALSE;
    const long long px = x, py = y;
    const POINT* const points = GetPoints();
    POINT widened[4];
    const POINT* test = points;
    int testCount = n;
    if (n == 2 && tolerance > 0) {
        if (px < static_cast<long long>(m_bounds.left) - tolerance || px > static_cast<long long>(m_bounds.right) + tolerance
            || py < static_cast<long long>(m_bounds.top) - tolerance || py > static_cast<long long>(m_bounds.bottom) + tolerance)
            return FALSE;
        // Turn the segment onto the x axis, widen it there and turn the widened box back.
        CODTransform turn;
        turn.Rotate(-GetLineAngle(points[0].x, points[0].y, points[1].x, points[1].y));
        CPoint a = turn.TransformPoint(points[0].x, points[0].y);
        CPoint b = turn.TransformPoint(points[1].x, points[1].y);
        widened[0] = POINT { a.x, ClampToLong(static_cast<long long>(a.y) - tolerance) };
        widened[1] = POINT { b.x, ClampToLong(static_cast<long long>(b.y) - tolerance) };
        widened[2] = POINT { b.x, ClampToLong(static_cast<long long>(b.y) + tolerance) };
        widened[3] = POINT { a.x, ClampToLong(static_cast<long long>(a.y) + tolerance) };
        turn.InverseTransformPoints(widened, 4);
        test = widened;
        testCount = 4;
    } else if (px < m_bounds.left || px > m_bounds.right || py < m_bounds.top || py > m_bounds.bottom) {
        return FALSE;
    }

    const POINT from { x, y };
    const POINT farPoint { ClampToLong(static_cast<long long>(m_bounds.right) + tolerance + 50), y };
    int crossings = 0;
    for (int i = 0; i + 1 < testCount; ++i) {
        if (test[i].x == x && test[i].y == y)
            return TRUE;
        if (SegmentsIntersect(test[i], test[i + 1], from, farPoint))
            ++crossings;
    }
    const POINT& last = test[testCount - 1];
    if (last.x == x && last.y == y)
        return TRUE;
    if (SegmentsIntersect(last, test[0], from, farPoint))
        ++crossings;
    return (crossings % 2) == 1;
}

CODPolygonRgn CODPolygonRgn::Transform(const CODTransform* transform) const
{
    CODPolygonRgn copy(*this);
    if (transform) {
        transform->TransformPoints(copy.Data(), copy.GetCount());
        copy.m_bounds = GetPointsBounds(copy.GetPoints(), copy.GetCount());
    }
    return copy;
}

CODPolygonRgn CODPolygonRgn::InverseTransform(const CODTransform* transform) const
{
    CODPolygonRgn copy(*this);
    if (transform) {
        transform->InverseTransformPoints(copy.Data(), copy.GetCount());
        copy.m_bounds = GetPointsBounds(copy.GetPoints(), copy.GetCount());
    }
    return copy;
}

bool CODPolygonRgn::IsEqual(const POINT* points, int count) const
{
    if (count != GetCount())
        return false;
    const POINT* own = GetPoints();
    for (int i = 0; i < count; ++i) {
        if (points[i].x != own[i].x || points[i].y != own[i].y)
            return false;
    }
    return true;
}

void CODPolygonRgn::Assign(const POINT* points, int count)
{
    count = points ? std::max(count, 0) : 0;
    m_points.assign(points, points + count);
    m_bounds = GetPointsBounds(GetPoints(), count);
}

// A copy's bounds are its polygons' union: a curve's widening is not copied.
CODRgn::CODRgn(const CODRgn& other)
    : m_bounds(other.GetPolygonBounds())
    , m_polygons(other.m_polygons)
    , m_pShared(other.m_pShared ? std::make_unique<SharedParts>(*other.m_pShared) : nullptr)
    , m_bRun(other.m_bRun)
{
}

CODRgn& CODRgn::operator=(const CODRgn& other)
{
    if (this != &other) {
        m_polygons = other.m_polygons;
        m_pShared = other.m_pShared ? std::make_unique<SharedParts>(*other.m_pShared) : nullptr;
        m_bounds = other.GetPolygonBounds();
        m_bWidened = false;
        m_bRun = other.m_bRun;
    }
    return *this;
}

// As the copy, taking the other's polygons; the other is left empty.
CODRgn::CODRgn(CODRgn&& other) noexcept
    : m_bounds(other.GetPolygonBounds())
    , m_polygons(std::move(other.m_polygons))
    , m_pShared(std::move(other.m_pShared))
    , m_bRun(other.m_bRun)
{
    other.RemoveAll();
}

CODRgn& CODRgn::operator=(CODRgn&& other) noexcept
{
    if (this != &other) {
        m_bounds = other.GetPolygonBounds();
        m_polygons = std::move(other.m_polygons);
        m_pShared = std::move(other.m_pShared);
        m_bWidened = false;
        m_bRun = other.m_bRun;
        other.RemoveAll();
    }
    return *this;
}

CODPolygonRgn CODRgn::GetPolygon(int index) const
{
    if (index < 0 || index >= GetPolygonCount())
        AfxThrowInvalidArgException();
    if (m_bRun)
        return CODPolygonRgn(m_polygons.front().GetPoints() + index, 2);
    size_t i = static_cast<size_t>(index);
    if (m_pShared) {
        // The last part that starts at or before the index: the polygon is in it, or an own one after it.
        const auto& parts = m_pShared->parts;
        auto after = std::upper_bound(
            parts.begin(), parts.end(), i, [](size_t at, const SharedParts::Part& part) { return at < part.first; });
        if (after != parts.begin()) {
            const SharedParts::Part& part = *std::prev(after);
            const size_t n = static_cast<size_t>(part.rgn->GetPolygonCount());
            if (i - part.first < n)
                return part.rgn->GetPolygon(static_cast<int>(i - part.first));
            i -= part.first - part.before + n;
        }
    }
    return m_polygons[i];
}

void CODRgn::ForEachPolygon(const std::function<void(const CODPolygonRgn&)>& each) const
{
    auto visit = [&](const CODPolygonRgn& polygon) {
        each(polygon);
        return false;
    };
    VisitPolygons(visit);
}

template <class OnPolygon, class OnRun> bool CODRgn::Walk(OnPolygon& onPolygon, OnRun& onRun) const
{
    if (m_bRun)
        return onRun(m_polygons.front());
    size_t own = 0;
    auto ownUpTo = [&](size_t end) {
        for (; own < end; ++own) {
            if (onPolygon(m_polygons[own]))
                return true;
        }
        return false;
    };
    if (m_pShared) {
        for (const SharedParts::Part& part : m_pShared->parts) {
            if (ownUpTo(part.before) || part.rgn->Walk(onPolygon, onRun))
                return true;
        }
    }
    return ownUpTo(m_polygons.size());
}

template <class Visit> bool CODRgn::VisitPolygons(Visit& visit) const
{
    auto segments = [&](const CODPolygonRgn& run) {
        const POINT* points = run.GetPoints();
        for (int i = 0; i + 1 < run.GetCount(); ++i) {
            const CODPolygonRgn segment(points + i, 2);
            if (visit(segment))
                return true;
        }
        return false;
    };
    return Walk(visit, segments);
}

template <class Map> CODRgn CODRgn::Mapped(const Map& map) const
{
    CODRgn result;
    result.m_bRun = m_bRun;
    result.m_polygons.reserve(m_polygons.size());
    for (const CODPolygonRgn& polygon : m_polygons)
        result.m_polygons.push_back(map(polygon));
    if (m_pShared) {
        result.m_pShared = std::make_unique<SharedParts>(*m_pShared);
        for (SharedParts::Part& part : result.m_pShared->parts)
            part.rgn = std::make_shared<const CODRgn>(part.rgn->Mapped(map));
    }
    result.RecomputeBounds();
    return result;
}

void CODRgn::RemoveAll()
{
    m_polygons.clear();
    m_pShared.reset();
    m_bounds.SetRectEmpty();
    m_bWidened = false;
    m_bRun = false;
}

bool CODRgn::IsCopiedWhole() const
{
    if (m_bRun || m_pShared || m_polygons.size() > kCopiedPolygons)
        return false;
    size_t points = 0;
    for (const CODPolygonRgn& polygon : m_polygons)
        points += static_cast<size_t>(polygon.GetCount());
    return points <= kCopiedPoints;
}

void CODRgn::ShareIfLarge()
{
    if (m_pShared || IsCopiedWhole())
        return;
    auto block = std::make_shared<CODRgn>();
    block->m_polygons = std::move(m_polygons);
    block->RecomputeBounds();
    m_polygons.clear();
    AddShared(std::move(block));
}

void CODRgn::AddShared(std::shared_ptr<const CODRgn> rgn)
{
    if (!m_pShared)
        m_pShared = std::make_unique<SharedParts>();
    const size_t n = static_cast<size_t>(rgn->GetPolygonCount());
    m_pShared->parts.push_back({ m_polygons.size(), m_polygons.size() + m_pShared->count, std::move(rgn) });
    m_pShared->count += n;
}

void CODRgn::AddRgn(const CODRgn& other)
{
    // The union of every polygon's bounds, as RecomputeBounds gives it, built from the two unions:
    // a symbol adds its parts one by one, and going over all polygons again each time is quadratic.
    const CRect bounds = UnionBounds(GetPolygonBounds(), other.GetPolygonBounds());
    if (other.IsCopiedWhole()) {
        if (this == &other) {
            // Appending from itself: copy first, the vector may reallocate under the source.
            std::vector<CODPolygonRgn> copy(other.m_polygons);
            m_polygons.insert(m_polygons.end(), copy.begin(), copy.end());
        } else {
            m_polygons.insert(m_polygons.end(), other.m_polygons.begin(), other.m_polygons.end());
        }
    } else if (other.m_polygons.empty() && other.m_pShared->parts.size() == 1) {
        // A region that is one shared block (a large shape, or a component over one child): the block
        // itself, so that a chain of such regions holds it once.
        AddShared(other.m_pShared->parts.front().rgn);
    } else {
        // Its own polygons copied once, its shared parts shared.
        AddShared(std::make_shared<const CODRgn>(other));
    }
    m_bounds = bounds;
    m_bWidened = false;
}

void CODRgn::AddOutline(const CODRgn& other)
{
    const CRect outline = other.GetPolygonBounds();
    const CRect bounds = UnionBounds(GetPolygonBounds(), outline);
    if (other.GetPolygonCount() > 0) {
        const POINT corners[4] = { { outline.left, outline.top }, { outline.right, outline.top },
            { outline.right, outline.bottom }, { outline.left, outline.bottom } };
        m_polygons.emplace_back(corners, 4);
    }
    m_bounds = bounds;
    m_bWidened = false;
}

CRect CODRgn::GetPolygonBounds() const { return m_bWidened && GetPolygonCount() > 0 ? UnionOfPolygons() : m_bounds; }

CRect CODRgn::UnionOfPolygons() const
{
    // A shared part's bounds are already the union of its polygons.
    CRect bounds;
    for (const CODPolygonRgn& polygon : m_polygons)
        bounds = UnionBounds(bounds, polygon.GetBounds());
    if (m_pShared) {
        for (const SharedParts::Part& part : m_pShared->parts)
            bounds = UnionBounds(bounds, part.rgn->GetPolygonBounds());
    }
    return bounds;
}

void CODRgn::CreatePolylineRgn(const POINT* points, int count)
{
    SmallVector<POINT, 4> copy;
    if (points && count > 1)
        copy.assign(points, points + count);
    CreatePolyline(std::move(copy));
}

void CODRgn::CreatePolyline(SmallVector<POINT, 4>&& points)
{
    RemoveAll();
    const size_t segments = points.size() > 1 ? points.size() - 1 : 0;
    if (segments > kCopiedPolygons) {
        auto block = std::make_shared<CODRgn>();
        block->m_polygons.emplace_back(std::move(points));
        block->m_bRun = true;
        block->RecomputeBounds();
        AddShared(std::move(block));
    } else {
        m_polygons.reserve(segments);
        for (size_t i = 0; i < segments; ++i)
            m_polygons.emplace_back(points.data() + i, 2);
    }
    RecomputeBounds();
}

void CODRgn::CreatePolygonRgn(const POINT* points, int count)
{
    if (points && count >= 3) {
        // One polygon: its storage is kept, since components rebuild their regions often.
        m_pShared.reset();
        m_polygons.resize(1);
        m_polygons.front().Assign(points, count);
        m_bounds = m_polygons.front().GetBounds();
        m_bWidened = false;
        ShareIfLarge();
        return;
    }
    RemoveAll();
    if (count < 3 && points) {
        for (int i = 0; i + 1 < count; ++i)
            m_polygons.emplace_back(points + i, 2);
    }
    m_polygons.emplace_back(points, count);
    RecomputeBounds();
}

void CODRgn::CreateCurveRgn(const POINT* points, int count) { CreateCurve(points, count, false); }

void CODRgn::CreateClosedCurveRgn(const POINT* points, int count) { CreateCurve(points, count, true); }

void CODRgn::CreateCurve(const POINT* points, int count, bool closed)
{
    RemoveAll();
    if (!points || count <= 3) {
        if (closed)
            CreatePolygonRgn(points, count);
        else
            CreatePolylineRgn(points, count);
        return;
    }
    SmallVector<POINT, 4> flat = FlattenCurve(points, count);
    if (closed) {
        if (flat.size() < 3) {
            CreatePolygonRgn(flat.data(), static_cast<int>(flat.size()));
            return;
        }
        m_polygons.emplace_back(std::move(flat));
        RecomputeBounds();
        ShareIfLarge();
        return;
    }
    CreatePolyline(std::move(flat));
    // Control points pull the curve toward them; the bounds hold them so that invalidating the bounds
    // also repaints the curve's handles.
    for (int i = 0; i < count; ++i) {
        long long x = points[i].x, y = points[i].y;
        m_bounds = UnionBounds(m_bounds, CRect(ClampToLong(x - 1), ClampToLong(y - 1), ClampToLong(x + 1), ClampToLong(y + 1)));
    }
    m_bWidened = true;
}

BOOL CODRgn::HitTest(int x, int y, int tolerance) const { return FindPolygon(x, y, tolerance) >= 0; }

int CODRgn::FindPolygon(int x, int y, int tolerance) const
{
    int index = 0;
    auto hit = [&](const CODPolygonRgn& polygon) {
        if (polygon.HitTest(x, y, tolerance))
            return true;
        ++index;
        return false;
    };
    return VisitPolygons(hit) ? index : -1;
}

CPoint CODRgn::GetExitPoint(const POINT& from, const POINT& to, int spacing) const
{
    if (from.x == to.x && from.y == to.y)
        return from;
    const long long spanX = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long spanY = std::llabs(static_cast<long long>(to.y) - from.y);
    const bool alongX = spanX > spanY;
    const bool increasing = alongX ? from.x < to.x : from.y < to.y;

    POINT best = from;
    auto consider = [&](const POINT& a, const POINT& b) {
        POINT c;
        if (!SegmentIntersection(from, to, a, b, c))
            return;
        long long cv = alongX ? c.x : c.y, bv = alongX ? best.x : best.y;
        if (increasing ? cv > bv : cv < bv)
            best = c;
    };
    auto edges = [&](const CODPolygonRgn& polygon) {
        const int n = polygon.GetCount();
        const POINT* p = polygon.GetPoints();
        for (int i = 1; i < n; ++i)
            consider(p[i - 1], p[i]);
        if (n > 1)
            consider(p[0], p[n - 1]);
        return false;
    };
    VisitPolygons(edges);

    // Step off the outline toward to; a crossing rounded toward zero already lies outside for the
    // increasing directions.
    if (to.x < from.x && static_cast<long long>(best.x) - 1 >= to.x)
        --best.x;
    if (to.y < from.y && static_cast<long long>(best.y) - 1 >= to.y)
        --best.y;

    if (spacing != 0) {
        // Move toward to by (sx, sy) along each axis without passing it.
        auto advance = [](LONG value, LONG target, bool up, long long step) {
            return static_cast<LONG>(up ? std::min<long long>(target, value + step)
                                        : std::max<long long>(target, static_cast<long long>(value) - step));
        };
        if (to.x == from.x) {
            best.y = advance(best.y, to.y, increasing, spacing);
        } else if (to.y == from.y) {
            best.x = advance(best.x, to.x, increasing, spacing);
        } else {
            long long d = GetDistance(from.x, from.y, to.x, to.y);
            best.x = advance(best.x, to.x, to.x > from.x, MulDivRounded(spacing, spanX, d));
            best.y = advance(best.y, to.y, to.y > from.y, MulDivRounded(spacing, spanY, d));
        }
    }
    return best;
}

CODRgn CODRgn::Transform(const CODTransform* transform) const
{
    return Mapped([transform](const CODPolygonRgn& polygon) { return polygon.Transform(transform); });
}

CODRgn CODRgn::InverseTransform(const CODTransform* transform) const
{
    return Mapped([transform](const CODPolygonRgn& polygon) { return polygon.InverseTransform(transform); });
}

void CODRgn::RecomputeBounds()
{
    if (GetPolygonCount() == 0)
        return;
    m_bounds = UnionOfPolygons();
    m_bWidened = false;
}

bool CODRgn::operator==(const CODRgn& other) const
{
    if (GetPolygonCount() != other.GetPolygonCount())
        return false;
    // This region's polygons as point lists (a run's segments lie in its run), against the other's in order.
    struct PointList {
        const POINT* points;
        int count;
    };
    std::vector<PointList> mine;
    mine.reserve(static_cast<size_t>(GetPolygonCount()));
    auto collect = [&](const CODPolygonRgn& polygon) {
        mine.push_back({ polygon.GetPoints(), polygon.GetCount() });
        return false;
    };
    auto collectRun = [&](const CODPolygonRgn& run) {
        for (int i = 0; i + 1 < run.GetCount(); ++i)
            mine.push_back({ run.GetPoints() + i, 2 });
        return false;
    };
    Walk(collect, collectRun);
    size_t i = 0;
    auto differs = [&](const CODPolygonRgn& polygon) {
        const PointList& own = mine[i++];
        return !polygon.IsEqual(own.points, own.count);
    };
    return !other.VisitPolygons(differs);
}
