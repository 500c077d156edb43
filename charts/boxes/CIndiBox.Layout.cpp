// Laying a person box out again from what it holds, its heights, and its scaling. The layout works in
// the box's own coordinates, so a box that was moved, turned or loaded from a file lays out the same.
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// value * factor rounded by adding a half and truncating, kept in the int range.
int ScaleRounded(int nValue, double factor)
{
    return int(std::clamp(std::trunc(double(nValue) * factor + 0.5), double(INT_MIN), double(INT_MAX)));
}

} // namespace

CODRectComponent* CIndiBox::GetMainBox() const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CODComponent* pPart = GetChild(i);
        if (IndiBoxParts::IsMainBox(pPart))
            return static_cast<CODRectComponent*>(pPart);
    }
    return nullptr;
}

bool CIndiBox::HasProperty(int nId) const { return FindProperty(nId) != nullptr; }

int CIndiBox::IntProperty(int nId, int nDefault) const
{
    auto* pProp = dynamic_cast<const CODIntValueProperty*>(FindProperty(nId));
    return pProp ? pProp->GetInt() : nDefault;
}

void CIndiBox::SetIntProperty(int nId, int nValue)
{
    CODIntProperty prop(nId, nValue);
    ReplaceProperty(prop);
}

void CIndiBox::ReplaceProperty(const CODProperty& prop)
{
    // A box read from a file may hold the id as another kind of property, which cannot take the value.
    if (const CODProperty* pOld = FindProperty(prop.GetId()); pOld && pOld->GetRuntimeClass() != prop.GetRuntimeClass())
        RemoveProperty(prop.GetId());
    SetProperty(&prop);
}

void CIndiBox::AddIntProperty(int nId, int nValue)
{
    CODIntProperty prop(nId, nValue);
    AddProperty(&prop);
}

void CIndiBox::TakePartsOfBox(CRect& rcMain)
{
    m_pPicture = nullptr;
    m_pFrame = nullptr;
    for (int i = 0; i < GetChildCount(); ++i) {
        CODComponent* pPart = GetChild(i);
        if (IndiBoxParts::IsMainBox(pPart)) {
            auto* pRect = static_cast<CODRectComponent*>(pPart);
            rcMain = IndiBoxParts::LocalBox(pRect);
            m_look.m_nWidth = IndiBoxParts::WidthOf(rcMain);
            m_look.m_nHeight = IndiBoxParts::HeightOf(rcMain);
            const CODProperty* pLine = pRect->FindProperty(OD_PROP_LINE);
            m_look.m_nLineWidth = pLine && pLine->IsKindOf(RUNTIME_CLASS(CODLineProperties))
                ? static_cast<const CODLineProperties*>(pLine)->GetLogicalWidth()
                : 0;
        } else if (pPart && pPart->IsKindOf(RUNTIME_CLASS(CODImageComponent))) {
            m_pPicture = static_cast<CODImageComponent*>(pPart);
        } else if (pPart && pPart->IsKindOf(RUNTIME_CLASS(CODMetafileComponent))) {
            m_pFrame = static_cast<CODMetafileComponent*>(pPart);
        }
    }
}

int CIndiBox::LayOutLines(int y)
{
    const CRect rcMain = IndiBoxParts::LocalBox(GetMainBox());
    using IndiBoxParts::ToInt;
    const long long x = m_look.m_sPictureLocation == "LEFT" ? m_look.m_nPictureWidth + 1LL : 1;
    for (int i = 0; i < GetChildCount(); ++i) {
        CODComponent* pPart = GetChild(i);
        if (!pPart || !pPart->IsKindOf(RUNTIME_CLASS(CODTextComponent)))
            continue;
        auto* pText = static_cast<CODTextComponent*>(pPart);
        // The text box afresh at the room's width, upright in the box.
        pText->SetTransform(nullptr);
        const int nWidth = ToInt(static_cast<long long>(m_look.m_nWidth) - m_look.m_nPictureWidth - 3);
        const POINT corners[] = { { 0, 0 }, { nWidth, 0 }, { nWidth, 6 }, { 0, 6 } };
        pText->SetVertices(corners, 4);
        pText->UpdateRegion(FALSE);
        pText->SizeToText(8, nullptr);
        pText->MoveTo(ToInt(rcMain.left + x), ToInt(static_cast<long long>(rcMain.top) + y));
        CRect rcText;
        y = ToInt(y + static_cast<long long>(IndiBoxParts::HeightOf(pText->GetUprightBox(rcText))));
    }
    return y;
}

void CIndiBox::SetMainBoxBottom(int nBottom)
{
    // The corners are read and set in model coordinates; the bottom is one of the box's own.
    CODRectComponent* pRect = GetMainBox();
    CODTransform t;
    GetCompositeTransform(t);
    for (int nVertex : { 2, 3 }) {
        CPoint local = t.InverseTransformPoint(pRect->GetVertex(nVertex).x, pRect->GetVertex(nVertex).y);
        pRect->SetVertex(nVertex, t.TransformPoint(local.x, nBottom));
    }
    pRect->UpdateRegion(FALSE);
}

