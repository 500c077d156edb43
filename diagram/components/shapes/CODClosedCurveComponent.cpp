/*
 * Adds a closing line and a fill to the open curve. Creation, metafile output and most of the
 * record come from CODCurveComponent; drawing and the two region builders are replaced so that
 * they treat the shape as closed. DrawContents uses the drawing points as it finds them, while
 * BuildRegion maps the vertices into them first.
 */
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <vector>

IMPLEMENT_SERIAL(CODClosedCurveComponent, CODCurveComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kClosedCurveSchema = 1;
constexpr UINT kClosedCurveName = 22070;
} // namespace

CODClosedCurveComponent::CODClosedCurveComponent() { RegisterProperties(); }

CODClosedCurveComponent::CODClosedCurveComponent(const CODClosedCurveComponent& src)
    : CODCurveComponent(src)
{
    RegisterProperties();
}

PropertyMap& CODClosedCurveComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODClosedCurveComponent::RegisterProperties()
{
    // A failed merge leaves the flag clear, so the next object tries again.
    static bool s_bRegistered = false;
    // The curve's constructor has run by now, and with it the curve's own merge, so its map is
    // ready to be merged here.
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODCurveComponent::GetClassPropertyMap());
}

BOOL CODClosedCurveComponent::Create(const POINT* pPoints, int nCount)
{
    // The base call also sets the curve's name, so the closed curve's name has to be set after it.
    // It stands first in the return so that it runs even when bCreated is FALSE.
    BOOL bCreated = CODCurveComponent::Create(pPoints, nCount);
    CODFillProperties fill;
    SetProperty(&fill);
    return SetTypeAndName(kClosedCurveName) && bCreated;
}

BOOL CODClosedCurveComponent::CreateFromArray(const CODPointArray& points)
{
    return Create(points.GetData(), int(points.GetSize()));
}

void CODClosedCurveComponent::DrawContents(CDC* pDC)
{
    const int n = GetVertexCount();
    const POINT* p = GetDrawingPoints();
    pDC->BeginPath();
    if (!DrawRegionPolygons(pDC)) {
        pDC->PolyBezier(p, n);
        if (n > 0 && (p[0].x != p[n - 1].x || p[0].y != p[n - 1].y)) {
            // PolyBezier does not update the current position, so the closing line needs its own
            // start.
            pDC->MoveTo(p[n - 1]);
            pDC->LineTo(p[0]);
        }
    }
    pDC->EndPath();
    pDC->StrokeAndFillPath();
}

CODComponent* CODClosedCurveComponent::Clone() const { return new CODClosedCurveComponent(*this); }

void CODClosedCurveComponent::GetShapeRegion(CODRgn& rgn) const
{
    std::vector<POINT> points = GetParentVertices();
    // Taking front() of an empty vector is undefined, hence the test.
    if (!points.empty())
        points.push_back(points.front());
    rgn.CreateClosedCurveRgn(points.data(), int(points.size()));
}

void CODClosedCurveComponent::BuildRegion(CODRgn& rgn)
{
    if (GetVertexCount() == 0) {
        rgn.RemoveAll();
        return;
    }
    MapVerticesToDrawingPoints();
    rgn.CreateClosedCurveRgn(GetDrawingPoints(), GetVertexCount());
}

void CODClosedCurveComponent::Serialize(CArchive& ar)
{
    DWORD dwSchema = kClosedCurveSchema;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
    CODCurveComponent::Serialize(ar);
}
