/*
 * Builds, draws and stores a closed polygon on top of the point component, which holds its
 * vertices and their drawing points. A polygon gets its vertices and default properties from
 * Create, while a loaded one gets its state from Serialize.
 */
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_SERIAL(CODPolygonComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kPolygonSchema = 1;
constexpr UINT kPolygonName = 22102;
} // namespace

CODPolygonComponent::CODPolygonComponent() { RegisterProperties(); }

CODPolygonComponent::CODPolygonComponent(const CODPolygonComponent& src)
    : CODPointComponent(src)
{
    RegisterProperties();
}

PropertyMap& CODPolygonComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODPolygonComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    // The flag takes the result of Merge, so a failed merge is tried again by the next polygon
    // constructed.
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap());
}

BOOL CODPolygonComponent::Create(const POINT* pPoints, int nCount)
{
    // The vertices must be in place before FinishCreate, which copies them into the drawing points
    // and computes the region.
    SetVertices(pPoints, nCount);
    CODLineProperties line;
    SetProperty(&line);
    CODFillProperties fill;
    SetProperty(&fill);
    return FinishCreate(kPolygonName);
}

BOOL CODPolygonComponent::CreateFromArray(const CODPointArray& points)
{
    return Create(points.GetData(), int(points.GetSize()));
}

// The drawing points are only as fresh as the last BuildRegion or PrepareDC, so one of these must
// run after a vertex or transform change.
void CODPolygonComponent::DrawContents(CDC* pDC) { pDC->Polygon(GetDrawingPoints(), GetVertexCount()); }

CODComponent* CODPolygonComponent::Clone() const { return new CODPolygonComponent(*this); }

void CODPolygonComponent::Serialize(CArchive& ar)
{
    DWORD dwSchema = kPolygonSchema;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
    CODPointComponent::Serialize(ar);
}
