// Lines: construction, decorations, measuring along the path, drawing, regions and the record. The
// orthogonal routing is in CODLineComponent.Orthogonal.cpp.
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>
#include <vector>

// Lays a path over the vertices kept by the point base class and hangs up to two owned decorations
// on its end segments. Creation stores the points, routes them when the line is orthogonal, then
// sets line properties and lets the base build the region and the name. Drawing and BuildRegion
// work from the drawing points mapped by the base, while GetShapeRegion works from parent
// coordinates. A decoration remembers just the two points last given to it, so they are set anew
// before it is drawn or measured.
IMPLEMENT_SERIAL(CODLineComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kLineSchema = 1;
constexpr UINT kLineName = 22092;

// Reads a decoration the line will own and delete: one named elsewhere too would be deleted twice.
CODEndpoint* ReadEndpoint(CArchive& ar)
{
    return static_cast<CODEndpoint*>(ar.ReadOwnedObject(RUNTIME_CLASS(CODEndpoint)));
}

} // namespace

CODLineComponent::CODLineComponent()
{
    CODBoolProperty orthogonal(OD_PROP_ORTHOGONAL, FALSE);
    AddProperty(&orthogonal);
    for (int nId : { OD_PROP_PAD_LEFT, OD_PROP_PAD_TOP, OD_PROP_PAD_RIGHT, OD_PROP_PAD_BOTTOM }) {
        CODIntProperty pad(nId, 0);
        AddProperty(&pad);
    }
    RegisterProperties();
}

// The base is default-constructed and all state arrives through the assignment. Both decoration
// pointers are null by then, so the setters called there have nothing to delete.
CODLineComponent::CODLineComponent(const CODLineComponent& src)
    : CODPointComponent()
{
    *this = src;
    RegisterProperties();
}

CODLineComponent& CODLineComponent::operator=(const CODLineComponent& src)
{
    if (this == &src)
        return *this;
    CODPointComponent::operator=(src);
    // A null in the source also clears this line's decoration. Sharing the pointer instead of
    // cloning would make both destructors delete the same object.
    SetTailEndpoint(src.m_pTailEndpoint ? src.m_pTailEndpoint->Clone() : nullptr);
    SetHeadEndpoint(src.m_pHeadEndpoint ? src.m_pHeadEndpoint->Clone() : nullptr);
    return *this;
}

CODLineComponent::~CODLineComponent()
{
    delete m_pTailEndpoint;
    delete m_pHeadEndpoint;
}

PropertyMap& CODLineComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODLineComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    // The chain stops at the first failure. The inherited descriptors are merged first, then the
    // line's own are added.
    bool bDone = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_ORTHOGONAL, 22252, 22253, accessor, VT_I4, 8)
        && RegisterProperty(OD_PROP_PAD_LEFT, 22254, 22255, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_PAD_TOP, 22256, 22257, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_PAD_RIGHT, 22258, 22259, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_PAD_BOTTOM, 22260, 22261, accessor, VT_I4, 1);
    // The flag is set after complete success. A partly filled map is emptied, so the next
    // construction starts again from nothing.
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

BOOL CODLineComponent::Create(const POINT* pPoints, int nCount)
{
    SetVertices(pPoints, nCount);
    // Routing reads the ends from the stored vertices, so it must follow SetVertices and come
    // before FinishLine computes the region.
    if (GetOrthogonal() != 0)
        RouteOrthogonally();
    return FinishLine();
}

BOOL CODLineComponent::CreateUnrouted(const POINT* pPoints, int nCount)
{
    SetVertices(pPoints, nCount);
    return FinishLine();
}

// Call this once the vertices are final, because FinishCreate copies them to the drawing points.
// On FALSE the vertices and properties stay set.
BOOL CODLineComponent::FinishLine()
{
    CODLineProperties line;
    SetProperty(&line);
    return FinishCreate(kLineName);
}

BOOL CODLineComponent::CreateFromArray(const CODPointArray& points)
{
    return Create(points.GetData(), int(points.GetSize()));
}

void CODLineComponent::SetTailEndpoint(CODEndpoint* pEndpoint)
{
    // Setting the decoration already held does nothing; without this test the line would delete
    // the object it keeps.
    if (pEndpoint != m_pTailEndpoint)
        delete std::exchange(m_pTailEndpoint, pEndpoint);
}

void CODLineComponent::SetHeadEndpoint(CODEndpoint* pEndpoint)
{
    if (pEndpoint != m_pHeadEndpoint)
        delete std::exchange(m_pHeadEndpoint, pEndpoint);
}

int CODLineComponent::GetOrthogonal()
{
    int nValue = 0;
    // A failed read leaves nValue untouched, so a missing or unconvertible property answers 0.
    GetIntProperty(OD_PROP_ORTHOGONAL, nValue);
    return nValue;
}

void CODLineComponent::SetOrthogonal(int nOrthogonal) { SetIntValue(OD_PROP_ORTHOGONAL, nOrthogonal); }

// ---- Measuring along the line

int CODLineComponent::GetPolylineLength() const
{
    const POINT* v = GetVertexData();
    // Summed in 64 bits, since many long segments can exceed an int; the result is capped at
    // INT_MAX.
    long long total = 0;
    for (int i = 1; i < VertexCount(); ++i)
        total += GetDistance(v[i - 1].x, v[i - 1].y, v[i].x, v[i].y);
    return int(std::min<long long>(total, INT_MAX));
}

