/*
 * Keeps a component's box, transform and vertices as copies, so that a later edit of the component
 * does not alter them, and hands them back to it through ApplyTo. Each setter replaces what was
 * held before. Serialize does both directions, and its loading half must read the fields in the
 * order the storing half writes them.
 */
#include "diagram/model/CODComponentPosition.h"
#include "diagram/base/IODPoints.h"
#include "diagram/model/CODComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODComponentPosition, CObject, VERSIONABLE_SCHEMA | 1)

CODComponentPosition::CODComponentPosition(CODComponent* pComp)
{
    // The base class's own: a shape's vertices are not taken.
    if (pComp)
        pComp->CODComponent::GetPosition(*this);
}

CODComponentPosition::CODComponentPosition(CODComponentPosition&&) noexcept = default;

CODComponentPosition& CODComponentPosition::operator=(CODComponentPosition&&) noexcept = default;

CODComponentPosition::~CODComponentPosition() = default;

void CODComponentPosition::SetTransform(const CODTransform* pTransform)
{
    // The new copy is made before reset frees the old one, so this object's own transform may be
    // passed in.
    m_pTransform.reset(pTransform ? new CODTransform(*pTransform) : nullptr);
}

void CODComponentPosition::SetPoints(const POINT* pPoints, int nCount)
{
    if (!pPoints || nCount <= 0)
        m_points.clear();
    else
        m_points.assign(pPoints, pPoints + nCount);
}

void CODComponentPosition::SetPoints(IODPoints* pPoints)
{
    int nCount = pPoints ? pPoints->GetVertexCount() : 0;
    if (nCount <= 0) {
        m_points.clear();
        return;
    }
    // Sized first: CopyVertices gets only a pointer and writes straight into the array.
    m_points.resize(size_t(nCount));
    pPoints->CopyVertices(m_points.data());
}

BOOL CODComponentPosition::ApplyTo(CODComponent* pComp) { return pComp ? pComp->RestorePosition(this) : FALSE; }

void CODComponentPosition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<const CObject*>(m_pTransform.get());
        ar << int(m_rcBounds.left) << int(m_rcBounds.top) << int(m_rcBounds.right) << int(m_rcBounds.bottom);
        ar << DWORD(m_points.size());
        for (const POINT& pt : m_points)
            ar << int(pt.x) << int(pt.y);
        return;
    }
    m_points.clear();
    // Owned here alone: a transform named elsewhere too would be freed twice.
    m_pTransform.reset(static_cast<CODTransform*>(ar.ReadOwnedObject(RUNTIME_CLASS(CODTransform))));
    int l, t, r, b;
    ar >> l >> t >> r >> b;
    m_rcBounds.SetRect(l, t, r, b);
    DWORD nCount;
    // The size is worked out in 64 bits: a count of 0x20000000 needs 0x100000000 bytes, which 32
    // bits would wrap to 0.
    ar >> nCount;
    // Each point takes 8 bytes: a count the file cannot hold is refused before anything is allocated.
    ar.CheckBytesLeft(ULONGLONG(nCount) * 8);
    m_points.resize(nCount);
    for (POINT& pt : m_points) {
        int x, y;
        ar >> x >> y;
        pt.x = x;
        pt.y = y;
    }
}
