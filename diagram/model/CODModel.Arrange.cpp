// The model's operations that arrange sets of components: aligning, ordering, spacing, sizing,
// grouping and ungrouping.
#include "diagram/components/ODComponentStrings.h"
#include "diagram/base/ClampToInt.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponentOrderedSet.h"
#include "diagram/model/CODModel.h"
#include <algorithm>
#include <climits>
#include <vector>

namespace {

// String resource for the type and name of a new group. UngroupComponents knows a group by this
// text in its type.
constexpr UINT kGroupName = 22131;

// Summed in 64 bits, since two large coordinates can overflow an int. The division rounds towards
// zero: -3 and 0 give -1.
long long Mid(long long a, long long b) { return (a + b) / 2; }

// Lets a symbol that was moved or resized tell its connections; other components are passed over.
// Callers hand the same map to each symbol of one operation.
void Deliver(CODComponent* pComp, CODConnectionMap& map)
{
    if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp))
        pSymbol->NotifyConnections(&map);
}

// The members in the order of the centres along one axis; the first keeps its place and each next
// one is moved so that it starts nGap after the end of the one before (as moved).
void Space(CODModel& model, const CODComponentSet* pComps, int nGap, bool bVertical)
{
    CODComponentOrderedSet ordered(bVertical ? CompareCenterY : CompareCenterX);
    ordered.InsertAll(pComps);
    CODConnectionMap map;
    for (int i = 1; i < ordered.GetCount(); ++i) {
        // Read after the previous pass has moved this neighbour, so shifts add up along the row.
        // With a gap of 5, spans 0-10, 50-70 and 60-90 become 0-10, 15-35 and 40-70.
        const CRect before = ordered.GetAt(i - 1)->GetBounds();
        CODComponent* pComp = ordered.GetAt(i);
        const CRect rc = pComp->GetBounds();
        if (bVertical)
            pComp->Translate(0, ClampToInt(static_cast<long long>(before.bottom) + nGap - rc.top));
        else
            pComp->Translate(ClampToInt(static_cast<long long>(before.right) + nGap - rc.left), 0);
        Deliver(pComp, map);
    }
    model.SetModified(TRUE);
}

// The average gap between neighbours along one axis (integer division).
int EvenGap(const CODComponentSet* pComps, bool bVertical)
{
    CODComponentOrderedSet ordered(bVertical ? CompareCenterY : CompareCenterX);
    ordered.InsertAll(pComps);
    // A single member has no neighbour, and the division below would be by zero.
    if (ordered.GetCount() < 2)
        return 0;
    // Overlaps count as negative gaps. Spans 0-10, 50-70 and 60-90 have gaps of 40 and -10, so the
    // average is 15; spacing by it gives 25-45 and 60-90, leaving the last one in place. A
    // remainder lost in the division shifts the last one slightly.
    long long sum = 0;
    for (int i = 1; i < ordered.GetCount(); ++i) {
        const CRect a = ordered.GetAt(i - 1)->GetBounds(), b = ordered.GetAt(i)->GetBounds();
        sum += bVertical ? static_cast<long long>(b.top) - a.bottom : static_cast<long long>(b.left) - a.right;
    }
    return ClampToInt(sum / (ordered.GetCount() - 1));
}

// Common loop of the three sizing operations. The size function combines the given size with the
// component's own, and is a plain function pointer, so the lambdas passed in cannot capture
// anything.
void Resize(CODModel& model, const CODComponentSet* pComps, int nHandle, CSize (*size)(CODComponent*, const CSize&),
    const CSize& given)
{
    CODConnectionMap map;
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        pComp->ResizeTo(size(pComp, given), nHandle);
        Deliver(pComp, map);
    }
    model.SetModified(TRUE);
}

} // namespace