// Walks the segments until the target length falls inside one. For (0,0), (100,0), (100,50) at 80
// percent the length is 150 and the target 120. The first segment ends at 100, so the second is
// used with m = 20 * 100 / 50 = 40, which gives (100,20) and the indexes 1 and 2.
CPoint CODLineComponent::FindPointAtPercent(int nPercent, int& nStart, int& nEnd)
{
    const int n = GetVertexCount();
    if (nPercent < 0 || nPercent > 100 || n < 2)
        return GetVertex(0);
    const POINT* v = GetVertexData();
    int target = RoundToInt(float(nPercent) / 100.0f * float(GetPolylineLength()));
    CPoint candidate = v[0];
    long long walked = 0;
    int start = 0, end = 1;
    for (;;) {
        int h = GetDistance(v[start].x, v[start].y, v[end].x, v[end].y);
        // Zero-length segments are passed over, which also keeps the division by h valid. At 0
        // percent the first segment with a length matches with m = 0.
        if (h > 0 && walked + h >= target) {
            long long m = (target - walked) * 100 / h;
            auto along = [m](int a, int b) {
                // The difference is widened first, because two far-apart coordinates can overflow
                // an int.
                return AddClamped(a, RoundToInt(float(m * (static_cast<long long>(b) - a)) / 100.0f));
            };
            candidate = CPoint(along(v[start].x, v[end].x), along(v[start].y, v[end].y));
            break;
        }
        // When all vertices coincide the walk ends here: the candidate is still the first vertex
        // and the indexes name the last segment.
        if (end + 1 >= n)
            break;
        walked += h;
        ++start;
        ++end;
    }
    nStart = start;
    nEnd = end;
    CODTransform t;
    GetCompositeTransform(t);
    // Lengths were measured in local units, so just the finished point is transformed.
    return t.TransformPoint(candidate.x, candidate.y);
}

CPoint CODLineComponent::GetPointAtPercent(int nPercent)
{
    int nStart, nEnd;
    return FindPointAtPercent(nPercent, nStart, nEnd);
}

// ---- Drawing

void CODLineComponent::DrawTailEndpoint(CDC* pDC)
{
    if (m_pTailEndpoint && GetVertexCount() >= 2) {
        // The neighbouring vertex comes first and the end vertex second, so the tail runs from
        // vertex 1 to vertex 0, opposite to the path.
        m_pTailEndpoint->SetPoints(GetDrawingPoints()[1], GetDrawingPoints()[0]);
        m_pTailEndpoint->Draw(pDC);
    }
}

void CODLineComponent::DrawHeadEndpoint(CDC* pDC)
{
    const int n = GetVertexCount();
    if (m_pHeadEndpoint && n >= 2) {
        m_pHeadEndpoint->SetPoints(GetDrawingPoints()[n - 2], GetDrawingPoints()[n - 1]);
        m_pHeadEndpoint->Draw(pDC);
    }
}

void CODLineComponent::DrawContents(CDC* pDC)
{
    // These points are the ones last mapped by MapVerticesToDrawingPoints, which the base's
    // PrepareDC calls. Their count must match the vertices.
    pDC->Polyline(GetDrawingPoints(), GetVertexCount());
    if (!GetTrackingFlag()) {
        DrawTailEndpoint(pDC);
        DrawHeadEndpoint(pDC);
    }
}

// ---- Regions

void CODLineComponent::AddEndpointRegion(CODEndpoint* pEndpoint, const POINT& ptFrom, const POINT& ptEnd, CODRgn& rgn)
{
    if (!pEndpoint)
        return;
    // The decoration keeps these points afterwards; a caller that needs the earlier ones must save
    // them.
    pEndpoint->SetPoints(ptFrom, ptEnd);
    CODRgn scratch;
    pEndpoint->GetRegion(&scratch);
    rgn.AddRgn(scratch);
}

void CODLineComponent::BuildRegion(CODRgn& rgn)
{
    const int n = GetVertexCount();
    if (n == 0) {
        rgn.RemoveAll();
        return;
    }
    // The mapping must precede taking the pointer, as it may resize and so reallocate the drawing
    // points.
    MapVerticesToDrawingPoints();
    const POINT* p = GetDrawingPoints();
    rgn.CreatePolylineRgn(p, n);
    if (n >= 2) {
        AddEndpointRegion(m_pTailEndpoint, p[1], p[0], rgn);
        AddEndpointRegion(m_pHeadEndpoint, p[n - 2], p[n - 1], rgn);
    }
}

void CODLineComponent::GetShapeRegion(CODRgn& rgn) const
{
    CODPointComponent::GetShapeRegion(rgn);
    std::vector<POINT> p = GetParentVertices();
    const size_t n = p.size();
    // The list below indexes p[1] and p[n - 2] even when there are no decorations, so short lines
    // must leave here.
    if (n < 2)
        return;
    // The decorations' coordinates belong to the last draw or region; they are put back.
    for (auto [pEndpoint, from, end] :
        { std::tuple { m_pTailEndpoint, p[1], p[0] }, std::tuple { m_pHeadEndpoint, p[n - 2], p[n - 1] } }) {
        if (!pEndpoint)
            continue;
        CPoint savedFrom = pEndpoint->GetFromPoint(), savedEnd = pEndpoint->GetEndPoint();
        AddEndpointRegion(pEndpoint, from, end, rgn);
        pEndpoint->SetPoints(savedFrom, savedEnd);
    }
}

// ---- Copying and the record

CODComponent* CODLineComponent::Clone() const { return new CODLineComponent(*this); }

void CODLineComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLineSchema;
        ar << static_cast<const CObject*>(m_pTailEndpoint) << static_cast<const CObject*>(m_pHeadEndpoint);
    } else {
        DWORD dwSchema;
        ar >> dwSchema;
        // Tail before head, as written. The setters delete decorations the line already had, so
        // reading into a used line does not leak them.
        SetTailEndpoint(ReadEndpoint(ar));
        SetHeadEndpoint(ReadEndpoint(ar));
    }
    CODPointComponent::Serialize(ar);
}
