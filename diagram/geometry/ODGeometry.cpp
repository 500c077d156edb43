/*
 * Works out sides, crossings, distances, angles, handles and bounds from integer coordinates,
 * converts between points, pixels and logical units, and finds resource bytes in a module. The
 * functions keep no state between calls. Coordinate differences are widened to 64 bits, and
 * PointSide compares their products in 128 bits, so its answer is exact; SegmentsIntersect and
 * SegmentIntersection rest on it. The unit conversions that take a device context fall back to the
 * fixed screen resolution when it is null.
 */
#include "diagram/geometry/ODGeometry.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kDegreesPerRadian = 57.295826f;

// Coordinates span the whole int range, so a difference needs 33 bits and a product of two differences 66.
using Wide = __int128;

long long Diff(int a, int b) { return static_cast<long long>(a) - b; }

int Middle(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }

float MiddleF(int a, int b) { return static_cast<float>(static_cast<long long>(a) + b) / 2.0f; }

// The distance between two converted points along one axis.
long long AxisDistance(const POINT (&points)[2], BOOL vertical)
{
    // Callers convert both the size and the origin, so an offset in the mapping cancels in the
    // difference, and an inverted axis does not make the length negative.
    return std::llabs(vertical ? Diff(points[0].y, points[1].y) : Diff(points[0].x, points[1].x));
}

int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

} // namespace

int PointSide(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // Compares the two halves of a cross product. For the line (0,0)-(10,0) the point (5,5) gives
    // 0 < 50, so 1, and (5,-5) gives -1. A point on the line also gives -1; the result is never 0,
    // so two of them can be multiplied to compare sides.
    Wide lhs = static_cast<Wide>(Diff(y2, y1)) * Diff(x3, x1);
    Wide rhs = static_cast<Wide>(Diff(y3, y1)) * Diff(x2, x1);
    return lhs < rhs ? 1 : -1;
}

CPoint GetHandlePoint(const RECT& r, int handle)
{
    int mx = Middle(r.left, r.right), my = Middle(r.top, r.bottom);
    switch (handle) {
    case ODHandleTopLeft:
        return CPoint(r.left, r.top);
    case ODHandleTopCenter:
        return CPoint(mx, r.top);
    case ODHandleTopRight:
        return CPoint(r.right, r.top);
    case ODHandleRightMiddle:
        return CPoint(r.right, my);
    case ODHandleBottomRight:
        return CPoint(r.right, r.bottom);
    case ODHandleBottomCenter:
        return CPoint(mx, r.bottom);
    case ODHandleBottomLeft:
        return CPoint(r.left, r.bottom);
    case ODHandleLeftMiddle:
        return CPoint(r.left, my);
    default:
        return CPoint(mx, my);
    }
}

void GetHandlePointF(const RECT& r, int handle, float& x, float& y)
{
    // Keeps the half that GetHandlePoint drops: edges at 0 and 3 have their middle at 1.5 here, at
    // 1 there.
    float mx = MiddleF(r.left, r.right), my = MiddleF(r.top, r.bottom);
    float left = static_cast<float>(r.left), top = static_cast<float>(r.top);
    float right = static_cast<float>(r.right), bottom = static_cast<float>(r.bottom);
    switch (handle) {
    case ODHandleTopLeft:
        x = left, y = top;
        break;
    case ODHandleTopCenter:
        x = mx, y = top;
        break;
    case ODHandleTopRight:
        x = right, y = top;
        break;
    case ODHandleRightMiddle:
        x = right, y = my;
        break;
    case ODHandleBottomRight:
        x = right, y = bottom;
        break;
    case ODHandleBottomCenter:
        x = mx, y = bottom;
        break;
    case ODHandleBottomLeft:
        x = left, y = bottom;
        break;
    case ODHandleLeftMiddle:
        x = left, y = my;
        break;
    default:
        x = mx, y = my;
        break;
    }
}

int MirrorHandle(float sx, float sy, int handle)
{
    if (handle < 0 || handle > 7)
        return handle;
    bool mx = sx < 0.0f, my = sy < 0.0f;
    // Index = handle; each row is the handle's partner across the mirrored axis (or axes).
    static const int acrossX[8] = { 2, 1, 0, 7, 6, 5, 4, 3 };
    // With only sy negative, corner 0 swaps with 6, while 3 and 7 lie on the mirror axis and stay.
    static const int acrossY[8] = { 6, 5, 4, 3, 2, 1, 0, 7 };
    static const int acrossBoth[8] = { 4, 1, 6, 3, 0, 5, 2, 7 };
    if (mx && my)
        return acrossBoth[handle];
    if (mx)
        return acrossX[handle];
    if (my)
        return acrossY[handle];
    return handle;
}