// Kinds 0, 1 and 2 align top, middle and bottom; 3, 4 and 5 align left, centre and right; others
// give no offset. For kind 4, a reference of 0-100 and a box of 10-31 have centres 50 and 20, so
// the box moves by 30 to 40-61.
CSize CODModel::AlignOffset(const CRect& rcRef, const CRect& rc, int nKind)
{
    long long dx = 0, dy = 0;
    switch (nKind) {
    case 0: dy = static_cast<long long>(rcRef.top) - rc.top; break;
    case 1: dy = Mid(rcRef.top, rcRef.bottom) - Mid(rc.top, rc.bottom); break;
    case 2: dy = static_cast<long long>(rcRef.bottom) - rc.bottom; break;
    case 3: dx = static_cast<long long>(rcRef.left) - rc.left; break;
    case 4: dx = Mid(rcRef.left, rcRef.right) - Mid(rc.left, rc.right); break;
    case 5: dx = static_cast<long long>(rcRef.right) - rc.right; break;
    default: break;
    }
    return CSize(ClampToInt(dx), ClampToInt(dy));
}

void CODModel::AlignComponents(const CODComponentSet* pComps, int nKind)
{
    // Without members there is no reference to align to.
    if (!pComps || pComps->GetCount() == 0)
        return;
    CODComponentSet members;
    members.Copy(*pComps);
    // The last member is the reference and is not moved by the loop. Its box is taken once, so all
    // others align to the same place even if a move should affect it.
    const CRect ref = members.GetAt(members.GetCount() - 1)->GetBounds();
    for (int i = 0; i + 1 < members.GetCount(); ++i) {
        CODComponent* pComp = members.GetAt(i);
        const CSize offset = AlignOffset(ref, pComp->GetBounds(), nKind);
        if (offset.cx != 0 || offset.cy != 0) {
            // MoveComponents applies one offset to a whole set, and each member needs its own, so
            // each goes in a set of one.
            CODComponentSet one;
            one.Add(pComp);
            MoveComponents(&one, offset.cx, offset.cy);
        }
    }
    SetModified(TRUE);
}

// Kind 0 moves to the last place (the front), 1 to place 0 (the back), 2 one place forward and 3
// one place back.
void CODModel::OrderComponents(const CODComponentSet* pComps, int nKind)
{
    if (!pComps)
        return;
    const int n = GetChildCount();
    // The top-level members by their places: to the front and a step back go from the lowest up, to
    // the back and a step forward from the highest down, so the moved members keep their order among
    // themselves; a member blocked by the end (or by a blocked member) stays, and so does the member
    // behind it.
    std::vector<CODComponent*> members;
    for (int i = 0; i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        // Components that are not direct children are skipped. Duplicates are dropped, as a second
        // entry would move the component a second step.
        if (GetChildIndex(pComp) >= 0 && std::find(members.begin(), members.end(), pComp) == members.end())
            members.push_back(pComp);
    }
    const bool bDescending = nKind == 1 || nKind == 2;
    std::stable_sort(members.begin(), members.end(), [&](CODComponent* a, CODComponent* b) {
        return bDescending ? GetChildIndex(a) > GetChildIndex(b) : GetChildIndex(a) < GetChildIndex(b);
    });
    // With five children and kind 2, members at 3 and 4 both stay: 4 is at the limit, which then
    // drops to 3 and blocks the other. Members at 1 and 2 both move: 2 goes to 3, the limit
    // becomes 2, and 1 goes to 2.
    int nLimit = nKind == 2 ? n - 1 : 0; // the highest (lowest) place a step may reach
    for (CODComponent* pComp : members) {
        // Looked up again, because earlier moves shift the places.
        const int i = GetChildIndex(pComp);
        int nTo = -1;
        if (nKind == 0)
            nTo = GetChildCount() - 1;
        else if (nKind == 1)
            nTo = 0;
        else if (nKind == 2)
            nTo = i < nLimit ? i + 1 : -1, nLimit = i < nLimit ? i : i - 1;
        else if (nKind == 3)
            nTo = i > nLimit ? i - 1 : -1, nLimit = i > nLimit ? i : i + 1;
        if (nTo < 0 || nTo == i)
            continue;
        // Keeps the component alive while it is in no child list.
        SmartPtr<CODComponent> hold(pComp);
        RemoveChild(i);
        // The place counts after the removal: of five children, one going to the front has nTo 4,
        // and the four left make that the end.
        if (nKind == 1)
            InsertChild(pComp, 0);
        else
            InsertChild(pComp, std::min(nTo, GetChildCount()));
    }
    SendUpdate(pComps, CODCommand::kRepaintComponents);
    SetModified(TRUE);
}

