/*
 * Applies a step of a gesture to the trackers of a set of components and draws the outlines it
 * touched. Move, Rotate and Scale take one path: empty the drawn list, enter the tracked symbols'
 * connections in a map, change each tracker, then let FollowConnections notify the symbols, add
 * the dependents concerned and draw. MoveVertex works on a single tracker and uses neither the map
 * nor the dependents. The drawn list holds plain pointers into the two lists that own the
 * trackers, so its entries are good only while those trackers live.
 */
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/base/IODVertices.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/base/PointerMap.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CODComponentSetTracker, CObject, VERSIONABLE_SCHEMA | 1)

void CODComponentSetTracker::Fill(CTrackers& trackers, const CODComponentSet* pComps)
{
    // A null set leaves the list empty, which is how a caller can drop the trackers.
    trackers.clear();
    for (int i = 0; pComps && i < pComps->GetCount(); ++i)
        trackers.push_back(std::make_unique<CODComponentTracker>(pComps->GetAt(i)));
}

void CODComponentSetTracker::SetComponents(const CODComponentSet* pComps)
{
    // Emptied first because its pointers lead to the trackers that Fill is about to destroy.
    m_drawn.clear();
    Fill(m_trackers, pComps);
    SetUp();
}

void CODComponentSetTracker::SetUp()
{
    // Starts from nothing, since AddRgn and the union below only add to what is there.
    m_rgn = CODRgn();
    m_rcBounds.SetRectEmpty();
    // The cast also yields null for a tracker without a component, so the flag is then FALSE.
    m_bSinglePort = m_trackers.size() == 1 && dynamic_cast<CODPortComponent*>(m_trackers[0]->GetComponent());
    for (auto& pTracker : m_trackers) {
        if (CODComponent* pComp = pTracker->GetComponent()) {
            m_rgn.AddRgn(pComp->GetRegion());
            const CRect rc = pComp->GetBounds();
            m_rcBounds = m_rcBounds.IsRectEmpty() ? rc : (m_rcBounds | rc);
        }
    }
}

// Dependents do not count in the region, the bounds or the single-port flag, so SetUp is not run
// again.
void CODComponentSetTracker::SetDependentComponents(const CODComponentSet* pComps) { Fill(m_dependents, pComps); }

void CODComponentSetTracker::Store(CArchive& ar, const CTrackers& trackers)
{
    ar << int(trackers.size());
    for (auto& pTracker : trackers)
        pTracker->Serialize(ar);
}

void CODComponentSetTracker::Load(CArchive& ar, CTrackers& trackers)
{
    trackers.clear();
    int nCount = 0;
    // The count comes from the archive, so it is checked against the bytes left before any tracker
    // is made. A negative count asks for the largest possible size, which no archive can hold; a
    // count of 10 asks for 40 bytes.
    ar >> nCount;
    // Each tracker's record takes at least its two object tags.
    ar.CheckBytesLeft(nCount < 0 ? ULONGLONG(-1) : ULONGLONG(nCount) * 4);
    for (int i = 0; i < nCount; ++i) {
        trackers.push_back(std::make_unique<CODComponentTracker>());
        trackers.back()->Serialize(ar);
    }
}

void CODComponentSetTracker::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar, m_trackers);
        Store(ar, m_dependents);
        ar << m_nReferenceHandle << m_rcBounds.left << m_rcBounds.top << m_rcBounds.right << m_rcBounds.bottom;
        return;
    }
    // The trackers, the drawn list and the untracked bounds go before reading; the untracked
    // bounds are not part of the record, so they stay empty after a load.
    Clear();
    Load(ar, m_trackers);
    Load(ar, m_dependents);
    CRect rcBounds;
    ar >> m_nReferenceHandle >> rcBounds.left >> rcBounds.top >> rcBounds.right >> rcBounds.bottom;
    SetUp();
    // SetUp has just computed bounds from the loaded components, so the stored ones are put back
    // after it. In the other order they would be lost.
    m_rcBounds = rcBounds;
}

void CODComponentSetTracker::Clear()
{
    m_drawn.clear();
    m_rcUntracked.SetRectEmpty();
    m_trackers.clear();
    m_dependents.clear();
}

