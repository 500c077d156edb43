/*
 * Replays a drag on one referenced component. Taking a component saves its position; each gesture
 * step first restores that position, then applies the full change if the component's constraint
 * check accepts it. Serialization carries both the component and the saved position, so a loaded
 * tracker measures from the same start.
 */
#include "diagram/edit/tracking/CODComponentTracker.h"
#include "diagram/base/IODVertices.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODComponent.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"

IMPLEMENT_SERIAL(CODComponentTracker, CObject, VERSIONABLE_SCHEMA | 1)

void CODComponentTracker::SetComponent(CODComponent* pComp)
{
    // Setting the same component again keeps the first saved position, so the gesture's start
    // doesn't shift.
    if (pComp == m_pComp)
        return;
    // Referenced before the old one is released, in case that release would drop the last
    // reference to the new one.
    if (pComp)
        pComp->AddRef();
    if (m_pComp)
        m_pComp->Release();
    m_pComp = pComp;
    m_pSaved.reset(pComp ? pComp->SavePosition() : nullptr);
}

void CODComponentTracker::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pComp);
        ar.WriteObject(m_pSaved.get());
        return;
    }
    SetComponent(nullptr);
    auto* pComp = static_cast<CODComponent*>(ar.ReadObject(RUNTIME_CLASS(CODComponent)));
    if (pComp) {
        // Referenced directly, because SetComponent would save the current position, which the
        // archived one replaces.
        pComp->AddRef();
        m_pComp = pComp;
    }
    m_pSaved.reset(static_cast<CODComponentPosition*>(ar.ReadOwnedObject(RUNTIME_CLASS(CODComponentPosition))));
    if (m_pComp)
        m_pComp->UpdateRegion(FALSE);
}

void CODComponentTracker::Restore() { m_pComp->RestorePosition(m_pSaved.get()); }

void CODComponentTracker::Move(int dx, int dy)
{
    if (!m_pComp)
        return;
    // Move(10, 0) then Move(15, 0) ends 15 from the start, not 25; a refused step leaves the
    // component at the start.
    Restore();
    if (m_pComp->ConstrainMove(dx, dy))
        m_pComp->Translate(dx, dy);
}

void CODComponentTracker::Rotate(int nAngle, int nHandle, int nWidth, int nHeight)
{
    if (!m_pComp)
        return;
    Restore();
    float cx, cy;
    // The pivot comes from the saved bounds, so it stays fixed while the component turns.
    GetHandlePointF(m_pSaved->GetBounds(), nHandle, cx, cy);
    if (m_pComp->ConstrainRotate(nAngle, cx, cy, nWidth))
        m_pComp->Rotate(nAngle, cx, cy, nWidth, nHeight);
}

void CODComponentTracker::Scale(float sx, float sy, int nHandle)
{
    if (!m_pComp)
        return;
    Restore();
    float cx, cy;
    GetHandlePointF(m_pSaved->GetBounds(), nHandle, cx, cy);
    if (m_pComp->ConstrainScale(sx, sy, cx, cy))
        m_pComp->Scale(sx, sy, cx, cy);
}

int CODComponentTracker::MoveVertex(int nIndex, int dx, int dy)
{
    if (!m_pComp)
        return OD_VERTEX_REFUSED;
    Restore();
    m_pComp->UpdateRegion(FALSE);
    IODVertices* pVertices = nullptr;
    if (!m_pComp->QueryGuid(IID_IODVertices, reinterpret_cast<void**>(&pVertices)) || !pVertices)
        return OD_VERTEX_REFUSED;
    SmartPtr<CODComponent> hold(m_pComp);
    return pVertices->MoveVertex(nIndex, dx, dy);
}
