// The model's operations on sets of components: placement on the canvas, moving, rotating and
// scaling with the connections kept, vertex edits, properties and text, and the rectangle query.
// Aligning, ordering, spacing, sizing and grouping are in CODModel.Arrange.cpp.
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/base/ClampToInt.h"
#include "diagram/base/IODPoints.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The point a member turns about: the middle of its own shape (its vertices, or its parts' shapes) where
// its transform puts it, unrounded. The middle of its bounds is the same point on paper, but bounds are
// whole units: a quarter turn leaves a body whose width and height differ by an odd number with half
// units at its edges, the bounds' middle of the next turn is half a unit off, and turn after turn the
// component would wander away. About this point, four quarter turns bring it back where it was.
void GetRotationCentre(CODComponent* pComp, float& cx, float& cy)
{
    CRect local;
    IODPoints* pPoints = QueryPointsInterface(pComp);
    if (const int nCount = pPoints ? pPoints->GetVertexCount() : 0; nCount > 0) {
        std::vector<POINT> vertices(static_cast<size_t>(nCount));
        pPoints->CopyVertices(vertices.data());
        local = CRect(vertices[0], vertices[0]);
        for (const POINT& pt : vertices)
            local = CRect(std::min(local.left, pt.x), std::min(local.top, pt.y), std::max(local.right, pt.x),
                std::max(local.bottom, pt.y));
    } else if (pComp->GetChildCount() > 0) {
        CODRgn parts, part;
        for (int i = 0; i < pComp->GetChildCount(); ++i) {
            pComp->GetChild(i)->GetShapeRegion(part);
            parts.AddRgn(part);
        }
        local = parts.GetBounds();
    } else {
        pComp->GetBoundsHandleF(8, &cx, &cy);
        return;
    }
    cx = (float(local.left) + float(local.right)) / 2.0f;
    cy = (float(local.top) + float(local.bottom)) / 2.0f;
    if (const CODTransform* pTransform = pComp->GetTransform())
        pTransform->TransformFloatPoint(cx, cy);
}

// The members and their dependents, each once, with their bounds before the operation.
struct Members {
    CODComponentSet comps;
    PointerMap<bool> listed; // comps, for the question whether one is among them
    std::vector<CRect> bounds;
};

template <class Dependents>
void Extend(const CODComponentSet* pComps, Members& members, Dependents dependents)
{
    if (pComps)
        members.comps.Copy(*pComps);
    members.listed.Reserve(size_t(members.comps.GetCount()));
    for (int i = 0; i < members.comps.GetCount(); ++i)
        members.listed.Insert(members.comps.GetAt(i), true);
    // Each member's dependents are gathered apart and checked against the set: searching the growing
    // list instead would cost the square of the members.
    CODComponentSet found;
    for (int i = 0, n = members.comps.GetCount(); i < n; ++i) {
        found.RemoveAll();
        dependents(members.comps.GetAt(i), found);
        for (int j = 0; j < found.GetCount(); ++j) {
            if (members.listed.Insert(found.GetAt(j), true).second)
                members.comps.Add(found.GetAt(j));
        }
    }
    for (int i = 0; i < members.comps.GetCount(); ++i)
        members.bounds.push_back(members.comps.GetAt(i)->GetBounds());
}

// The symbols deliver their connection events through one map, so that each connection is updated
// once and links between two moved symbols move with them.
void NotifyConnections(const Members& members)
{
    CODConnectionMap map;
    for (int i = 0; i < members.comps.GetCount(); ++i) {
        if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(members.comps.GetAt(i)))
            pSymbol->NotifyConnections(&map);
    }
}

// Every member keeps its old bounds as its previous bounds, so that the views repaint both places.
void KeepPreviousBounds(const Members& members)
{
    for (int i = 0; i < members.comps.GetCount(); ++i)
        members.comps.GetAt(i)->SetPreviousBounds(members.bounds[size_t(i)]);
}

// How far the box must move so that it lies on the canvas; false when it cannot fit.
bool CorrectionInto(const CRect& canvas, CRect box, int& cx, int& cy)
{
    const long long w = static_cast<long long>(box.right) - box.left, h = static_cast<long long>(box.bottom) - box.top;
    if (std::llabs(w) > static_cast<long long>(canvas.right) - canvas.left
        || std::llabs(h) > static_cast<long long>(canvas.bottom) - canvas.top)
        return false;
    NormalizeBounds(box);
    long long x = 0, y = 0;
    if (box.right > canvas.right)
        x += static_cast<long long>(canvas.right) - box.right;
    if (box.bottom > canvas.bottom)
        y += static_cast<long long>(canvas.bottom) - box.bottom;
    if (box.left < canvas.left)
        x += static_cast<long long>(canvas.left) - box.left;
    if (box.top < canvas.top)
        y += static_cast<long long>(canvas.top) - box.top;
    cx = ClampToInt(x);
    cy = ClampToInt(y);
    return true;
}

