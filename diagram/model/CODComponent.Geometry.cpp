// Component geometry: transforms, regions, bounds and extent, the editing operations with their
// constraint hooks, handles, collecting, positions, and keeping the spatial index in step.
#include "diagram/base/ClampToInt.h"
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/ODPropertyIds.h"
#include <algorithm>
#include <climits>
#include <memory>
#include <cmath>

namespace {

// Pushes a component's own transform for a scope.
class TransformScope {
public:
    // Push and pop are tied to the object's life, so an exception thrown while a region is built
    // cannot leave an extra entry on the thread's stack for the next user.
    explicit TransformScope(CODComponent* pComp) : m_pComp(pComp) { m_pComp->PushTransform(); }
    ~TransformScope() { m_pComp->PopTransform(); }
    // A copy would pop a second time for a single push.
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

private:
    CODComponent* m_pComp;
};

// Pushes the ancestors' transforms for a scope.
class AncestorScope {
public:
    // Where both scopes are used, this one opens first: the stack has to hold the transforms from
    // the root down, with the component's own on top.
    explicit AncestorScope(CODComponent* pComp) : m_pComp(pComp) { m_pComp->PushAncestorTransforms(); }
    ~AncestorScope() { m_pComp->PopAncestorTransforms(); }
    AncestorScope(const AncestorScope&) = delete;
    AncestorScope& operator=(const AncestorScope&) = delete;

private:
    CODComponent* m_pComp;
};

CRect ShapeBox(const CODComponent& comp)
{
    CODRgn rgn;
    comp.GetShapeRegion(rgn);
    return rgn.GetBounds();
}

} // namespace

// ---- Keeping the spatial index in step

CODComponent::GeometryChange::GeometryChange(CODComponent* pComp)
{
    // Climbs to the nearest component whose parent keeps an index, since only that one is filed.
    // For a root, or a tree without an index, the loop finds nothing and the bracket has no
    // effect.
    for (CODComponent* p = pComp; p && p->m_pParent; p = p->m_pParent) {
        if (p->m_pParent->GetBspTree()) {
            m_pTop = p;
            m_pOwner = p->m_pParent;
            ++m_pTop->m_nGeometryChanges;
            break;
        }
    }
}

CODComponent::GeometryChange::~GeometryChange()
{
    // Brackets nest, because a change of a subtree opens one at each component in it. Only the
    // last to close brings the count to zero, so the filed component is reported once, after its
    // bounds have settled. The report goes to the owner noted at the start.
    if (m_pTop && --m_pTop->m_nGeometryChanges == 0)
        m_pOwner->OnChildGeometryChanged(m_pTop);
}

void CODComponent::OnChildGeometryChanged(CODComponent* pChild)
{
    if (CODBspTree* pTree = GetBspTree())
        pTree->UpdateComponent(pChild);
}

CODBspTree* CODComponent::GetBspTree() const { return nullptr; }

CODBspTree* CODComponent::GetParentBspTree() const { return m_pParent ? m_pParent->GetBspTree() : nullptr; }

// ---- Transform

void CODComponent::SetTransform(CODTransform* pTransform)
{
    // Takes ownership of the object and deletes the one it replaces; the test keeps a call with
    // the present transform from deleting it. Regions and bounds are not touched, so a caller that
    // needs them current follows with OnTransformChanged or UpdateRegion.
    if (pTransform != m_pTransform) {
        delete m_pTransform;
        m_pTransform = pTransform;
    }
}

void CODComponent::CopyTransform(CODTransform& transform) const
{
    if (m_pTransform)
        transform = *m_pTransform;
    else
        transform.SetIdentity();
}

void CODComponent::AssignTransform(const CODTransform& transform)
{
    // Copies the values into the component's own object, so the caller keeps the argument and no
    // allocation is made when a transform already exists.
    if (!m_pTransform)
        m_pTransform = new CODTransform;
    *m_pTransform = transform;
}

