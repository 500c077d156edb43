/*
 * Keeps a point relative to its owner symbol and gives it in model coordinates. The vertex is
 * stored in local coordinates: GetLocationTransform joins the owner's transforms with the port's
 * own, GetLocation maps the vertex out through the result, and PlaceVertex maps a point back in.
 * Create and SetLocation place the vertex first and then have the region built. Because the owner
 * lists the port without being its parent, UpdateRegion pushes the owner's transforms itself.
 */
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODPortComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kPortSchema = 1;
constexpr UINT kPortName = 22103;
} // namespace

CODPortComponent::CODPortComponent(CODSymbolComponent* pOwner)
    : m_pOwner(pOwner)
{
    AllocateVertices(1);
    RegisterProperties();
}

CODPortComponent::CODPortComponent(const CODPortComponent& src)
    : CODPointComponent()
{
    *this = src;
    RegisterProperties();
}

CODPortComponent& CODPortComponent::operator=(const CODPortComponent& src)
{
    // The owner is not assigned: an existing port stays with its symbol, and a copy-constructed
    // one starts without any.
    if (this != &src) {
        CODPointComponent::operator=(src);
        m_nOutline = src.m_nOutline;
    }
    return *this;
}

PropertyMap& CODPortComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODPortComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap());
}

BOOL CODPortComponent::IsPortEnabled()
{
    int nEnabled = 1;
    // Only a value that can be read and is 0 disables the port; a missing or unreadable property
    // counts as enabled.
    return !FindProperty(OD_PROP_PORT_ENABLED) || !GetIntProperty(OD_PROP_PORT_ENABLED, nEnabled) || nEnabled != 0;
}

void CODPortComponent::EnablePort(BOOL bEnable)
{
    // A symbol sets its centre port's flag again for every port added or removed: a flag that already
    // holds the value is left as it is.
    const CODProperty* pOld = FindProperty(OD_PROP_PORT_ENABLED);
    // The exact class is checked before the cast; a property of another kind under this id goes on
    // to SetProperty.
    if (pOld && pOld->GetRuntimeClass() == RUNTIME_CLASS(CODBoolProperty)
        && static_cast<const CODBoolProperty*>(pOld)->GetInt() == bEnable)
        return;
    CODBoolProperty enabled(OD_PROP_PORT_ENABLED, bEnable);
    SetProperty(&enabled);
}

BOOL CODPortComponent::CanConnectTo(CODPortComponent* pOther)
{
    return m_pOwner ? m_pOwner->CanConnect(this, pOther) : FALSE;
}

void CODPortComponent::GetLocationTransform(CODTransform& transform) const
{
    transform.SetIdentity();
    if (m_pOwner)
        m_pOwner->GetCompositeTransform(transform);
    if (CODTransform* pOwn = GetTransform())
        transform = transform.Multiply(*pOwn);
}

CPoint CODPortComponent::GetLocation() const
{
    if (VertexCount() < 1)
        return CPoint(0, 0);
    CODTransform t;
    GetLocationTransform(t);
    const POINT& v = GetVertexData()[0];
    return t.TransformPoint(v.x, v.y);
}

void CODPortComponent::PlaceVertex(const CPoint& pt)
{
    if (VertexCount() < 1)
        AllocateVertices(1);
    CODTransform t;
    GetLocationTransform(t);
    // The inverse of GetLocation: with an owner moved by (100, 50) and no transform of the port's
    // own, the point (130, 70) is stored as (30, 20).
    GetVertexData()[0] = t.InverseTransformPoint(pt.x, pt.y);
}

void CODPortComponent::SetLocation(const CPoint& pt)
{
    PlaceVertex(pt);
    // A non-empty stack means transforms are already pushed on this thread; for a port outside a
    // tree, UpdateRegion would push the owner's composite on top of them.
    if (GetThreadTransformStack().GetDepth() > 0)
        ComputeRegion();
    else
        UpdateRegion(FALSE);
}

BOOL CODPortComponent::HitTest(const CPoint& pt, int nTolerance) const
{
    // Edges included; clamped sums, since a loaded port's bounds may lie anywhere.
    CRect rc = GetBounds();
    // With left and right both 10 and a tolerance of 3, x from 7 to 13 hits.
    return PtInBox(pt.x, pt.y, AddClamped(rc.left, -nTolerance), AddClamped(rc.top, -nTolerance),
        AddClamped(rc.right, nTolerance), AddClamped(rc.bottom, nTolerance));
}

BOOL CODPortComponent::Create(const CPoint& pt)
{
    // The region is built once, by FinishCreate: nothing reads it before. The bounds before the
    // change are the bounds after it, as when the location is set first.
    PlaceVertex(pt);
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanRotate(FALSE);
    edit.SetCanScale(FALSE);
    SetProperty(&edit);
    const BOOL bCreated = FinishCreate(kPortName);
    SetPreviousBounds(GetBounds());
    return bCreated;
}

const CODRgn& CODPortComponent::UpdateRegion(BOOL bNotify)
{
    if (!m_pOwner || GetParent())
        return CODPointComponent::UpdateRegion(bNotify);
    // Not a child: its owner's transforms are what a region computation of the owner pushes.
    CODTransform t;
    m_pOwner->GetCompositeTransform(t);
    CODTransformStack& stack = GetThreadTransformStack();
    // The stack is given the address of the local t, so the pop must come before the return.
    // bNotify plays no part on this path.
    stack.Push(&t);
    ComputeRegion();
    stack.Pop();
    return GetRegion();
}

void CODPortComponent::GetHandles(CODPointArray& points, BOOL) { points.RemoveAll(); }

void CODPortComponent::DrawContents(CDC*) { }

CODComponent* CODPortComponent::Clone() const { return new CODPortComponent(*this); }

void CODPortComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kPortSchema << DWORD(m_nOutline);
    } else {
        DWORD dwSchema, dwOutline;
        ar >> dwSchema >> dwOutline;
        // Reads follow the order of the writes, with the base part last; any nonzero flag loads as
        // 1.
        m_nOutline = dwOutline != 0;
    }
    CODPointComponent::Serialize(ar);
}