void CODComponentSetTracker::FollowConnections(CDC* pDC, CODConnectionMap& map)
{
    // Runs when all the trackers have been changed, so a symbol's connections are notified with
    // every tracked component already in its new place.
    for (auto& pTracker : m_trackers) {
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pTracker->GetComponent()))
            pSymbol->NotifyConnections(&map);
    }
    CODComponentSet owners;
    map.GetInnerConnectionOwners(owners);
    // Sets, not searches of the lists: a whole chart's outline follows tens of thousands of links.
    PointerMap<bool> following, drawn;
    for (int i = 0; i < owners.GetCount(); ++i)
        following.Insert(owners.GetAt(i), true);
    for (const CODComponentTracker* pTracker : m_drawn)
        drawn.Insert(pTracker, true);
    // A dependent is added if its component owns an inner connection and its tracker is not in the
    // list yet. Insert reports whether the entry is new, and it is tried only after the first
    // test, so dependents that do not follow are not marked as drawn.
    for (auto& pDependent : m_dependents) {
        if (following.Contains(pDependent->GetComponent()) && drawn.Insert(pDependent.get(), true).second)
            m_drawn.push_back(pDependent.get());
    }
    Draw(pDC);
}

namespace {

void EnterConnections(const std::vector<std::unique_ptr<CODComponentTracker>>& trackers, CODConnectionMap& map)
{
    for (auto& pTracker : trackers) {
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pTracker->GetComponent()))
            map.AddSymbolConnections(pSymbol);
    }
}

} // namespace

void CODComponentSetTracker::Move(CDC* pDC, int dx, int dy)
{
    m_drawn.clear();
    CODConnectionMap map;
    // The map is filled before the first tracker moves and handed on after the last one has, so it
    // covers the connections of the whole set and not those of one symbol at a time.
    EnterConnections(m_trackers, map);
    for (auto& pTracker : m_trackers) {
        pTracker->Move(dx, dy);
        m_drawn.push_back(pTracker.get());
    }
    FollowConnections(pDC, map);
}

void CODComponentSetTracker::Rotate(CDC* pDC, int nAngle, const CSize& aspect)
{
    m_drawn.clear();
    CODConnectionMap map;
    EnterConnections(m_trackers, map);
    for (auto& pTracker : m_trackers) {
        // Handle 8 is the centre of the component's bounds.
        pTracker->Rotate(nAngle, 8, aspect.cx, aspect.cy);
        m_drawn.push_back(pTracker.get());
    }
    FollowConnections(pDC, map);
}

bool CODComponentSetTracker::CanStretch(CODComponent* pComp)
{
    // A missing component or one without edit properties may stretch; only an explicit refusal
    // keeps the proportions.
    auto* pEdit = pComp ? dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT)) : nullptr;
    return !pEdit || pEdit->GetCanStretch();
}

void CODComponentSetTracker::GetComponentFactors(
    bool bCanStretch, float sx, float sy, int nHandle, float& fx, float& fy)
{
    fx = sx;
    fy = sy;
    if (bCanStretch)
        return;
    // Handles 3 and 7 drag a side horizontally and 1 and 5 vertically, so just the dragged axis
    // has a meaningful factor. At handle 3, factors 2 and 1 become 2 and 2; at a corner, 1.5 and 2
    // also become 2 and 2.
    const float f = nHandle == 3 || nHandle == 7 ? std::fabs(sx)
        : nHandle == 1 || nHandle == 5           ? std::fabs(sy)
                                                 : std::max(std::fabs(sx), std::fabs(sy));
    // The size is shared but each axis keeps its own sign, so a component can still be mirrored:
    // at a corner, -1.5 and 2 become -2 and 2.
    fx = sx > 0 ? f : -f;
    fy = sy > 0 ? f : -f;
}

CRect CODComponentSetTracker::GetScaledBounds(
    bool bCanStretch, const CRect& rcBounds, float sx, float sy, int nHandle)
{
    float fx, fy, cx, cy;
    GetComponentFactors(bCanStretch, sx, sy, nHandle, fx, fy);
    GetHandlePointF(rcBounds, nHandle, cx, cy);
    // Moves a coordinate away from the fixed point by the factor: with the fixed point at 100 and
    // a factor of 2, 200 goes to 300. The clamp keeps the result within int before it is rounded.
    auto scaled = [](int v, float c, float f) {
        return int(std::lround(std::clamp(c + (float(v) - c) * f, -1e9f, 1e9f)));
    };
    CRect rc(scaled(rcBounds.left, cx, fx), scaled(rcBounds.top, cy, fy), scaled(rcBounds.right, cx, fx),
        scaled(rcBounds.bottom, cy, fy));
    // A negative factor swaps the edges: a left of 100 and a right of 200 scaled by -1 about 100
    // give 100 and 0, which become 0 and 100.
    rc.NormalizeRect();
    return rc;
}