void CODComponent::GetAncestorTransform(CODTransform& transform) const
{
    // From the root down, by recursion: asked for every port location, so no list is made.
    if (!m_pParent)
        return;
    // The matrix passed in is the starting factor and is not reset here; a root leaves it as it
    // came. For a chain root, group, component it is multiplied by the root's transform, then the
    // group's; the component's own is left out.
    m_pParent->GetAncestorTransform(transform);
    if (m_pParent->m_pTransform)
        transform = transform.Multiply(*m_pParent->m_pTransform);
}

void CODComponent::GetCompositeTransform(CODTransform& transform) const
{
    GetAncestorTransform(transform);
    if (m_pTransform)
        transform = transform.Multiply(*m_pTransform);
}

// A null transform is pushed as well, so each push has its pop whether or not the component has a
// transform.
void CODComponent::PushTransform() { GetThreadTransformStack().Push(m_pTransform); }

void CODComponent::PopTransform() { GetThreadTransformStack().Pop(); }

void CODComponent::PushAncestorTransforms()
{
    // From the root down, by recursion, as GetAncestorTransform.
    if (!m_pParent)
        return;
    m_pParent->PushAncestorTransforms();
    m_pParent->PushTransform();
}

void CODComponent::PopAncestorTransforms()
{
    // One pop for each ancestor, matching the pushes of PushAncestorTransforms. The chain of
    // parents must therefore stay the same between the two calls.
    for (CODComponent* p = m_pParent; p; p = p->m_pParent)
        p->PopTransform();
}

// ---- Editing operations

void CODComponent::Translate(int dx, int dy)
{
    if (!m_pTransform)
        m_pTransform = new CODTransform;
    m_pTransform->Translate(dx, dy);
    OnTransformChanged();
}

void CODComponent::Rotate(int nAngle, float cx, float cy, int nWidth, int nHeight)
{
    // A centre that is not finite is ignored before a transform is made, so the component stays
    // exactly as it was and nobody is notified.
    if (!std::isfinite(cx) || !std::isfinite(cy))
        return;
    if (!m_pTransform)
        m_pTransform = new CODTransform;
    m_pTransform->RotateAt(nAngle, cx, cy, nWidth, nHeight);
    OnTransformChanged();
}

void CODComponent::Scale(float sx, float sy, float cx, float cy)
{
    // A factor that is not a number would poison every coordinate below the component.
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(cx) || !std::isfinite(cy))
        return;
    if (!m_pTransform)
        m_pTransform = new CODTransform;
    m_pTransform->ScaleAt(sx, sy, cx, cy);
    OnTransformChanged();
}

void CODComponent::MoveTo(int x, int y)
{
    // The move is the distance from the shape's present corner to the target, taken in 64 bits:
    // from -2000000000 to 2000000000 is 4000000000, which an int cannot hold, so it is clamped.
    CRect box = ShapeBox(*this);
    Translate(ClampToInt(static_cast<long long>(x) - box.left), ClampToInt(static_cast<long long>(y) - box.top));
}

void CODComponent::CenterOn(int x, int y)
{
    // Measured from the middle of the shape's box: with left 10 and right 31 the middle is 41 / 2
    // = 20, so centring on x = 100 moves by 80.
    CRect box = ShapeBox(*this);
    Translate(ClampToInt(x - (static_cast<long long>(box.left) + box.right) / 2),
        ClampToInt(y - (static_cast<long long>(box.top) + box.bottom) / 2));
}

void CODComponent::ResizeTo(const CSize& size, int nHandle)
{
    // A zero size would scale the shape flat, and the check on the box below would then refuse
    // every later resize. A negative size passes and gives a negative factor, which mirrors the
    // shape.
    if (size.cx == 0 || size.cy == 0)
        return;
    CRect box = ShapeBox(*this);
    // A shape without width or height cannot be brought to a size by scaling.
    if (box.Width() == 0 || box.Height() == 0)
        return;
    float fx, fy;
    GetHandlePointF(box, nHandle, fx, fy);
    Scale(float(size.cx) / float(box.Width()), float(size.cy) / float(box.Height()), fx, fy);
}