IODVertices* VerticesOf(CODComponent* pComp)
{
    void* pv = nullptr;
    return pComp->QueryGuid(IID_IODVertices, &pv) ? static_cast<IODVertices*>(pv) : nullptr;
}

} // namespace

// ---- Placement

BOOL CODModel::GetComponentsBox(const CODComponentSet* pComps, CRect& box)
{
    if (!pComps || pComps->GetCount() == 0)
        return FALSE;
    box.SetRectEmpty();
    // The bounds themselves: a size taken from them could overflow for the far-flung bounds of read data.
    for (int i = 0; i < pComps->GetCount(); ++i)
        box = UnionBounds(box, pComps->GetAt(i)->GetBounds());
    return TRUE;
}

BOOL CODModel::CanPlaceAt(const CPoint& origin, CODComponent* pComp)
{
    if (!pComp)
        return FALSE;
    CSize size = pComp->GetSize();
    const CRect canvas = GetBounds();
    const long long right = static_cast<long long>(origin.x) + size.cx;
    const long long bottom = static_cast<long long>(origin.y) + size.cy;
    return origin.x >= canvas.left && origin.y >= canvas.top && right <= canvas.right && bottom <= canvas.bottom;
}

BOOL CODModel::CanMoveBy(const CODComponentSet* pComps, int dx, int dy)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        CPoint origin = pComp->GetOrigin();
        if (!CanPlaceAt(CPoint(AddClamped(origin.x, dx), AddClamped(origin.y, dy)), pComp))
            return FALSE;
    }
    return TRUE;
}

BOOL CODModel::ConstrainPlacement(const CODComponentSet* pComps, int& x, int& y, const CRect* pRect)
{
    CRect box;
    if (pRect)
        box = *pRect;
    else if (!GetComponentsBox(pComps, box))
        return TRUE;
    // At the point: the box's top-left corner on (x, y).
    box.OffsetRect(ClampToInt(static_cast<long long>(x) - box.left), ClampToInt(static_cast<long long>(y) - box.top));
    int cx, cy;
    if (!CorrectionInto(GetBounds(), box, cx, cy))
        return FALSE;
    x = AddClamped(x, cx);
    y = AddClamped(y, cy);
    return TRUE;
}

BOOL CODModel::ConstrainMoveOffset(const CODComponentSet* pComps, int& dx, int& dy, const CRect* pRect)
{
    CRect box;
    if (pRect)
        box = *pRect;
    else if (!GetComponentsBox(pComps, box))
        return TRUE;
    box = CRect(
        AddClamped(box.left, dx), AddClamped(box.top, dy), AddClamped(box.right, dx), AddClamped(box.bottom, dy));
    int cx, cy;
    if (!CorrectionInto(GetBounds(), box, cx, cy))
        return FALSE;
    dx = AddClamped(dx, cx);
    dy = AddClamped(dy, cy);
    return TRUE;
}

BOOL CODModel::ConstrainPoints(CODComponent*, POINT* pPoints, int nCount)
{
    const CRect canvas = GetBounds();
    for (int i = 0; pPoints && i < nCount; ++i) {
        pPoints[i].x = std::clamp<LONG>(pPoints[i].x, canvas.left, std::max(canvas.left, canvas.right));
        pPoints[i].y = std::clamp<LONG>(pPoints[i].y, canvas.top, std::max(canvas.top, canvas.bottom));
    }
    return TRUE;
}

// ---- Moving and reshaping

void CODModel::MoveComponents(const CODComponentSet* pComps, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    Members members;
    Extend(pComps, members, [](CODComponent* pComp, CODComponentSet& comps) { pComp->GetDependents(comps); });
    {
        // Each link lays itself out once, when everything has moved.
        CODLinkComponent::DeferredRoutes routes;
        for (int i = 0; i < members.comps.GetCount(); ++i) {
            CODComponent* pComp = members.comps.GetAt(i);
            auto* pLabel = dynamic_cast<CODLabelComponent*>(pComp);
            if (pLabel && pLabel->GetOwner() && pLabel->IsTextOrientationEnabled()
                && !members.listed.Contains(pLabel->GetOwner())) {
                // A placed label moved without its owner keeps following it, at a new distance.
                pLabel->OffsetSpacing(dx, dy);
                continue;
            }
            int cx = dx, cy = dy;
            if (pComp->ConstrainMove(cx, cy))
                pComp->Translate(cx, cy);
        }
        NotifyConnections(members);
    }
    KeepPreviousBounds(members);
    SetModified(TRUE);
}