void CIndiBox::FollowFrameWidthRatio(int nOldHeight)
{
    if (m_bKeepFrameWidth || !HasProperty(INDI_PROP_FRAME_WIDTH_FIXED))
        return;
    m_look.m_bFrameWidthFixed = IntProperty(INDI_PROP_FRAME_WIDTH_FIXED, 0) != 0;
    // A box of no height has no ratio to follow.
    if (m_look.m_bFrameWidthFixed || nOldHeight <= 0)
        return;
    const int nNewHeight = IndiBoxParts::HeightOf(IndiBoxParts::LocalBox(GetMainBox()));
    const int nWidth = IntProperty(INDI_PROP_FRAME_WIDTH_V, 0);
    if (nWidth > 0) {
        m_look.m_nFrameWidthV = ScaleRounded(nWidth, double(nNewHeight) / double(nOldHeight));
        SetIntProperty(INDI_PROP_FRAME_WIDTH_V, m_look.m_nFrameWidthV);
    }
}

void CIndiBox::PlaceFrame(const CRect& rc)
{
    if (!m_pFrame || !HasProperty(INDI_PROP_FRAME_WIDTH_V) || !HasProperty(INDI_PROP_FRAME_WIDTH_H))
        return;
    m_look.m_nFrameWidthV = IntProperty(INDI_PROP_FRAME_WIDTH_V, 0);
    m_look.m_nFrameWidthH = IntProperty(INDI_PROP_FRAME_WIDTH_H, 0);
    if (m_look.m_nFrameWidthH <= 0)
        return;
    if (auto* pLocation = dynamic_cast<CODStringProperty*>(FindProperty(INDI_PROP_FRAME_LOCATION)))
        m_look.m_sFrameLocation = pLocation->GetString();
    m_pFrame->SetTransform(nullptr);
    m_pFrame->SetRect(FrameRect(rc));
}

bool CIndiBox::PlacePortsAtTargets()
{
    POINT targets[portCount];
    GetPortTargets(IndiBoxParts::ModelBox(this, IndiBoxParts::LocalBox(GetMainBox())), targets);
    const CODPortArray& ports = GetOwnPorts();
    bool bMoved = false;
    for (int i = 0; i < std::min(int(ports.GetCount()), int(portCount)); ++i) {
        CODPortComponent* pPort = ports.GetAt(i);
        if (pPort->GetLocation() == CPoint(targets[i]))
            continue;
        pPort->PlaceVertex(targets[i]); // its region is built with the box's, by LayOut
        PostPortEvent(pPort, 0, 1);
        bMoved = true;
    }
    return bMoved;
}

void CIndiBox::LayOut()
{
    if (!GetMainBox())
        return;
    if (HasProperty(INDI_PROP_MIN_BOX_HEIGHT))
        m_look.m_nMinBoxHeight = IntProperty(INDI_PROP_MIN_BOX_HEIGHT, 0);
    CRect rcMain;
    TakePartsOfBox(rcMain);
    const int nOldHeight = m_look.m_nHeight;
    int y = m_look.m_nLineWidth / 2;
    if (m_pPicture) {
        const CRect rcPicture = IndiBoxParts::LocalBox(m_pPicture);
        m_look.m_sPictureLocation = static_cast<long long>(rcPicture.left) - rcMain.left >= 6 ? "RIGHT" : "LEFT";
        m_look.m_nPictureWidth = IndiBoxParts::WidthOf(rcPicture);
        m_look.m_nPictureHeight = IndiBoxParts::HeightOf(rcPicture);
    } else {
        m_look.m_sPictureLocation = "NONE";
        m_look.m_nPictureWidth = m_look.m_nPictureHeight = 0;
    }
    {
        // Every part that moves or changes size would build the whole body again: it is built once
        // below, from all parts in their places. Nothing here reads the box's region.
        struct PlacingScope {
            bool& bFlag;
            const bool bWas = std::exchange(bFlag, true);
            ~PlacingScope() { bFlag = bWas; }
        } placing { m_bPlacingParts };
        y = LayOutLines(y);
        if (m_pPicture)
            y = std::max(y, IndiBoxParts::ToInt(m_look.m_nPictureHeight + 3LL));
        const int v = std::max(y, m_look.m_nMinBoxHeight);
        SetMainBoxBottom(IndiBoxParts::ToInt(static_cast<long long>(rcMain.top) + m_look.m_nLineWidth / 2 + v));
        FollowFrameWidthRatio(nOldHeight);
        rcMain = IndiBoxParts::LocalBox(GetMainBox());
        if (m_pPicture && m_look.m_sPictureLocation == "RIGHT")
            m_pPicture->MoveTo(
                IndiBoxParts::ToInt(static_cast<long long>(rcMain.left) + m_look.m_nWidth - m_look.m_nPictureWidth - 2),
                IndiBoxParts::ToInt(rcMain.top + 2LL));
        PlaceFrame(rcMain);
    }
    // The ports are placed first and the links told once, after the region is built: they route
    // around the box, and a link at two moved ports routes once.
    const bool bPortsMoved = PlacePortsAtTargets();
    UpdateRegion(TRUE);
    if (bPortsMoved) {
        CODConnectionMap map;
        map.AddSymbolConnections(this);
        NotifyConnections(&map);
    }
}