BOOL CODComponent::FitToRect(const CRect& rc)
{
    // An empty target counts as done with nothing changed, while a shape without width or height
    // is reported as a failure.
    if (rc.IsRectEmpty())
        return TRUE;
    CRect box = ShapeBox(*this);
    if (box.Width() == 0 || box.Height() == 0)
        return FALSE;
    // For a box from (10,20) to (110,70) and a target from (0,0) to (200,200) the factors are 2
    // and 4. Scaling about the box's top left corner leaves that corner at (10,20), so the move
    // that follows is simply (-10,-20).
    float sx = float(rc.Width()) / float(box.Width());
    float sy = float(rc.Height()) / float(box.Height());
    CODTransform* pTransform = new CODTransform;
    CopyTransform(*pTransform);
    pTransform->ScaleAt(sx, sy, float(box.left), float(box.top));
    pTransform->Translate(rc.left - box.left, rc.top - box.top);
    // The work was done on a copy because SetTransform deletes the old transform as it takes over
    // the new one.
    SetTransform(pTransform);
    OnTransformChanged();
    return TRUE;
}

void CODComponent::OnTransformChanged() { UpdateRegion(TRUE); }

BOOL CODComponent::ConstrainMove(int& dx, int& dy)
{
    // Clamped sums: a loaded body may lie anywhere in the int range.
    const CRect box = GetBodyRegion().GetBounds();
    // With the body's left at 100 and dx 30 the proposed point is 130; if ConstrainPoint answers
    // 150, dx becomes 30 + 150 - 130 = 50. The correction is taken against the clamped point, so a
    // point accepted unchanged leaves dx as it came, even where the sum was clamped.
    const CPoint moved(AddClamped(box.left, dx), AddClamped(box.top, dy));
    CPoint allowed;
    ConstrainPoint(allowed, moved);
    auto corrected = [](int d, int to, int from) {
        return ClampToInt(static_cast<long long>(d) + to - from);
    };
    dx = corrected(dx, allowed.x, moved.x);
    dy = corrected(dy, allowed.y, moved.y);
    return TRUE;
}

BOOL CODComponent::ConstrainRotate(int&, float&, float&, int&) { return TRUE; }

BOOL CODComponent::ConstrainScale(float& sx, float& sy, float& cx, float& cy)
{
    CRect box = GetBodyRegion().GetBounds();
    // Captures the factors by reference, so the second call below sees the corrected ones.
    auto scaled = [&] {
        CODTransform t;
        t.ScaleAt(sx, sy, cx, cy);
        POINT corners[2] = { { box.left, box.top }, { box.right, box.bottom } };
        t.TransformPoints(corners, 2);
        return CRect(corners[0], corners[1]);
    };
    CRect rc = scaled();
    CSize allowed;
    ConstrainSize(allowed, rc);
    // A body without width or height has no factor that gives another size: it keeps its factor.
    bool bChanged = false;
    // The new factor is relative to the unscaled body: a width of 100 scaled by 1.5 gives 150, and
    // if 160 is allowed, sx becomes 160 / 100 = 1.6. Width and height are corrected independently.
    if (allowed.cx != rc.Width() && box.Width() != 0) {
        sx = float(allowed.cx) / float(box.Width());
        bChanged = true;
    }
    if (allowed.cy != rc.Height() && box.Height() != 0) {
        sy = float(allowed.cy) / float(box.Height());
        bChanged = true;
    }
    if (bChanged)
        rc = scaled();
    CPoint corner;
    // The position is only checked, not corrected: if ConstrainPoint would move the scaled corner
    // the answer is FALSE, though sx and sy may already have been changed.
    ConstrainPoint(corner, rc.TopLeft());
    return corner == rc.TopLeft();
}

void CODComponent::ConstrainPoint(CPoint& ptOut, const CPoint& pt) { ptOut = pt; }

