/*
 * Turns four side coordinates into a closed four-vertex outline, then draws and stores it through
 * the point component. Both ways of creating a rectangle go through SetCorners and end in
 * FinishCreate; they differ only in whether default line and fill objects are set. The class
 * property map is shared by all rectangles and filled on construction.
 */
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_SERIAL(CODRectComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kRectSchema = 1;
constexpr UINT kRectName = 22106;
} // namespace

CODRectComponent::CODRectComponent() { RegisterProperties(); }

CODRectComponent::CODRectComponent(const CODRectComponent& src)
    : CODPointComponent(src)
{
    RegisterProperties();
}

PropertyMap& CODRectComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODRectComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    // The inherited entries come first, then the rectangle's own fill and line. The chain stops at
    // the first failure, and the map is then emptied, so the next construction starts again from
    // nothing instead of from a half-filled map.
    bool bDone = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_FILL, 22270, 22271, accessor, VT_EMPTY, 16)
        && RegisterProperty(OD_PROP_LINE, 22272, 22273, accessor, VT_EMPTY, 16);
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

void CODRectComponent::SetCorners(int left, int top, int right, int bottom)
{
    // OffsetBoxCorner relies on this order. Sides 10, 20, 110, 70 give (10,20), (110,20),
    // (110,70), (10,70). The sides are not sorted, so a left greater than right stays turned
    // inside out.
    const POINT corners[4] = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
    SetVertices(corners, 4);
}

BOOL CODRectComponent::Create(int left, int top, int right, int bottom)
{
    SetCorners(left, top, right, bottom);
    CODLineProperties line;
    SetProperty(&line);
    CODFillProperties fill;
    SetProperty(&fill);
    return FinishCreate(kRectName);
}

BOOL CODRectComponent::CreateWithoutProperties(int left, int top, int right, int bottom)
{
    SetCorners(left, top, right, bottom);
    return FinishCreate(kRectName);
}

void CODRectComponent::DrawContents(CDC* pDC) { pDC->Polygon(GetDrawingPoints(), GetVertexCount()); }

CODComponent* CODRectComponent::Clone() const { return new CODRectComponent(*this); }

void CODRectComponent::Serialize(CArchive& ar)
{
    DWORD dwSchema = kRectSchema;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
    CODPointComponent::Serialize(ar);
}
