/*
 * Keeps an open Bezier curve as 3k + 1 vertices and turns them into a drawing or a region. Create
 * cuts the points to whole segments; BuildRegion maps the vertices to drawing points and flattens
 * those, while GetShapeRegion flattens the vertices in parent coordinates. On a metafile the
 * drawing comes from the region instead of the Bezier points.
 */
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/gdi/CDC.h"
#include <vector>

IMPLEMENT_SERIAL(CODCurveComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kCurveSchema = 1;
constexpr UINT kCurveName = 22075;
} // namespace

CODCurveComponent::CODCurveComponent() { RegisterProperties(); }

CODCurveComponent::CODCurveComponent(const CODCurveComponent& src)
    : CODPointComponent(src)
{
    RegisterProperties();
}

PropertyMap& CODCurveComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODCurveComponent::RegisterProperties()
{
    // One flag serves all objects and is set only by a merge that succeeded, so a later
    // constructor repeats a failed one.
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap());
}

BOOL CODCurveComponent::Create(const POINT* pPoints, int nCount)
{
    if (!pPoints || nCount <= 0)
        AfxThrowInvalidArgException();
    // Nine points give (9 - 1) / 3 = 2 segments and 7 vertices, so the last two are dropped. Two
    // points give 0 segments and 1 vertex.
    SetVertices(pPoints, 3 * GetSegmentCount(nCount) + 1);
    CODLineProperties line;
    SetProperty(&line);
    return FinishCreate(kCurveName);
}

BOOL CODCurveComponent::CreateFromArray(const CODPointArray& points)
{
    return Create(points.GetData(), int(points.GetSize()));
}

bool CODCurveComponent::DrawRegionPolygons(CDC* pDC)
{
    if (pDC->GetDeviceCaps(TECHNOLOGY) != DT_METAFILE)
        return false;
    DrawRgnPolygons(pDC, GetRegion());
    return true;
}

void CODCurveComponent::DrawContents(CDC* pDC)
{
    if (!DrawRegionPolygons(pDC))
        pDC->PolyBezier(GetDrawingPoints(), GetVertexCount());
}

CODComponent* CODCurveComponent::Clone() const { return new CODCurveComponent(*this); }

void CODCurveComponent::GetShapeRegion(CODRgn& rgn) const
{
    // The first vertex again after the last full segment only widens the bounds at a point covered.
    std::vector<POINT> points = GetParentVertices();
    if (!points.empty())
        points.push_back(points.front());
    rgn.CreateCurveRgn(points.data(), int(points.size()));
}

void CODCurveComponent::BuildRegion(CODRgn& rgn)
{
    if (GetVertexCount() == 0) {
        rgn.RemoveAll();
        return;
    }
    // The mapping has to come first, since the region is built from the drawing points it fills.
    MapVerticesToDrawingPoints();
    rgn.CreateCurveRgn(GetDrawingPoints(), GetVertexCount());
}

void CODCurveComponent::Serialize(CArchive& ar)
{
    DWORD dwSchema = kCurveSchema;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
    CODPointComponent::Serialize(ar);
}