void CIndiBox::OnChildRegionChanged(CODComponent* pChild)
{
    if (!m_bPlacingParts)
        CSymbol::OnChildRegionChanged(pChild);
}

void CIndiBox::SetMinBoxHeight(int nHeight)
{
    m_look.m_nMinBoxHeight = nHeight;
    SetIntProperty(INDI_PROP_MIN_BOX_HEIGHT, nHeight);
    LayOut();
}

void CIndiBox::SetOuterHeight(int nHeight)
{
    m_look.m_nFrameWidthV = 0;
    if (HasProperty(INDI_PROP_FRAME_WIDTH_V)) {
        m_look.m_nFrameWidthV = IntProperty(INDI_PROP_FRAME_WIDTH_V, 0);
        auto* pLocation = dynamic_cast<CODStringProperty*>(FindProperty(INDI_PROP_FRAME_LOCATION));
        if (m_look.m_nFrameWidthV > 0 && pLocation) {
            m_look.m_sFrameLocation = pLocation->GetString();
            nHeight = IndiBoxParts::ToInt(
                nHeight - (m_look.m_sFrameLocation == "CENTER" ? 2LL : 1LL) * m_look.m_nFrameWidthV);
        }
    }
    // The frame keeps the width taken off: following the main rectangle's new height, it would make the
    // box another height than asked for, and the boxes of a levelled row differ by its rounding.
    const bool bWas = std::exchange(m_bKeepFrameWidth, true);
    SetMinBoxHeight(nHeight);
    m_bKeepFrameWidth = bWas;
}

void CIndiBox::Scale(float sx, float sy, float cx, float cy)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    if (IsResizing()) {
        CSymbol::Scale(sx, sy, cx, cy);
        return;
    }
    CODRectComponent* pRect = GetMainBox();
    if (!pRect)
        return;
    const int w = IndiBoxParts::WidthOf(IndiBoxParts::LocalBox(pRect));
    const int g = int(std::clamp(std::trunc(double(w) * sx), double(INT_MIN), double(INT_MAX)));
    // A box that would lose its width is left as it is, sizes and picture included.
    if (g < 1)
        return;
    if (sx == sy) {
        const struct {
            int nId;
            int& nField;
        } sizes[] = { { INDI_PROP_MIN_BOX_HEIGHT, m_look.m_nMinBoxHeight },
            { INDI_PROP_FRAME_WIDTH_V, m_look.m_nFrameWidthV }, { INDI_PROP_FRAME_WIDTH_H, m_look.m_nFrameWidthH } };
        for (const auto& size : sizes) {
            const int nValue = IntProperty(size.nId, 0);
            if (nValue > 0) {
                size.nField = ScaleRounded(nValue, sx);
                SetIntProperty(size.nId, size.nField);
            }
        }
        for (int i = 0; i < GetChildCount(); ++i) {
            if (auto* pImage = dynamic_cast<CODImageComponent*>(GetChild(i))) {
                pImage->Scale(sx, sy, 0.0f, 0.0f);
                break;
            }
        }
    }
    const int d = IndiBoxParts::ToInt(static_cast<long long>(g) - w);
    pRect->OffsetVertex(1, d, 0);
    pRect->UpdateRegion(FALSE);
    if (s_bLeftHandleResize)
        Translate(-d, 0);
    if (HasProperty(INDI_PROP_FRAME_WIDTH_FIXED)) {
        m_look.m_bFrameWidthFixed = IntProperty(INDI_PROP_FRAME_WIDTH_FIXED, 0) != 0;
        const int nWidth = IntProperty(INDI_PROP_FRAME_WIDTH_H, 0);
        // A uniform factor has scaled the width above already: the frame's width follows the factor once.
        if (!m_look.m_bFrameWidthFixed && nWidth > 0 && sx != sy) {
            m_look.m_nFrameWidthH = ScaleRounded(nWidth, sx);
            SetIntProperty(INDI_PROP_FRAME_WIDTH_H, m_look.m_nFrameWidthH);
        }
    }
    // LayOut builds the region; a deferred one is built when the box is laid out.
    if (s_nLayOutsDeferred == 0)
        LayOut();
}

void CIndiBox::GetHandles(CODPointArray& points, BOOL bVertices)
{
    CSymbol::GetHandles(points, bVertices);
    auto* pEdit = dynamic_cast<const CODEditProperties*>(FindProperty(OD_PROP_EDIT));
    if ((pEdit && !pEdit->GetCanStretch()) || points.GetSize() != 8)
        return;
    // The viewport draws and offers no handle whose x is -1.
    points[ODHandleTopCenter].x = -1;
    points[ODHandleBottomCenter].x = -1;
}
