#include "diagram/edit/CODDropTarget.h"
#include "diagram/base/ClampToInt.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/ODDragOffset.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/PointerMap.h"
#include "platform/ui/WinUser.h"

namespace {

// The least an entry of a list takes: an object tag and a transform of six floats.
constexpr ULONGLONG kMinEntryBytes = 2 + 6 * 4;

} // namespace

CODDropTarget::~CODDropTarget() { Clear(); }

CODModel* CODDropTarget::GetModel() const { return m_pViewport ? m_pViewport->GetODModel() : nullptr; }

CODController* CODDropTarget::GetController() const { return m_pViewport ? m_pViewport->GetODController() : nullptr; }

UINT CODDropTarget::GetClipboardFormat() const
{
    CODController* pController = GetController();
    return pController ? pController->GetClipboardFormat() : 0;
}

BOOL CODDropTarget::AcceptsText() const
{
    CODController* pController = GetController();
    return pController && pController->AcceptsText();
}

BOOL CODDropTarget::AcceptsMetafile() const
{
    CODController* pController = GetController();
    return pController && pController->AcceptsMetafile();
}

BOOL CODDropTarget::RegisterViewport(CODViewport* pViewport)
{
    m_pViewport = pViewport;
    CODController* pController = GetController();
    CWnd* pWnd = pController && pViewport ? pViewport->GetWindow() : nullptr;
    return pWnd && Register(pWnd);
}

BOOL CODDropTarget::Accepts(COleDataObject* pDataObject) const
{
    const UINT nFormat = GetClipboardFormat();
    return pDataObject
        && ((nFormat && pDataObject->IsDataAvailable(CLIPFORMAT(nFormat)))
            || (AcceptsText() && pDataObject->IsDataAvailable(CF_TEXT))
            || (AcceptsMetafile() && pDataObject->IsDataAvailable(CF_ENHMETAFILE)));
}

void CODDropTarget::Clear()
{
    m_tracker.Clear();
    CODController::ReleaseMembers(m_carried);
    CODController::ReleaseMembers(m_extra);
}

void CODDropTarget::Refuse()
{
    if (CODModel* pModel = GetModel())
        pModel->SetDropReceived(FALSE);
    Clear();
}

DROPEFFECT CODDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CODModel* pModel = GetModel();
    CODController* pController = GetController();
    if (!pModel || !pController)
        return DROPEFFECT_NONE;
    pModel->SetDropReceived(FALSE);
    Clear();
    m_bDragOver = TRUE;
    CString strError;
    const int nKind = pController->ReadTransferData(pDataObject, TRUE, m_ptStart, m_carried, m_extra, strError);
    if (nKind == CODController::kTransferRefused) {
        // Told once the drag's events are handled: a message box inside them would hold up the drag.
        pController->PostTransferRefused(strError);
        return DROPEFFECT_NONE;
    }
    if (nKind == CODController::kTransferNone || m_carried.GetCount() == 0)
        return DROPEFFECT_NONE;
    m_tracker.SetComponents(&m_carried);
    m_tracker.SetDependentComponents(&m_extra);
    CODModel::GetComponentsBox(&m_carried, m_rcBounds);
    m_rcBounds.NormalizeRect();
    int dx = 0, dy = 0;
    if (!pModel->ConstrainMoveOffset(&m_carried, dx, dy, &m_rcBounds)) {
        Refuse();
        return DROPEFFECT_NONE;
    }
    // A text or a picture from elsewhere hangs centred on the pointer.
    if (nKind != CODController::kTransferComponents)
        m_ptStart = m_rcBounds.CenterPoint();
    m_nDx = m_nDy = 0;
    m_bOutlineShown = FALSE;
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CODDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CODModel* pModel = GetModel();
    CODController* pController = GetController();
    if (!pModel || !pController || !Accepts(pDataObject) || m_carried.GetCount() == 0)
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (m_bOutlineShown && point == m_ptLast && dwKeyState == m_dwLastKeyState)
        return effect;
    m_ptLast = point;
    m_dwLastKeyState = dwKeyState;
    int dx = 0, dy = 0;
    if (!TrackOffset(dx, dy)) {
        Refuse();
        return DROPEFFECT_NONE;
    }
    if (dx != m_nDx || dy != m_nDy || !m_bOutlineShown) {
        EraseOutline();
        m_pViewport->TrackMove(&m_tracker, dx, dy);
        m_nDx = dx;
        m_nDy = dy;
        m_bOutlineShown = TRUE;
    }
    if (pController->IsInAutoScrollZone(point))
        pController->StartAutoScrollTimer();
    else
        pController->StopAutoScrollTimer();
    return effect;
}

// Shaped as the controller's own move is (one axis with Shift, snapped), then kept inside the model, so
// that neither can push a drop out of it.
BOOL CODDropTarget::TrackOffset(int& dx, int& dy)
{
    const CPoint pt = GetController()->ToLogical(m_ptLast);
    // The start point came with the data: any value.
    dx = ClampToInt(static_cast<long long>(pt.x) - m_ptStart.x);
    dy = ClampToInt(static_cast<long long>(pt.y) - m_ptStart.y);
    ODShapeDragOffset(m_pViewport, m_tracker, (m_dwLastKeyState & MK_SHIFT) != 0, dx, dy);
    return GetModel()->ConstrainMoveOffset(&m_carried, dx, dy, &m_rcBounds);
}