void CODComponent::ConstrainSize(CSize& sizeOut, const CRect& rc) { sizeOut = CSize(rc.Width(), rc.Height()); }

// ---- Regions

const CODRgn& CODComponent::GetRegion() const { return m_rgn; }

const CODRgn& CODComponent::GetBodyRegion() const { return GetRegion(); }

void CODComponent::GetShapeRegion(CODRgn& rgn) const { rgn.RemoveAll(); }

// Must leave only the component's own shape in the region: the children's regions are added
// afterwards, and polygons kept from the last build would pile up.
void CODComponent::BuildRegion(CODRgn& rgn) { rgn.RemoveAll(); }

void CODComponent::GetOwnExtent(CRect& rcExtent) const { rcExtent.SetRectEmpty(); }

const CODRgn& CODComponent::ComputeRegion()
{
    GeometryChange change(this);
    m_rcPrevBounds = m_rcBounds;
    {
        // The ancestors' transforms must already be on the stack; UpdateRegion puts them there.
        // The own transform stays pushed during the loop, so each child is built beneath it and
        // its region can be added without further conversion.
        TransformScope scope(this);
        BuildRegion(m_rgn);
        GetOwnExtent(m_rcExtent);
        // At least a polygon from each child: a chart's model gathers tens of thousands.
        m_rgn.Reserve(m_children.GetCount());
        for (int i = 0; i < m_children.GetCount(); ++i) {
            CODComponent* pChild = m_children.GetAt(i);
            if (!pChild)
                continue;
            // The child comes first, since its region and extent are read right after; bounds thus
            // settle from the leaves up.
            pChild->ComputeRegion();
            AddChildRegion(pChild->GetRegion());
            m_rcExtent = UnionBounds(m_rcExtent, pChild->GetExtent());
        }
    }
    m_rcBounds = m_rgn.GetBounds();
    return m_rgn;
}

const CODRgn& CODComponent::UpdateRegion(BOOL bNotify)
{
    // The bracket refiles the filed ancestor once everything up to the root is current.
    GeometryChange change(this);
    {
        // Closed before the parent is told: OnChildRegionChanged pushes the ancestors itself, and
        // with these still on the stack they would apply twice.
        AncestorScope scope(this);
        ComputeRegion();
    }
    if (bNotify && m_pParent)
        m_pParent->OnChildRegionChanged(this);
    return GetRegion();
}

void CODComponent::OnChildRegionChanged(CODComponent*)
{
    // Rebuilds only the component's own shape and gathers the regions the children already hold,
    // so one changed part costs a pass along its path to the root, not over the whole tree. The
    // children's regions must therefore be current.
    GeometryChange change(this);
    m_rcPrevBounds = m_rcBounds;
    {
        // The own shape as well: a component with a shape and children keeps both.
        AncestorScope ancestors(this);
        TransformScope own(this);
        BuildRegion(m_rgn);
    }
    GetOwnExtent(m_rcExtent);
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i)) {
            AddChildRegion(pChild->GetRegion());
            m_rcExtent = UnionBounds(m_rcExtent, pChild->GetExtent());
        }
    }
    m_rcBounds = m_rgn.GetBounds();
    if (m_pParent)
        m_pParent->OnChildRegionChanged(this);
}

BOOL CODComponent::BoundsContainPoint(const CPoint& pt) const
{
    return PtInBox(pt.x, pt.y, m_rcBounds.left, m_rcBounds.top, m_rcBounds.right, m_rcBounds.bottom);
}

BOOL CODComponent::BoundsIntersectRect(const CRect& rc) const { return RectsOverlap(m_rcBounds, rc); }

CSize CODComponent::SetSize(int cx, int cy)
{
    GeometryChange change(this);
    return CMvcVisualComponent::SetSize(cx, cy);
}

