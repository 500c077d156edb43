// Symbols: the label list, where labels belong, and the symbol's region made of its body and labels.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include <algorithm>
#include <climits>

namespace {

// Keeps a symbol's labels and builds its region from its body and those labels. A label is listed
// and referenced by the symbol but is also a child of the symbol's parent, so adding and removing
// keep both places in step. The body, made of children and ports, is built under the symbol's
// transform; the labels are united with it afterwards, outside that transform. Extent and bounds
// follow the same order, body first and then labels. Coordinates are worked out in 64 bits and
// clamped back to int.
int Clamp(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Pushes the ancestors' and the component's own transforms for a scope.
class CompositeScope {
public:
    // Ancestors go first and the component's own transform last; the destructor pops them in the
    // opposite order, also when an exception leaves the scope.
    explicit CompositeScope(CODComponent* pComp) : m_pComp(pComp)
    {
        m_pComp->PushAncestorTransforms();
        m_pComp->PushTransform();
    }
    ~CompositeScope()
    {
        m_pComp->PopTransform();
        m_pComp->PopAncestorTransforms();
    }
    // A copy would pop the same transforms a second time.
    CompositeScope(const CompositeScope&) = delete;
    CompositeScope& operator=(const CompositeScope&) = delete;

private:
    CODComponent* m_pComp;
};

} // namespace

// ---- The label list

BOOL CODSymbolComponent::AppendLabel(CODLabelComponent* pLabel)
{
    return InsertLabel(pLabel, m_labels.GetCount());
}

BOOL CODSymbolComponent::InsertLabel(CODLabelComponent* pLabel, int nIndex)
{
    // A label may be listed only once, since each entry stands for one reference and one removal.
    if (!pLabel || m_labels.IndexOf(pLabel) >= 0)
        return FALSE;
    nIndex = std::clamp(nIndex, 0, m_labels.GetCount());
    m_labels.InsertAt(nIndex, pLabel);
    pLabel->AddRef();
    pLabel->SetOwner(this);
    CODComponent* pParent = GetParent();
    int nOwnIndex = ParentIndex(pParent);
    // Labels follow their symbol among the parent's children: with the symbol at 4, label 0 goes
    // to 5 and label 1 to 6, or to the end if there are fewer children. Without a parent the label
    // is only listed, and OnAdded inserts it later.
    if (nOwnIndex >= 0 && pParent->GetChildIndex(pLabel) < 0)
        pParent->InsertChild(pLabel, std::min(nOwnIndex + nIndex + 1, pParent->GetChildCount()));
    return TRUE;
}

BOOL CODSymbolComponent::RemoveLabelAt(int nIndex)
{
    // A bad index throws, while RemoveLabel answers FALSE for a label that is not listed.
    if (nIndex < 0 || nIndex >= m_labels.GetCount())
        AfxThrowInvalidArgException();
    CODLabelComponent* pLabel = m_labels.GetAt(nIndex);
    m_labels.RemoveAt(nIndex);
    // OnRemoved sets an entry to null while its label leaves the parent; such an entry is dropped
    // with no reference to release.
    if (!pLabel)
        return FALSE;
    // Ownerless before it leaves the parent, so that its removal does not reach back here; a label
    // that someone else still holds must not name a symbol that may go before it.
    if (pLabel->GetOwner() == this)
        pLabel->SetOwner(nullptr);
    if (CODComponent* pParent = GetParent())
        pParent->RemoveDirectChild(pLabel);
    // The list's reference goes last, because it may be the one that keeps pLabel alive through
    // the calls above.
    pLabel->Release();
    return TRUE;
}

BOOL CODSymbolComponent::RemoveLabel(CODLabelComponent* pLabel)
{
    int nIndex = pLabel ? m_labels.IndexOf(pLabel) : -1;
    return nIndex >= 0 && RemoveLabelAt(nIndex);
}

void CODSymbolComponent::RemoveAllLabels()
{
    // Each call shortens the list, even for a null entry, so the loop ends.
    while (m_labels.GetCount() > 0)
        RemoveLabelAt(0);
}

CODLabelComponent* CODSymbolComponent::GetLabelAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_labels.GetCount() ? m_labels.GetAt(nIndex) : nullptr;
}