void CODDropTarget::EraseOutline()
{
    if (m_bOutlineShown)
        m_pViewport->EraseTracker(&m_tracker);
    m_bOutlineShown = FALSE;
}

void CODDropTarget::OnAutoScroll()
{
    CODController* pController = GetController();
    CSize delta;
    if (!pController || m_carried.GetCount() == 0 || !pController->GetAutoScrollDelta(m_ptLast, delta))
        return;
    // The view moved under the pointer: the outline is drawn again where the pointer now points.
    EraseOutline();
    m_pViewport->Invalidate(FALSE, TRUE);
    int dx = 0, dy = 0;
    if (TrackOffset(dx, dy)) {
        m_nDx = dx;
        m_nDy = dy;
    }
    m_pViewport->TrackMove(&m_tracker, m_nDx, m_nDy);
    m_bOutlineShown = TRUE;
}

void CODDropTarget::OnDragLeave(CWnd*)
{
    if (m_bOutlineShown) {
        if (CODController* pController = GetController())
            pController->StopAutoScrollTimer();
        EraseOutline();
    }
    Clear();
    m_bDragOver = FALSE;
}

DROPEFFECT CODDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL CODDropTarget::IsMoveWithinModel()
{
    CODModel* pModel = GetModel();
    return pModel && pModel->IsDragSourceActive();
}

void CODDropTarget::GetModelComponents(CODComponentSet& comps)
{
    CODModel* pModel = GetModel();
    for (int i = 0; pModel && i < m_carried.GetCount(); ++i) {
        CODComponent* pComp = pModel->FindComponent(m_carried.GetAt(i)->GetId());
        if (pComp && comps.IndexOf(pComp) < 0)
            comps.Add(pComp);
    }
}

BOOL CODDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint)
{
    CODModel* pModel = GetModel();
    CODController* pController = GetController();
    m_bDragOver = FALSE;
    if (pController)
        pController->StopAutoScrollTimer();
    EraseOutline();
    if (!pModel || !pController || !Accepts(pDataObject) || m_carried.GetCount() == 0
        || (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE)) {
        Clear();
        return FALSE;
    }
    pModel->SetDropReceived(TRUE);
    BOOL bDone;
    if (dropEffect == DROPEFFECT_MOVE && IsMoveWithinModel()) {
        CODComponentSet comps;
        GetModelComponents(comps);
        bDone = pController->DoMove(&comps, m_nDx, m_nDy) != nullptr;
    } else {
        for (int i = 0; i < m_carried.GetCount(); ++i)
            m_carried.GetAt(i)->UpdateRegion(FALSE);
        // What the carried components were joined to outside the drag does not come along.
        CODController::DetachFromExtras(m_carried, m_extra);
        bDone = pController->DoInsertComponents(&m_carried, TRUE) != nullptr;
    }
    Clear();
    return bDone;
}

void CODDropTarget::SerializeComponents(CArchive& ar, CODComponentSet& comps)
{
    if (ar.IsStoring()) {
        ar << comps.GetCount();
        for (int i = 0; i < comps.GetCount(); ++i) {
            CODComponent* pComp = comps.GetAt(i);
            ar.WriteObject(pComp);
            CODTransform ancestors;
            pComp->GetAncestorTransform(ancestors);
            ancestors.Serialize(ar);
        }
        return;
    }
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckBytesLeft(ULONGLONG(nCount) * kMinEntryBytes);
    PointerMap<bool> listed;
    for (int i = 0; i < comps.GetCount(); ++i)
        listed.Insert(comps.GetAt(i), true);
    for (int i = 0; i < nCount; ++i) {
        const DWORD nLoaded = ar.GetLoadCount();
        CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CODComponent));
        auto* pComp = static_cast<CODComponent*>(pObject);
        // An entry is a component of its own. One read before is no entry, unless it is a label that
        // came with its owner's record (labels are siblings of their owner, not its parts); a part of
        // another component, one listed twice or a whole model would end up in two places at once.
        const BOOL bNew = ar.GetLoadCount() != nLoaded;
        if (!pComp || !listed.Insert(pComp, true).second || pComp->GetParent()
            || (!bNew && !pComp->IsKindOf(RUNTIME_CLASS(CODLabelComponent))))
            AfxThrowArchiveException(CArchiveException::badIndex);
        pComp->AddRef();
        comps.Add(pComp); // the caller lets go of the list when reading fails
        if (pComp->IsKindOf(RUNTIME_CLASS(CODModel)))
            AfxThrowArchiveException(CArchiveException::badClass);
        CODTransform ancestors;
        ancestors.Serialize(ar);
        const CODTransform own = pComp->GetTransform() ? *pComp->GetTransform() : CODTransform();
        pComp->AssignTransform(ancestors.Multiply(own));
        pComp->UpdateRegion(FALSE);
    }
}
