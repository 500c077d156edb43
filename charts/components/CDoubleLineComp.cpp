#include "charts/components/CDoubleLineComp.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include <algorithm>
#include <cmath>
#include <optional>

IMPLEMENT_SERIAL(CDoubleLineComp, CODLineComponent, VERSIONABLE_SCHEMA | 1)

namespace {

struct Vector {
    double x, y;
};

// The unit normal of the segment a -> b (its direction turned a quarter toward +y), none for a segment
// of no length.
std::optional<Vector> Normal(const POINT& a, const POINT& b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return std::nullopt;
    return Vector { -dy / length, dx / length };
}

// A bend sharper than this (the cosine of the turn between the segments, -1 a reversal) gets the
// mitre of this bend, so that a hairpin does not throw a spike far beyond the path.
constexpr double kSharpestMitre = -0.75;

} // namespace

std::vector<POINT> CDoubleLineComp::OffsetPath(const POINT* pPoints, int nCount, int nOffset)
{
    if (nCount <= 0)
        return {};
    const size_t n = size_t(nCount);
    std::vector<std::optional<Vector>> segments;
    for (size_t i = 0; i + 1 < n; ++i)
        segments.push_back(Normal(pPoints[i], pPoints[i + 1]));
    // For each vertex the normal of the nearest segment of some length arriving at it and leaving it.
    std::vector<std::optional<Vector>> arriving(n), leaving(n);
    for (size_t i = 1; i < n; ++i)
        arriving[i] = segments[i - 1] ? segments[i - 1] : arriving[i - 1];
    for (size_t i = n - 1; i-- > 0;)
        leaving[i] = segments[i] ? segments[i] : leaving[i + 1];

    std::vector<POINT> offset(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector in = arriving[i].value_or(leaving[i].value_or(Vector { 0.0, 1.0 }));
        const Vector out = leaving[i].value_or(in);
        // The mitre: the sum of the two normals, long enough to keep the distance from both segments.
        const double cosine = std::max(in.x * out.x + in.y * out.y, kSharpestMitre);
        const double scale = double(nOffset) / (1.0 + cosine);
        offset[i] = POINT { RoundClamped(pPoints[i].x + (in.x + out.x) * scale),
            RoundClamped(pPoints[i].y + (in.y + out.y) * scale) };
    }
    return offset;
}

int CDoubleLineComp::GetStrokeOffset(CDC* pDC)
{
    auto* pLine = dynamic_cast<CODLineProperties*>(FindProperty(OD_PROP_LINE));
    if (!pLine)
        return 1;
    // The pen's width is the line's logical width, or its width in points converted for pDC.
    LOGPEN pen {};
    pLine->GetPen(pDC)->GetLogPen(&pen);
    return std::max(1, int(pen.lopnWidth.x));
}

void CDoubleLineComp::DrawContents(CDC* pDC)
{
    const int n = GetVertexCount();
    if (n >= 2) {
        const int a = GetStrokeOffset(pDC);
        for (int nSide : { a, -a }) {
            std::vector<POINT> stroke = OffsetPath(GetDrawingPoints(), n, nSide);
            pDC->Polyline(stroke.data(), n);
        }
    }
    if (!GetTrackingFlag()) {
        DrawTailEndpoint(pDC);
        DrawHeadEndpoint(pDC);
    }
}

CODComponent* CDoubleLineComp::Clone() const { return new CDoubleLineComp(*this); }