void CODModel::SetVerticalSpacing(const CODComponentSet* pComps, int nGap)
{
    if (pComps && pComps->GetCount() >= 2)
        Space(*this, pComps, nGap, true);
}

void CODModel::SpaceEvenlyVertically(const CODComponentSet* pComps)
{
    // Two members would only be given the gap they already have, so three are the least that can
    // change.
    if (pComps && pComps->GetCount() >= 3)
        Space(*this, pComps, EvenGap(pComps, true), true);
}

void CODModel::SetHorizontalSpacing(const CODComponentSet* pComps, int nGap)
{
    if (pComps && pComps->GetCount() >= 2)
        Space(*this, pComps, nGap, false);
}

void CODModel::SpaceEvenlyHorizontally(const CODComponentSet* pComps)
{
    if (pComps && pComps->GetCount() >= 3)
        Space(*this, pComps, EvenGap(pComps, false), false);
}

void CODModel::SetWidths(const CODComponentSet* pComps, int nWidth, int nHandle)
{
    // The height of 0 is a filler; the lambda keeps each component's own height.
    if (pComps)
        Resize(*this, pComps, nHandle, [](CODComponent* p, const CSize& s) { return CSize(s.cx, p->GetSize().cy); },
            CSize(nWidth, 0));
}

void CODModel::SetHeights(const CODComponentSet* pComps, int nHeight, int nHandle)
{
    if (pComps)
        Resize(*this, pComps, nHandle, [](CODComponent* p, const CSize& s) { return CSize(p->GetSize().cx, s.cy); },
            CSize(0, nHeight));
}

void CODModel::SetSizes(const CODComponentSet* pComps, const CSize& size, int nHandle)
{
    if (pComps)
        Resize(*this, pComps, nHandle, [](CODComponent*, const CSize& s) { return s; }, size);
}

// ---- Groups

void CODModel::GroupComponents(const CODComponentSet* pComps, CODComponent* pGroup, int nIndex)
{
    if (!pComps || !pGroup)
        return;
    CODComponentSet members;
    members.Copy(*pComps);
    CODRgn united;
    for (int i = 0; i < members.GetCount(); ++i) {
        CODComponent* pComp = members.GetAt(i);
        int nAt = GetChildIndex(pComp);
        // Members that are not direct children, or that refuse to be grouped with this set, stay
        // where they are.
        if (nAt < 0 || !pComp->CanGroup(&members))
            continue;
        SmartPtr<CODComponent> hold(pComp);
        RemoveChild(nAt);
        pGroup->AppendChild(pComp);
        united.AddRgn(pComp->GetRegion());
    }
    // Becomes the group's origin. Each child is shifted by minus this corner and the group's
    // transform adds it back, so nothing moves on the canvas: with a corner of (100, 50), a child
    // at (120, 80) is held at (20, 30).
    const CPoint corner = united.GetBounds().TopLeft();
    // A copy: a child's hooks may change the group's children (a symbol brings its labels along).
    CODComponentSet children;
    children.Copy(*pGroup->GetChildren());
    for (int i = 0; i < children.GetCount(); ++i) {
        CODComponent* pChild = children.GetAt(i);
        pChild->OnGroup(pGroup);
        auto* pTransform = new CODTransform;
        pChild->CopyTransform(*pTransform);
        pTransform->Translate(ClampToInt(-static_cast<long long>(corner.x)), ClampToInt(-static_cast<long long>(corner.y)));
        pChild->SetTransform(pTransform);
    }
    // When no member could be taken, the group is neither named nor inserted.
    if (pGroup->GetChildCount() > 0) {
        ODRegisterComponentStrings();
        CString strGroup;
        strGroup.LoadString(kGroupName);
        // A type set by the caller is kept, but UngroupComponents will then not take the group
        // apart unless it equals this text.
        if (pGroup->GetType().IsEmpty())
            pGroup->SetType(strGroup);
        if (pGroup->GetName().IsEmpty())
            pGroup->SetName(strGroup);
        auto* pTransform = new CODTransform;
        pTransform->Translate(corner.x, corner.y);
        pGroup->SetTransform(pTransform);
        pGroup->UpdateRegion(FALSE);
        // A negative index puts the group at the end. Others count in the list as it is after the
        // members have left it.
        InsertChild(pGroup, nIndex < 0 ? GetChildCount() : std::min(nIndex, GetChildCount()));
    }
    SetModified(TRUE);
}