CPoint CODComponent::SetOrigin(int x, int y)
{
    GeometryChange change(this);
    // The whole subtree moves by the same offset, each part keeping its size.
    int dx = x - m_rcBounds.left;
    // The offset is fixed before anything moves. With this component at 10 and a child at 25, an
    // origin of 40 gives an offset of 30 and puts the child at 55. Only bounds are moved; the next
    // ComputeRegion or OnChildRegionChanged takes them from the region again.
    int dy = y - m_rcBounds.top;
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i)) {
            CPoint origin = pChild->GetOrigin();
            pChild->SetOrigin(origin.x + dx, origin.y + dy);
        }
    }
    CPoint oldOrigin = m_rcBounds.TopLeft();
    m_rcBounds.OffsetRect(dx, dy);
    return oldOrigin;
}

CPoint CODComponent::OffsetOrigin(int dx, int dy)
{
    GeometryChange change(this);
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->OffsetOrigin(dx, dy);
    }
    return CMvcVisualComponent::OffsetOrigin(dx, dy);
}

// ---- Handles and vertices

void CODComponent::GetBoundsHandleF(int nHandle, float* px, float* py) const
{
    float x, y;
    // Either output pointer may be null when the caller wants one coordinate only.
    GetHandlePointF(GetBodyRegion().GetBounds(), nHandle, x, y);
    if (px)
        *px = x;
    if (py)
        *py = y;
}

CPoint CODComponent::GetBoundsHandle(int nHandle) const { return GetHandlePoint(GetBodyRegion().GetBounds(), nHandle); }

void CODComponent::GetExtentHandleF(int nHandle, float* px, float* py) const
{
    float x, y;
    GetHandlePointF(m_rcExtent, nHandle, x, y);
    if (px)
        *px = x;
    if (py)
        *py = y;
}

CPoint CODComponent::GetExtentHandle(int nHandle) const { return GetHandlePoint(m_rcExtent, nHandle); }

void CODComponent::GetHandles(CODPointArray& points, BOOL)
{
    const CRect& b = m_rcBounds;
    int cx = (b.left + b.right) / 2;
    int cy = (b.top + b.bottom) / 2;
    points.RemoveAll();
    // Clockwise from the top left corner: even indexes are corners, odd ones the middles of the
    // sides, so 4 is the bottom right corner and 7 the middle of the left side.
    const CPoint handles[8] = { { b.left, b.top }, { cx, b.top }, { b.right, b.top }, { b.right, cy },
        { b.right, b.bottom }, { cx, b.bottom }, { b.left, b.bottom }, { b.left, cy } };
    for (const CPoint& pt : handles)
        points.Add(pt);
}

CPoint CODComponent::GetHandle(int nIndex, BOOL bVertices)
{
    CODPointArray points;
    GetHandles(points, bVertices);
    // Checked against the list just made, since an override of GetHandles may give another number
    // of points.
    if (nIndex < 0 || nIndex >= points.GetSize())
        AfxThrowInvalidArgException();
    return points.GetAt(nIndex);
}

void CODComponent::GetVertices(CODPointArray& points, BOOL bFlag)
{
    for (int i = 0; i < m_children.GetCount(); ++i) {
        CODComponent* pChild = m_children.GetAt(i);
        if (!pChild)
            continue;
        // A list of its own for each child, because the caller's may already hold points that must
        // not be transformed again. A grandchild's vertex passes through the child's transform
        // first and then through this one. Points are appended; the caller's list is not emptied.
        CODPointArray childPoints;
        pChild->GetVertices(childPoints, bFlag);
        for (INT_PTR j = 0; j < childPoints.GetSize(); ++j) {
            CPoint pt = childPoints.GetAt(j);
            points.Add(m_pTransform ? m_pTransform->TransformPoint(pt.x, pt.y) : pt);
        }
    }
}

int CODComponent::CanInsertVertex() { return 0; }

int CODComponent::CanDeleteVertex() { return 0; }

// ---- Collecting

int CODComponent::CollectAtPoint(const CPoint& pt, CODComponentSet& comps, int nTolerance)
{
    int nCount = 0;
    // The tolerance widens the test of this component alone, as the children are asked with 0.
    // They are asked even when this one is missed, and it precedes them in the set.
    if (GetRegion().HitTest(pt.x, pt.y, nTolerance)) {
        comps.Add(this);
        ++nCount;
    }
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            nCount += pChild->CollectAtPoint(pt, comps, 0);
    }
    return nCount;
}

