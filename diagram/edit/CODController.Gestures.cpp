// Gestures of the select states: the rubber band, and moving and resizing through the trackers.
#include "diagram/edit/CODController.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

CPoint ClampInto(const CRect& rc, CPoint pt)
{
    pt.x = std::clamp<LONG>(pt.x, rc.left, std::max(rc.left, rc.right));
    pt.y = std::clamp<LONG>(pt.y, rc.top, std::max(rc.top, rc.bottom));
    return pt;
}

// The larger magnitude, with the sign of v (0 counts as negative).
int LargerWithSign(int v, int nMagnitude) { return v > 0 ? nMagnitude : -nMagnitude; }

float LargerWithSign(float v, float fMagnitude) { return v > 0 ? fMagnitude : -fMagnitude; }

} // namespace

// ---- Rubber band

void CODController::BeginRubberBand(UINT, CPoint)
{
    CaptureMouse();
    m_ptLastRubber = m_ptButtonDown;
    DrawRubberRect(m_ptLastRubber);
    m_nState = kRubberBand;
}

void CODController::TrackRubberBand(UINT nFlags, CPoint point)
{
    DrawRubberRect(m_ptLastRubber);
    if (nFlags & MK_SHIFT)
        ConstrainSquare(point);
    DrawRubberRect(point);
    m_ptLastRubber = point;
}

void CODController::EndRubberBand(UINT nFlags, CPoint point)
{
    ReleaseMouse();
    if (nFlags & MK_SHIFT)
        ConstrainSquare(point);
    DrawRubberRect(m_ptLastRubber);
    CRect rc(ToLogical(m_ptButtonDown), ToLogical(point));
    rc.NormalizeRect();
    CODModel* pModel = GetODModel();
    CODComponentSet found;
    if (m_pViewport->m_nRubberBandMode == 0)
        pModel->GetComponentsInRect(found, rc);
    else
        pModel->GetComponentsIntersectingRect(found, rc);
    CODComponentSet changed;
    if (GetLastSelected())
        changed.Add(GetLastSelected());
    // The selection is extended: members already in it stay once, where they are.
    BOOL bAdded = FALSE;
    for (int i = 0; MaySelect(pModel) && i < found.GetCount(); ++i) {
        CODComponent* pComp = found.GetAt(i);
        if (MaySelect(pComp) && AddToSelection(pComp)) {
            changed.Add(pComp);
            bAdded = TRUE;
        }
    }
    if (bAdded)
        OnSelectionChanged(&changed);
    m_nState = kSelectReady;
}

void CODController::ConstrainSquare(CPoint& point)
{
    const int dx = point.x - m_ptButtonDown.x;
    const int dy = point.y - m_ptButtonDown.y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    point.x = m_ptButtonDown.x + LargerWithSign(dx, n);
    point.y = m_ptButtonDown.y + LargerWithSign(dy, n);
}

void CODController::DrawRubberRect(const CPoint& point)
{
    CPoint pt = ClampInto(GetODModel()->GetBounds(), ToLogical(point));
    m_pViewport->LPtoDPPoints(&pt, 1);
    MvcViewport::DC dc(m_pViewport, FALSE);
    const CRect rcClip = m_pViewport->GetBounds();
    CRgn clip;
    clip.CreateRectRgnIndirect(&rcClip);
    dc.SelectClipRgn(&clip);
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
    dc.Rectangle(std::min(m_ptButtonDown.x, pt.x), std::min(m_ptButtonDown.y, pt.y),
        std::max(m_ptButtonDown.x, pt.x) + 1, std::max(m_ptButtonDown.y, pt.y) + 1);
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// ---- Trackers

void CODController::CreateTrackers(const CODComponentSet& comps)
{
    ClearTrackers();
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponent* pCopy = comps.GetAt(i)->Clone();
        pCopy->AddRef();
        pCopy->UpdateRegion(FALSE);
        m_mainCopies.Add(pCopy);
    }
    m_tracker.SetComponents(&m_mainCopies);
}

void CODController::ClearTrackers()
{
    m_tracker.Clear();
    ReleaseMembers(m_mainCopies);
}

// ---- Move

void CODController::BeginMove(UINT nFlags, CPoint point)
{
    if (point == m_ptButtonDown)
        return;
    CaptureMouse();
    CODComponentSet movable;
    GetMovableComponents(movable);
    ReleaseMembers(m_members);
    for (int i = 0; i < movable.GetCount(); ++i) {
        movable.GetAt(i)->AddRef();
        m_members.Add(movable.GetAt(i));
    }
    CreateTrackers(m_members);
    m_nDx = m_nDy = 0;
    m_pViewport->TrackMove(&m_tracker, 0, 0);
    m_nState = kMoving;
    TrackMove(nFlags, point);
}

void CODController::TrackMove(UINT nFlags, CPoint point)
{
    const CPoint pt = ToLogical(point);
    int dx = pt.x - m_ptCurrent.x;
    int dy = pt.y - m_ptCurrent.y;
    if (nFlags & MK_SHIFT) {
        if (std::abs(dy) < std::abs(dx))
            dy = 0;
        else
            dx = 0;
    }
    if (m_pViewport->m_bSnapToGrid) {
        const CPoint ref = m_tracker.GetReferencePoint();
        const CPoint snapped = m_pViewport->SnapToGrid(ref.x + dx, ref.y + dy);
        dx = snapped.x - ref.x;
        dy = snapped.y - ref.y;
    }
    if (dx == m_nDx && dy == m_nDy)
        return;
    m_pViewport->EraseTracker(&m_tracker);
    m_pViewport->TrackMove(&m_tracker, dx, dy);
    m_nDx = dx;
    m_nDy = dy;
}