CODLabelComponent* CODSymbolComponent::AddLabel(LPCTSTR lpszText, int nControlPoint, CDC* pDC)
{
    auto* pLabel = new CODLabelComponent(nControlPoint);
    pLabel->SetText(lpszText ? lpszText : "");
    if (!pLabel->Create(pDC)) {
        // The label was not listed yet, so nobody else will free it. On success the list holds the
        // reference, and the caller gets a borrowed pointer.
        delete pLabel;
        return nullptr;
    }
    AppendLabel(pLabel);
    pLabel->EnableTextOrientation(TRUE);
    pLabel->SetControlPoint(nControlPoint);
    return pLabel;
}

CODLabelComponent* CODSymbolComponent::AddDefaultLabel(LPCTSTR lpszText, CDC* pDC)
{
    // Control point 8 centres the label on the body in both directions.
    return AddLabel(lpszText, 8, pDC);
}

CPoint CODSymbolComponent::GetLabelPosition(CODLabelComponent* pLabel)
{
    auto* pOrientation = dynamic_cast<CODOrientationProperties*>(pLabel->FindProperty(OD_PROP_ORIENTATION));
    // A label without an enabled orientation stays where it was put.
    if (!pOrientation || !pLabel->IsTextOrientationEnabled())
        return pLabel->GetOrigin();
    const CRect b = m_bodyRgn.GetBounds();
    const CRect rcLabel = pLabel->GetBounds();
    const long long w = static_cast<long long>(rcLabel.right) - rcLabel.left;
    const long long h = static_cast<long long>(rcLabel.bottom) - rcLabel.top;
    const long long l = b.left, t = b.top, r = b.right, bt = b.bottom;
    // Centres the label on the body: with a body from 100 to 300 and a label 41 wide, xc is 100 +
    // 100 - 20 = 180.
    const long long xc = l + (r - l) / 2 - w / 2, yc = t + (bt - t) / 2 - h / 2;
    long long x = 0, y = 0;
    // Points 0 to 7 run clockwise from the top left corner, with the label inside the body's
    // bounds, and 8 is the middle. With another value only the spacing counts, measured from 0, 0.
    switch (pOrientation->GetControlPoint()) {
    case 0: x = l, y = t; break;
    case 1: x = xc, y = t; break;
    case 2: x = r - w, y = t; break;
    case 3: x = r - w, y = yc; break;
    case 4: x = r - w, y = bt - h; break;
    case 5: x = xc, y = bt - h; break;
    case 6: x = l, y = bt - h; break;
    case 7: x = l, y = yc; break;
    case 8: x = xc, y = yc; break;
    default: break;
    }
    return CPoint(Clamp(x + pOrientation->GetHorzSpacing()), Clamp(y + pOrientation->GetVertSpacing()));
}

// ---- Regions

void CODSymbolComponent::BuildBody(BOOL bRecompute)
{
    BuildRegion(m_bodyRgn);
    const bool bPortsInBody = PortsInBody();
    // The parts' regions first, so that the body has room for all their polygons at once: a chart's
    // boxes gather a dozen ports each, and a body grown by doubling would hold a third of it unused.
    // A large part is shared rather than copied, and takes no room.
    int nPolygons = 0;
    // Ports outside the body are visited too, so that their regions are recomputed when asked;
    // they just add nothing to the count.
    auto count = [&](CODComponent* pPart, bool bInBody) {
        const CODRgn& rgn = bRecompute ? pPart->ComputeRegion() : pPart->GetRegion();
        nPolygons += bInBody ? rgn.GetCopiedByAdd() : 0;
    };
    for (int i = 0; i < GetChildCount(); ++i)
        count(GetChild(i), true);
    for (int i = 0; i < m_ports.GetCount(); ++i)
        count(m_ports.GetAt(i), bPortsInBody);
    m_bodyRgn.Reserve(nPolygons);
    CRect rcExtent;
    GetOwnExtent(rcExtent);
    // Reads the stored regions, so it must run after the counting loops have brought them up to
    // date.
    auto add = [&](CODComponent* pPart) {
        m_bodyRgn.AddRgn(pPart->GetRegion());
        rcExtent = UnionBounds(rcExtent, pPart->GetExtent());
    };
    for (int i = 0; i < GetChildCount(); ++i)
        add(GetChild(i));
    if (bPortsInBody) {
        for (int i = 0; i < m_ports.GetCount(); ++i)
            add(m_ports.GetAt(i));
    }
    SetExtent(rcExtent);
}

