/*
 * Gives a port with a single vertex its round look, adding a radius to the place, properties and
 * record kept by the base port. Drawing and region both start from the vertex in drawing points
 * and apply the radius there, after the transforms, so a zoom moves the port without resizing it.
 * SetRadius rebuilds the region at once, while Create stores the radius first and leaves the rest
 * to the base.
 */
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODFillProperties.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CODCirclePort, CODPortComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kCirclePortSchema = 1;
} // namespace

CODCirclePort::CODCirclePort(CODSymbolComponent* pOwner)
    : CODPortComponent(pOwner)
{
    RegisterProperties();
}

CODCirclePort::CODCirclePort(const CODCirclePort& src)
    : CODPortComponent()
{
    *this = src;
    RegisterProperties();
}

CODCirclePort& CODCirclePort::operator=(const CODCirclePort& src)
{
    if (this != &src) {
        CODPortComponent::operator=(src);
        m_nRadius = src.m_nRadius;
    }
    return *this;
}

PropertyMap& CODCirclePort::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODCirclePort::RegisterProperties()
{
    static bool s_bRegistered = false;
    // The flag takes Merge's answer, so a merge that fails is tried again by the next constructor.
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODPortComponent::GetClassPropertyMap());
}

void CODCirclePort::SetRadius(int nRadius)
{
    m_nRadius = nRadius;
    UpdateRegion(TRUE);
}

BOOL CODCirclePort::Create(int x, int y, int nRadius)
{
    // The radius without a region of its own: placing the port builds the region.
    m_nRadius = nRadius;
    ApplyProperties(nullptr);
    return CODPortComponent::Create(CPoint(x, y));
}

void CODCirclePort::ApplyProperties(const CODPropertySet* pProps)
{
    // The base goes first so that the transparent fill set below replaces whatever fill it
    // applied.
    CODPortComponent::ApplyProperties(pProps);
    CODFillProperties hollow;
    hollow.SetTransparent(TRUE);
    SetProperty(&hollow);
}

void CODCirclePort::DrawContents(CDC* pDC)
{
    if (VertexCount() != 1)
        return;
    // Wide sums: a loaded port may sit at the edge of the int range with any radius.
    const long long x = GetDrawingPoints()[0].x, y = GetDrawingPoints()[0].y, r = m_nRadius;
    // Brings a wide sum back into int for the drawing calls: x = INT_MAX with radius 5 gives
    // INT_MAX as the right end instead of wrapping to a negative number.
    auto at = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    // The middle of the box is the vertex itself: y = 20 and r = 5 give (15 + 25) / 2 = 20.
    const int m = at(((y - r) + (y + r)) / 2);
    const int n = at(((x - r) + (x + r)) / 2);
    pDC->MoveTo(at(x - r), m);
    pDC->LineTo(at(x + r), m);
    pDC->MoveTo(n, at(y - r));
    pDC->LineTo(n, at(y + r));
    pDC->Ellipse(at(x - r), at(y - r), at(x + r), at(y + r));
}

void CODCirclePort::BuildRegion(CODRgn& rgn)
{
    if (VertexCount() != 1) {
        CODPortComponent::BuildRegion(rgn);
        return;
    }
    // The drawing points must be mapped before they are read here; DrawContents reads them without
    // mapping.
    MapVerticesToDrawingPoints();
    const POINT& p = GetDrawingPoints()[0];
    // A vertex drawn at (10, 20) with radius 3 gives the square from (7, 17) to (13, 23).
    const int l = AddClamped(p.x, -m_nRadius), t = AddClamped(p.y, -m_nRadius);
    const int r = AddClamped(p.x, m_nRadius), b = AddClamped(p.y, m_nRadius);
    const POINT square[4] = { { l, t }, { r, t }, { r, b }, { l, b } };
    rgn.CreatePolygonRgn(square, 4);
}

CODComponent* CODCirclePort::Clone() const { return new CODCirclePort(*this); }

void CODCirclePort::Serialize(CArchive& ar)
{
    // The radius stands before the base part in the record, so both branches must finish before
    // the base call, and loading must read in the order of storing.
    if (ar.IsStoring()) {
        ar << kCirclePortSchema << m_nRadius;
    } else {
        DWORD dwSchema;
        ar >> dwSchema >> m_nRadius;
    }
    CODPortComponent::Serialize(ar);
}