void CODModel::RotateComponents(const CODComponentSet* pComps, int nAngle, int nAspectX, int nAspectY)
{
    if (nAngle == 0)
        return;
    Members members;
    Extend(pComps, members, [](CODComponent* pComp, CODComponentSet& comps) { pComp->GetRotateDependents(comps); });
    {
        // Each link lays itself out once, when everything has moved.
        CODLinkComponent::DeferredRoutes routes;
        for (int i = 0; i < members.comps.GetCount(); ++i) {
            CODComponent* pComp = members.comps.GetAt(i);
            float cx, cy;
            GetRotationCentre(pComp, cx, cy);
            int nTurn = nAngle, nAspect = nAspectX;
            if (ConstrainRotate(nTurn, cx, cy, nAspect))
                pComp->Rotate(nTurn, cx, cy, nAspect, nAspectY);
        }
        NotifyConnections(members);
    }
    KeepPreviousBounds(members);
    SetModified(TRUE);
}

void CODModel::ScaleComponents(const CODComponentSet* pComps, float sx, float sy, int nHandle)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    Members members;
    Extend(pComps, members, [](CODComponent* pComp, CODComponentSet& comps) { pComp->GetScaleDependents(comps); });
    {
        // Each link lays itself out once, when everything has moved.
        CODLinkComponent::DeferredRoutes routes;
        for (int i = 0; i < members.comps.GetCount(); ++i) {
            CODComponent* pComp = members.comps.GetAt(i);
            float fx, fy;
            pComp->GetBoundsHandleF(nHandle, &fx, &fy);
            auto* pEdit = dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT));
            if (!pEdit || pEdit->GetCanStretch()) {
                float cx = sx, cy = sy;
                if (pComp->ConstrainScale(cx, cy, fx, fy))
                    pComp->Scale(cx, cy, fx, fy);
                continue;
            }
            // Uniformly, by the factor of the handle's axis (the larger one at a corner or the centre).
            const bool bVertical = nHandle == 1 || nHandle == 5;
            const bool bHorizontal = nHandle == 3 || nHandle == 7;
            const bool bUseY = bVertical || (!bHorizontal && !(std::fabs(sx) > std::fabs(sy)));
            float cx = bUseY ? std::fabs(sy) : std::fabs(sx);
            float cy = cx;
            if (!pComp->ConstrainScale(cx, cy, fx, fy))
                continue;
            // The constraint may answer two factors; the one of the same axis stays the one.
            const float s = std::fabs(bUseY ? cy : cx);
            pComp->Scale(sx < 0 ? -s : s, sy < 0 ? -s : s, fx, fy);
        }
        NotifyConnections(members);
    }
    KeepPreviousBounds(members);
    SetModified(TRUE);
}

// ---- Vertices

void CODModel::InsertVertex(const CODComponentSet* pComps, int nIndex, const CPoint& pt)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        if (IODVertices* pVertices = VerticesOf(pComps->GetAt(i)))
            pVertices->InsertVertex(nIndex, pt);
    }
    SetModified(TRUE);
}

void CODModel::DeleteVertex(const CODComponentSet* pComps, int nIndex)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        // A shape that may not lose a vertex (a line of two) keeps them all.
        IODVertices* pVertices = VerticesOf(pComp);
        if (pVertices && pComp->CanDeleteVertex())
            pVertices->RemoveVertex(nIndex);
    }
    SetModified(TRUE);
}

void CODModel::MoveVertex(const CODComponentSet* pComps, int nIndex, int dx, int dy)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        if (IODVertices* pVertices = VerticesOf(pComp)) {
            pComp->UpdateRegion(FALSE);
            pVertices->MoveVertex(nIndex, dx, dy);
        }
    }
    SetModified(TRUE);
}

// ---- Properties and text

void CODModel::ApplyProperty(const CODComponentSet* pComps, const CODProperty* pProp, DWORD dwMask)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i)
        pComps->GetAt(i)->ChangeProperty(pProp, dwMask);
    SetModified(TRUE);
}

namespace {

template <class PROPERTY, class Set>
void Restyle(CODModel& model, const CODComponentSet* pComps, DWORD dwMask, Set set)
{
    PROPERTY prop;
    set(prop);
    model.ApplyProperty(pComps, &prop, dwMask);
    model.SetModified(TRUE);
}

} // namespace

void CODModel::SetLineColor(const CODComponentSet* pComps, COLORREF color)
{
    Restyle<CODLineProperties>(*this, pComps, CODLineProperties::MaskColor, [&](auto& p) { p.SetColor(color); });
}

void CODModel::SetLineWidth(const CODComponentSet* pComps, int nWidth)
{
    Restyle<CODLineProperties>(*this, pComps, CODLineProperties::MaskWidth, [&](auto& p) { p.SetLogicalWidth(nWidth); });
}