CRect CODComponentSetTracker::GetTurnedBounds(const CRect& rcBounds, const CSize& aspect)
{
    // The circle through the corners, drawn out by the mapping's aspect ratio either way.
    const double ax = std::max(1L, long(std::labs(aspect.cx))), ay = std::max(1L, long(std::labs(aspect.cy)));
    // The aspect values are at least 1 by now, so neither division is by zero, and the cap of 16
    // limits how far an extreme mapping can enlarge the bounds.
    const double stretch = std::min(16.0, std::max(ax / ay, ay / ax));
    // Half the diagonal, plus one for rounding. Bounds of 30 by 40 have a diagonal of 50, giving
    // 26 at an even aspect and 51 at 2 to 1.
    const double r = std::hypot(double(rcBounds.Width()), double(rcBounds.Height())) / 2 * stretch + 1;
    const CPoint centre = rcBounds.CenterPoint();
    const int n = int(std::min(r, 1e9));
    return CRect(centre.x - n, centre.y - n, centre.x + n, centre.y + n);
}

void CODComponentSetTracker::Scale(CDC* pDC, float sx, float sy, int nHandle)
{
    m_drawn.clear();
    CODConnectionMap map;
    EnterConnections(m_trackers, map);
    for (auto& pTracker : m_trackers) {
        float fx, fy;
        // The factors are worked out for each component, so in a mixed set some stretch freely
        // while others keep their proportions.
        GetComponentFactors(CanStretch(pTracker->GetComponent()), sx, sy, nHandle, fx, fy);
        pTracker->Scale(fx, fy, nHandle);
        m_drawn.push_back(pTracker.get());
    }
    FollowConnections(pDC, map);
}

int CODComponentSetTracker::MoveVertex(CDC* pDC, int nIndex, int dx, int dy)
{
    m_drawn.clear();
    // The drawn list is already empty here, so after a refusal there is no outline for Draw or
    // GetBounds to use.
    if (m_trackers.size() != 1)
        return OD_VERTEX_REFUSED;
    const int nResult = m_trackers[0]->MoveVertex(nIndex, dx, dy);
    if (nResult != OD_VERTEX_REFUSED) {
        m_drawn.push_back(m_trackers[0].get());
        Draw(pDC);
    }
    return nResult;
}

void CODComponentSetTracker::Draw(CDC* pDC)
{
    // Only the outlines in view, with room for what a component draws beyond its bounds: a whole
    // chart's outline is mostly out of the window.
    CRect rcView;
    // Without a usable clip box nothing is skipped and every listed outline is drawn.
    const bool bClipped = pDC->GetClipBox(&rcView) != ERROR;
    rcView.InflateRect(rcView.Width() / 8 + 1, rcView.Height() / 8 + 1);
    for (CODComponentTracker* pTracker : m_drawn) {
        CODComponent* pComp = pTracker->GetComponent();
        if (!pComp || (bClipped && !RectsOverlap(pComp->GetBounds(), rcView)))
            continue;
        // The ancestors' transforms are in force only around this component's drawing; the push
        // and pop must stay paired or the next outline would be drawn under them too.
        pComp->PushAncestorTransforms();
        pComp->DrawTracking(pDC);
        pComp->PopAncestorTransforms();
    }
}

CRect CODComponentSetTracker::GetBounds()
{
    // Starts from the untracked bounds, so they count even when no outline was drawn.
    CRect rcUnion = m_rcUntracked;
    for (CODComponentTracker* pTracker : m_drawn) {
        if (CODComponent* pComp = pTracker->GetComponent()) {
            const CRect rc = pComp->GetBounds();
            rcUnion = rcUnion.IsRectEmpty() ? rc : (rcUnion | rc);
        }
    }
    return rcUnion;
}

CPoint CODComponentSetTracker::GetReferencePoint() const
{
    // Uses the bounds taken at set-up, not those of the outlines drawn, so the point stays put
    // while the gesture runs.
    return GetHandlePoint(m_rcBounds, m_bSinglePort ? 8 : m_nReferenceHandle);
}