int GetLineAngle(int x1, int y1, int x2, int y2)
{
    float dx = static_cast<float>(Diff(x2, x1));
    float dy = static_cast<float>(Diff(y2, y1));
    float degrees;
    // The arc tangent covers only -90 to 90 degrees, so a line toward smaller x gets a half turn
    // added: (0,0) to (-10,-10) has q = 1 and gives 2250, not 450. Two equal points give 900.
    if (dx == 0.0f) {
        degrees = dy < 0.0f ? -90.0f : 90.0f;
    } else {
        float q = dy / dx;
        degrees = static_cast<float>(std::atan(static_cast<double>(q))) * kDegreesPerRadian;
        if (dx < 0.0f)
            degrees += 180.0f;
    }
    return RoundToInt(degrees * 10.0f);
}

int GetDistance(int x1, int y1, int x2, int y2)
{
    Wide dx = Diff(x2, x1), dy = Diff(y2, y1);
    float sum = static_cast<float>(dx * dx + dy * dy);
    return RoundToInt(std::sqrt(sum));
}

CPoint ProjectPointOntoLine(int x1, int y1, int x2, int y2, int px, int py)
{
    long long dx = Diff(x2, x1), dy = Diff(y2, y1);
    float length = std::sqrt(static_cast<float>(static_cast<Wide>(dx) * dx + static_cast<Wide>(dy) * dy));
    if (length == 0.0f)
        return CPoint(x1, y1);
    Wide numerator = static_cast<Wide>(Diff(py, y1)) * dy + static_cast<Wide>(Diff(px, x1)) * dx;
    // t is 0 at the first point and 1 at the second, and is not limited to that range: for
    // (0,0)-(10,0) the point (15,5) has t = 150 / 100 = 1.5 and projects to (15,0).
    float t = static_cast<float>(numerator) / (length * length);
    return CPoint(RoundToInt(static_cast<float>(x1) + t * static_cast<float>(dx)),
        RoundToInt(static_cast<float>(y1) + t * static_cast<float>(dy)));
}

BOOL SegmentsIntersect(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4)
{
    // Each product is negative when the line through one segment separates the ends of the other;
    // without both tests, lines crossing outside a segment would count. Since a point on a line
    // has side -1, an end that just touches counts only if the other end has side 1.
    return PointSide(p1.x, p1.y, p2.x, p2.y, p4.x, p4.y) * PointSide(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y) < 0
        && PointSide(p3.x, p3.y, p4.x, p4.y, p1.x, p1.y) * PointSide(p3.x, p3.y, p4.x, p4.y, p2.x, p2.y) < 0;
}

BOOL SegmentIntersection(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4, POINT& out)
{
    if (!SegmentsIntersect(p1, p2, p3, p4))
        return FALSE;
    // Segments that cross are not parallel, so the denominator is not zero.
    double ax = static_cast<double>(Diff(p2.x, p1.x)), ay = static_cast<double>(Diff(p2.y, p1.y));
    double bx = static_cast<double>(Diff(p4.x, p3.x)), by = static_cast<double>(Diff(p4.y, p3.y));
    // m is the fraction of the way from p1 to p2. With (0,0)-(10,0) and (4,-5)-(4,5) it is 40 /
    // 100 = 0.4, so the crossing is (4,0).
    double m = (static_cast<double>(Diff(p1.y, p4.y)) * bx - static_cast<double>(Diff(p1.x, p4.x)) * by)
        / (ax * by - ay * bx);
    out.x = static_cast<LONG>(p1.x + static_cast<long long>(std::trunc(ax * m + 0.5)));
    out.y = static_cast<LONG>(p1.y + static_cast<long long>(std::trunc(ay * m + 0.5)));
    return TRUE;
}

CSize GetExitDirection(const POINT& point, const RECT& r)
{
    long long ex = Diff(point.x, Middle(r.left, r.right));
    long long ey = Diff(point.y, Middle(r.top, r.bottom));
    if (ex == 0)
        return ey < 0 ? CSize(0, -1) : CSize(0, 1);
    if (ey == 0)
        return ex > 0 ? CSize(1, 0) : CSize(-1, 0);
    // The smaller quotient marks the axis on which the point lies relatively farther out. In a 100
    // by 100 rectangle an offset of (10, 50) gives 10 and 2, so the exit is vertical, as it is on
    // a tie. The returns above keep both divisors from being zero.
    long long w = Diff(r.right, r.left) / std::llabs(ex);
    long long h = Diff(r.bottom, r.top) / std::llabs(ey);
    if (w >= h)
        return ey > 0 ? CSize(0, 1) : CSize(0, -1);
    return ex > 0 ? CSize(1, 0) : CSize(-1, 0);
}

int AddClamped(int a, int b) { return int(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX)); }

LONG RoundClamped(double v) { return LONG(std::lround(std::clamp(v, double(INT_MIN), double(INT_MAX)))); }

void DrawRgnPolygons(CDC* pDC, const CODRgn& rgn)
{
    rgn.ForEachPolygon([pDC](const CODPolygonRgn& polygon) { pDC->Polygon(polygon.GetPoints(), polygon.GetCount()); });
}

BOOL PtInBox(int x, int y, int x1, int y1, int x2, int y2)
{
    return std::min(x1, x2) <= x && x <= std::max(x1, x2) && std::min(y1, y2) <= y && y <= std::max(y1, y2);
}