void CODModel::UngroupComponents(CODComponent* pGroup, CMap<CODComponent*, CODComponent*, int, int>* pIndexMap)
{
    ODRegisterComponentStrings();
    CString strGroup;
    strGroup.LoadString(kGroupName);
    const int nGroupIndex = GetChildIndex(pGroup);
    // Only a direct child that has children and carries the group type is taken apart; anything
    // else is left unchanged.
    if (!pGroup || pGroup->GetChildCount() == 0 || pGroup->GetType() != strGroup || nGroupIndex < 0)
        return;
    SmartPtr<CODComponent> holdGroup(pGroup);
    RemoveChild(nGroupIndex);

    // A copy of the pointers, since the last loop removes children from the group's list as it
    // goes.
    std::vector<CODComponent*> children(pGroup->GetChildren()->GetData(),
        pGroup->GetChildren()->GetData() + pGroup->GetChildCount());
    const CODTransform* pGroupTransform = pGroup->GetTransform();
    for (CODComponent* pChild : children) {
        pChild->OnUngroup(pGroup);
        if (pGroupTransform) {
            // The group's transform is merged into the child's, so the child stays where it stood
            // once the group is gone. A child without a transform takes the group's alone. The
            // order of the factors matters, as transforms do not commute in general.
            auto* pTransform = new CODTransform(*pGroupTransform);
            if (const CODTransform* pOwn = pChild->GetTransform())
                *pTransform = pGroupTransform->Multiply(*pOwn);
            pChild->SetTransform(pTransform);
        }
    }
    auto mapped = [&](CODComponent* pChild, int& nIndex) { return pIndexMap && pIndexMap->Lookup(pChild, nIndex); };
    if (pIndexMap) {
        // By their mapped places; those missing from the map come last.
        std::stable_sort(children.begin(), children.end(), [&](CODComponent* a, CODComponent* b) {
            // A failed lookup leaves INT_MAX, and the stable sort keeps such children in group
            // order. Ascending insertion matters: for places 1 and 3, inserting at 3 first would
            // let the later insertion at 1 push that child to 4.
            int na = INT_MAX, nb = INT_MAX;
            mapped(a, na);
            mapped(b, nb);
            return na < nb;
        });
    }
    // Children without a mapped place fill up from where the group stood: for a group at 4, three
    // of them ask for 4, 5 and 6.
    int nNext = nGroupIndex;
    for (CODComponent* pChild : children) {
        // A symbol takes its labels along, which are then no longer the group's.
        if (pGroup->GetChildIndex(pChild) < 0)
            continue;
        // Holds the child between leaving the group and joining the model.
        SmartPtr<CODComponent> hold(pChild);
        pGroup->RemoveDirectChild(pChild);
        pChild->UpdateRegion(FALSE);
        int nAt;
        if (!mapped(pChild, nAt))
            nAt = nNext++;
        // Clamped because a mapped place may lie beyond the present end of the list.
        InsertChild(pChild, std::clamp(nAt, 0, GetChildCount()));
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pChild))
            pSymbol->ClearConnectionEvents();
    }
    // Done after the loops, because pGroupTransform points to the group's own transform, which the
    // children's new ones are built from.
    pGroup->SetTransform(nullptr);
    SetModified(TRUE);
}