// Needs a finished m_bodyRgn, so it runs after BuildBody. Connections hear of the port only when
// the centre has really moved.
void CODSymbolComponent::RecenterCenterPort()
{
    if (!m_pCenterPort)
        return;
    m_pCenterPort->ComputeRegion();
    const CRect b = m_bodyRgn.GetBounds();
    const CPoint centre(Clamp((static_cast<long long>(b.left) + b.right) / 2),
        Clamp((static_cast<long long>(b.top) + b.bottom) / 2));
    if (m_pCenterPort->GetLocation() != centre) {
        m_pCenterPort->SetLocation(centre);
        PostPortEvent(m_pCenterPort, 0, 0);
    }
}

// Starts from the extent BuildBody has just set and widens it by the labels, so the order of the
// two matters.
void CODSymbolComponent::UniteLabels(BOOL bRecompute)
{
    CRect rcExtent = GetExtent();
    for (int i = 0; i < m_labels.GetCount(); ++i) {
        CODLabelComponent* pLabel = m_labels.GetAt(i);
        if (!pLabel)
            continue; // out of the list while it leaves the parent
        if (bRecompute)
            pLabel->ComputeRegion();
        rcExtent = UnionBounds(rcExtent, pLabel->GetExtent());
    }
    SetExtent(rcExtent);
    UniteLabelRegions();
}

void CODSymbolComponent::UniteLabelRegions()
{
    // Without labels the own region stays empty and the region is the body itself: the thousands of
    // unlabelled boxes of a chart keep no second copy of their bodies.
    m_rgn = CODRgn();
    bool bLabelled = false;
    for (int i = 0; i < m_labels.GetCount(); ++i) {
        if (CODLabelComponent* pLabel = m_labels.GetAt(i)) {
            // The body is copied once, at the first label; later labels are added to that copy.
            if (!bLabelled)
                m_rgn = m_bodyRgn;
            bLabelled = true;
            m_rgn.AddRgn(pLabel->GetRegion());
        }
    }
    m_rcBounds = GetRegion().GetBounds();
}

const CODRgn& CODSymbolComponent::ComputeRegion()
{
    GeometryChange change(this);
    // Taken before the rebuild replaces the bounds, so that the old area is still known
    // afterwards.
    SetPreviousBounds(GetBounds());
    PushTransform();
    BuildBody(TRUE);
    RecenterCenterPort();
    // Labels are the parent's children, not the symbol's, so its transform must be off before they
    // are computed.
    PopTransform();
    UniteLabels(TRUE);
    return GetRegion();
}

void CODSymbolComponent::OnChildRegionChanged(CODComponent*)
{
    GeometryChange change(this);
    SetPreviousBounds(GetBounds());
    {
        // This call starts at a part, not at the top of the model, so the ancestors' transforms
        // have to be pushed here as well. The inner block takes them off again before the labels
        // are united.
        CompositeScope scope(this);
        // The parts' stored regions are used as they are, which spares recomputing every part when
        // one has changed.
        BuildBody(FALSE);
        RecenterCenterPort();
    }
    UniteLabels(FALSE);
    // The parent is told last, when this symbol's region is complete, and the change climbs from
    // there.
    if (CODComponent* pParent = GetParent())
        pParent->OnChildRegionChanged(this);
}

void CODSymbolComponent::RecalcLabelBounds(CODLabelComponent*)
{
    GeometryChange change(this);
    // The body has not changed, so it is enough to unite the stored label regions with it again.
    UniteLabelRegions();
}

void CODSymbolComponent::GetHandles(CODPointArray& points, BOOL bVertices)
{
    const CRect body = m_bodyRgn.GetBounds();
    // A body without width or height gives no frame for handles, so the component's own are used.
    // Otherwise the eight handles sit on the body alone, and labels do not push them outwards.
    if (body.IsRectEmpty()) {
        CODComponent::GetHandles(points, bVertices);
        return;
    }
    points.RemoveAll();
    for (int nHandle = 0; nHandle < 8; ++nHandle)
        points.Add(GetHandlePoint(body, nHandle));
}