BOOL RectInRect(const RECT& a, const RECT& b)
{
    // Two opposite corners are enough for axis-parallel boxes. Either rectangle may have its edges
    // swapped, and equal rectangles pass.
    return PtInBox(a.left, a.top, b.left, b.top, b.right, b.bottom)
        && PtInBox(a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

BOOL RectsOverlap(const RECT& a, const RECT& b)
{
    // Normalised copies leave the caller's rectangles alone. Shared edges count: spans 0 to 10 and
    // 10 to 20 overlap, as 10 <= 10.
    RECT na = a, nb = b;
    NormalizeBounds(na);
    NormalizeBounds(nb);
    return std::max(na.left, nb.left) <= std::min(na.right, nb.right)
        && std::max(na.top, nb.top) <= std::min(na.bottom, nb.bottom);
}

CRect GetPointsBounds(const POINT* points, int count)
{
    if (!points || count <= 0)
        return CRect();
    // Starting from the first point rather than a zero rectangle keeps the origin out of the
    // bounds. A single point gives a rectangle without width or height.
    CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

RECT& NormalizeBounds(RECT& r)
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    return r;
}

CRect UnionBounds(const RECT& a, const RECT& b)
{
    CRect na(a), nb(b);
    NormalizeBounds(na);
    NormalizeBounds(nb);
    // An all-zero rectangle stands for no bounds: joined with (5,5,10,10) it gives that rectangle,
    // not one stretched to the origin. A rectangle without area elsewhere still counts.
    if (na.IsRectNull())
        return nb;
    if (nb.IsRectNull())
        return na;
    return CRect(std::min(na.left, nb.left), std::min(na.top, nb.top), std::max(na.right, nb.right),
        std::max(na.bottom, nb.bottom));
}

int PointsToPixels(int points, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return 0;
    // The product is formed in 64 bits and the fraction dropped toward zero, so 10 points at 96
    // pixels per inch give 13.
    return static_cast<int>(static_cast<long long>(points) * pixelsPerInch / 72);
}

int PixelsToPoints(int pixels, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(pixels) * 72 / pixelsPerInch);
}

int PointsToLogical(int points, BOOL vertical)
{
    (void)vertical; // the screen has the same resolution along both axes
    return static_cast<int>(std::llabs(PointsToPixels(points, kScreenPixelsPerInch)));
}

int LogicalToPoints(int size, BOOL vertical)
{
    (void)vertical;
    return static_cast<int>(std::llabs(size) * 72 / kScreenPixelsPerInch);
}

int PointsToLogical(int points, CDC* dc, BOOL vertical)
{
    if (!dc)
        return PointsToLogical(points, vertical);
    POINT device[2] = { { PointsToPixels(points, dc->GetDeviceCaps(LOGPIXELSX)),
                            PointsToPixels(points, dc->GetDeviceCaps(LOGPIXELSY)) },
        { 0, 0 } };
    // Device pixels become logical units through the context's own mapping; the origin goes along
    // for AxisDistance to subtract.
    dc->DPtoLP(device, 2);
    return ClampToInt(AxisDistance(device, vertical));
}

int LogicalToPoints(int size, CDC* dc, BOOL vertical)
{
    if (!dc)
        return LogicalToPoints(size, vertical);
    POINT logical[2] = { { size, size }, { 0, 0 } };
    dc->LPtoDP(logical, 2);
    int pixelsPerInch = dc->GetDeviceCaps(vertical ? LOGPIXELSY : LOGPIXELSX);
    // No resolution, no points (rather than a division by zero).
    if (pixelsPerInch <= 0)
        return 0;
    return ClampToInt(AxisDistance(logical, vertical) * 72 / pixelsPerInch);
}

BOOL IsYAxisInverted(CDC* dc)
{
    if (!dc)
        return FALSE;
    int viewport = dc->GetViewportExt().cy;
    int window = dc->GetWindowExt().cy;
    // Opposite signs of the two extents flip the axis; two negative ones cancel, and a zero extent
    // counts as not inverted.
    return (viewport < 0 && window > 0) || (viewport > 0 && window < 0);
}

void TraceLastError(LPCTSTR context)
{
    // The failure is answered by the caller's result; nothing is shown or logged.
    (void)context;
}

const BYTE* LockResourceBytes(HINSTANCE hModule, UINT nId, LPCTSTR lpszType, DWORD& nSize)
{
    HRSRC hFound = FindResource(hModule, MAKEINTRESOURCE(nId), lpszType);
    if (!hFound) {
        TraceLastError("FindResource()");
        return nullptr;
    }
    // Callers must test the returned pointer, not nSize: it is left as passed in when nothing is
    // found, becomes 0 when the size is missing, and already holds the size if a later step fails.
    nSize = SizeofResource(hModule, hFound);
    if (nSize == 0) {
        TraceLastError("SizeofResource()");
        return nullptr;
    }
    HGLOBAL hLoaded = LoadResource(hModule, hFound);
    if (!hLoaded) {
        TraceLastError("LoadResource()");
        return nullptr;
    }
    const auto* pBytes = static_cast<const BYTE*>(LockResource(hLoaded));
    if (!pBytes)
        TraceLastError("LockResource()");
    return pBytes;
}