void CODController::EndMove(UINT, CPoint)
{
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    ReleaseMouse();
    if (GetODModel()->CanMoveBy(&m_members, m_nDx, m_nDy))
        DoMove(&m_members, m_nDx, m_nDy);
    m_nState = kSelectReady;
    ReleaseMembers(m_members);
}

// ---- Resize

void CODController::BeginResize(UINT nFlags, CPoint point)
{
    if (point == m_ptButtonDown || !m_pHitComp)
        return;
    CaptureMouse();
    auto* pEdit = dynamic_cast<CODEditProperties*>(m_pHitComp->FindProperty(OD_PROP_EDIT));
    m_bKeepProportions = pEdit && !pEdit->GetCanStretch();
    const CRect rcModel = GetODModel()->GetBounds();
    m_ptCurrent = ClampInto(rcModel, GetHandlePoint(m_pHitComp->GetBounds(), m_nPressedIndex));
    CPoint ptDown = ClampInto(rcModel, ToLogical(m_ptButtonDown));
    m_pViewport->LPtoDPPoints(&ptDown, 1);
    m_ptButtonDown = ptDown;
    CODComponentSet scalable;
    GetScalableComponents(scalable);
    ReleaseMembers(m_members);
    for (int i = 0; i < scalable.GetCount(); ++i) {
        scalable.GetAt(i)->AddRef();
        m_members.Add(scalable.GetAt(i));
    }
    CreateTrackers(m_members);
    const CRect rcBody = m_pHitComp->GetBodyRegion().GetBounds();
    m_fTrackedWidth = float(rcBody.Width());
    m_fTrackedHeight = float(rcBody.Height());
    m_nAnchor = 8;
    m_fSx = m_fSy = 1.0f;
    m_pViewport->TrackScale(&m_tracker, 1.0f, 1.0f, 8);
    m_nState = kResizing;
    TrackResize(nFlags, point);
}

void CODController::TrackResize(UINT nFlags, CPoint point)
{
    CPoint pt = ToLogical(point);
    if (m_pViewport->m_bSnapToGrid)
        pt = m_pViewport->SnapToGrid(pt.x, pt.y);
    pt = ClampInto(GetODModel()->GetBounds(), pt);
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    const float w = bCtrl ? m_fTrackedWidth / 2.0f : m_fTrackedWidth;
    const float h = bCtrl ? m_fTrackedHeight / 2.0f : m_fTrackedHeight;
    const float right = (pt.x - m_ptCurrent.x) / w + 1, left = (m_ptCurrent.x - pt.x) / w + 1;
    const float down = (pt.y - m_ptCurrent.y) / h + 1, up = (m_ptCurrent.y - pt.y) / h + 1;
    struct Rule {
        float sx, sy;
        int nAnchor;
        bool bCorner;
    };
    const Rule rules[] = { { left, up, 4, true }, { 1, up, 5, false }, { right, up, 6, true }, { right, 1, 7, false },
        { right, down, 0, true }, { 1, down, 1, false }, { left, down, 2, true }, { left, 1, 3, false } };
    Rule rule = m_nHoverHandle >= 0 && m_nHoverHandle < 8 ? rules[m_nHoverHandle] : Rule { 0, 0, 8, false };
    if (!std::isfinite(rule.sx))
        rule.sx = 1.0f;
    if (!std::isfinite(rule.sy))
        rule.sy = 1.0f;
    if (std::fabs(rule.sx) < 0.001f)
        rule.sx = m_fSx;
    if (std::fabs(rule.sy) < 0.001f)
        rule.sy = m_fSy;
    if (bCtrl)
        rule.nAnchor = 8;
    if ((nFlags & MK_SHIFT) && rule.bCorner) {
        const float f = std::max(std::fabs(rule.sx), std::fabs(rule.sy));
        rule.sx = LargerWithSign(rule.sx, f);
        rule.sy = LargerWithSign(rule.sy, f);
    }
    if (m_bKeepProportions) {
        if (rule.nAnchor == 1 || rule.nAnchor == 5)
            rule.sx = LargerWithSign(rule.sx, std::fabs(rule.sy));
        else if (rule.nAnchor == 3 || rule.nAnchor == 7)
            rule.sy = LargerWithSign(rule.sy, std::fabs(rule.sx));
        else {
            const float f = std::max(std::fabs(rule.sx), std::fabs(rule.sy));
            rule.sx = LargerWithSign(rule.sx, f);
            rule.sy = LargerWithSign(rule.sy, f);
        }
    }
    if (rule.sx == m_fSx && rule.sy == m_fSy && rule.nAnchor == m_nAnchor)
        return;
    m_pViewport->EraseTracker(&m_tracker);
    m_pViewport->TrackScale(&m_tracker, rule.sx, rule.sy, rule.nAnchor);
    m_fSx = rule.sx;
    m_fSy = rule.sy;
    m_nAnchor = rule.nAnchor;
}

void CODController::EndResize(UINT, CPoint)
{
    m_pViewport->EraseTracker(&m_tracker);
    ClearTrackers();
    ReleaseMouse();
    DoScale(&m_members, m_fSx, m_fSy, m_nAnchor);
    m_nState = kSelectReady;
    ReleaseMembers(m_members);
}