int CODComponent::GetContainedComponents(CODComponentSet& comps)
{
    auto* pEdit = dynamic_cast<CODEditProperties*>(FindProperty(OD_PROP_EDIT));
    // The candidates are the siblings, not the children: what a container holds lies beside it
    // under the same parent, inside its bounds.
    if (!pEdit || !pEdit->GetCanContain() || !m_pParent)
        return 0;
    return m_pParent->GetChildrenInRect(m_rcBounds, comps);
}

namespace {

// Appends the children that pass the test and are not in the set yet; answers how many.
template <class Test>
int AppendChildrenIf(const CODComponentSet& children, CODComponentSet& comps, Test test)
{
    int nCount = 0;
    for (int i = 0; i < children.GetCount(); ++i) {
        CODComponent* pChild = children.GetAt(i);
        // The set is searched last, only for children that pass the test. One already in it is
        // neither added nor counted, so repeating a query with the same set answers 0.
        if (pChild && test(pChild->GetBounds()) && comps.IndexOf(pChild) < 0) {
            comps.Add(pChild);
            ++nCount;
        }
    }
    return nCount;
}

} // namespace

int CODComponent::GetChildrenInRect(const CRect& rc, CODComponentSet& comps)
{
    // Normalised in a copy, so the caller may give the corners in either order. PtInRect leaves
    // out the right and bottom edges: in an area from 0 to 100 a child ending at 99 is found, one
    // ending at 100 is not.
    CRect area(rc);
    NormalizeBounds(area);
    return AppendChildrenIf(m_children, comps, [&](const CRect& b) {
        return area.PtInRect(b.TopLeft()) && area.PtInRect(b.BottomRight());
    });
}

int CODComponent::GetChildrenAtPoint(const CPoint& pt, CODComponentSet& comps)
{
    return AppendChildrenIf(
        m_children, comps, [&](const CRect& b) { return PtInBox(pt.x, pt.y, b.left, b.top, b.right, b.bottom); });
}

int CODComponent::GetChildrenTouchingRect(const CRect& rc, CODComponentSet& comps)
{
    return AppendChildrenIf(m_children, comps, [&](const CRect& b) { return RectsOverlap(b, rc); });
}

int CODComponent::GetDependents(CODComponentSet& comps) { return GetContainedComponents(comps); }

int CODComponent::GetRotateDependents(CODComponentSet&) { return 0; }

int CODComponent::GetScaleDependents(CODComponentSet&) { return 0; }

// ---- Positions

CODComponentPosition* CODComponent::SavePosition()
{
    // The caller owns the result; until the release it is freed if GetPosition throws.
    auto pPosition = std::make_unique<CODComponentPosition>();
    GetPosition(*pPosition);
    return pPosition.release();
}

void CODComponent::GetPosition(CODComponentPosition& position)
{
    position.SetBounds(GetBodyRegion().GetBounds());
    position.SetTransform(m_pTransform);
}

BOOL CODComponent::RestorePosition(CODComponentPosition* pPosition)
{
    if (!pPosition)
        return FALSE;
    // Only the saved transform is put back. The saved bounds are not used here, as UpdateRegion
    // works the bounds out again.
    PlacePosition(*pPosition);
    // The parent is told, so a group's bounds follow an undo inside it.
    UpdateRegion(TRUE);
    return TRUE;
}

// Leaves regions and bounds as they were, so the caller must update them afterwards, as
// RestorePosition does. A position saved without a transform removes the present one.
void CODComponent::PlacePosition(const CODComponentPosition& position)
{
    // Into the transform the component has: an undo of a whole chart puts back every part's.
    if (const CODTransform* pSaved = position.GetTransform())
        AssignTransform(*pSaved);
    else
        SetTransform(nullptr);
}