void CODModel::SetLineStyle(const CODComponentSet* pComps, int nStyle)
{
    Restyle<CODLineProperties>(*this, pComps, CODLineProperties::MaskStyle, [&](auto& p) { p.SetStyle(nStyle); });
}

void CODModel::SetFillColor(const CODComponentSet* pComps, COLORREF color)
{
    Restyle<CODFillProperties>(*this, pComps, CODFillProperties::MaskColor, [&](auto& p) { p.SetColor(color); });
}

void CODModel::SetFillStyle(const CODComponentSet* pComps, int nStyle)
{
    Restyle<CODFillProperties>(*this, pComps, CODFillProperties::MaskStyle, [&](auto& p) { p.SetStyle(nStyle); });
}

void CODModel::SetFillHatch(const CODComponentSet* pComps, int nHatch)
{
    Restyle<CODFillProperties>(*this, pComps, CODFillProperties::MaskHatch, [&](auto& p) { p.SetHatch(nHatch); });
}

void CODModel::SetFillPattern(const CODComponentSet* pComps, std::shared_ptr<CODDib> pPattern)
{
    Restyle<CODFillProperties>(
        *this, pComps, CODFillProperties::MaskPatternPicture, [&](auto& p) { p.SetPatternPicture(pPattern); });
}

void CODModel::SetFontName(const CODComponentSet* pComps, LPCTSTR lpszFaceName)
{
    Restyle<CODFontProperties>(
        *this, pComps, CODFontProperties::MaskFaceName, [&](auto& p) { p.SetFaceName(lpszFaceName); });
}

void CODModel::SetFontSize(const CODComponentSet* pComps, int nPoints)
{
    Restyle<CODFontProperties>(*this, pComps, CODFontProperties::MaskSize, [&](auto& p) { p.SetPointSize(nPoints); });
}

void CODModel::SetFontColor(const CODComponentSet* pComps, COLORREF color)
{
    Restyle<CODFontProperties>(*this, pComps, CODFontProperties::MaskColor, [&](auto& p) { p.SetColor(color); });
}

void CODModel::SetFontWeight(const CODComponentSet* pComps, int nWeight)
{
    Restyle<CODFontProperties>(*this, pComps, CODFontProperties::MaskWeight, [&](auto& p) { p.SetWeight(nWeight); });
}

void CODModel::SetFontItalic(const CODComponentSet* pComps, BOOL bItalic)
{
    Restyle<CODFontProperties>(*this, pComps, CODFontProperties::MaskItalic, [&](auto& p) { p.SetItalic(bItalic); });
}

void CODModel::SetFontUnderline(const CODComponentSet* pComps, BOOL bUnderline)
{
    Restyle<CODFontProperties>(
        *this, pComps, CODFontProperties::MaskUnderline, [&](auto& p) { p.SetUnderline(bUnderline); });
}

void CODModel::SetFontStrikeout(const CODComponentSet* pComps, BOOL bStrikeout)
{
    Restyle<CODFontProperties>(
        *this, pComps, CODFontProperties::MaskStrikeout, [&](auto& p) { p.SetStrikeout(bStrikeout); });
}

BOOL CODModel::RenameComponent(CODComponent* pComp, LPCTSTR lpszName)
{
    if (!pComp)
        return FALSE;
    pComp->SetName(lpszName);
    return TRUE;
}

void CODModel::SetComponentText(const CODComponentSet* pComps, LPCTSTR lpszText)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        auto* pText = dynamic_cast<CODTextComponent*>(pComps->GetAt(i));
        if (!pText)
            continue;
        pText->SetText(lpszText ? lpszText : "");
        pText->SizeToText(8, nullptr);
        pText->UpdateRegion(TRUE);
    }
    SendUpdate(pComps, CODCommand::kRepaintComponents);
}

// ---- Query

int CODModel::GetComponentsInRect(CODComponentSet& comps, const CRect& rc)
{
    m_bspTree.GetComponentsInRect(&comps, rc.left, rc.top, rc.right, rc.bottom);
    SortByChildIndex(comps);
    return comps.GetCount();
}

int CODModel::GetComponentsIntersectingRect(CODComponentSet& comps, const CRect& rc)
{
    m_bspTree.GetIntersectingComponents(&comps, rc.left, rc.top, rc.right, rc.bottom);
    SortByChildIndex(comps);
    return comps.GetCount();
}

int CODModel::GetComponentsAtPoint(CODComponentSet& comps, int x, int y, int nTolerance)
{
    CODComponentSet candidates;
    m_bspTree.GetComponentsAtPoint(&candidates, x, y, nTolerance);
    for (int i = 0; i < candidates.GetCount(); ++i) {
        CODComponent* pComp = candidates.GetAt(i);
        if (pComp->GetRegion().HitTest(x, y, nTolerance))
            comps.Add(pComp);
    }
    SortByChildIndex(comps);
    return comps.GetCount();
}
