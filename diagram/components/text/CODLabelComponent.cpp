/*
 * Keeps a text label in step with the symbol that owns it. When the region is computed, the label
 * measures itself, asks the owner for a position, shifts its transform there and computes the
 * region again. Changes of region, orientation or membership are passed on to the owner through
 * RecalcLabelBounds. The owner pointer may be null, and the label then behaves as a plain text.
 */
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CODLabelComponent, CODTextComponent, VERSIONABLE_SCHEMA | 2)

namespace {
constexpr DWORD kLabelSchema = 2;
constexpr UINT kLabelName = 22091;
} // namespace

CODLabelComponent::CODLabelComponent()
{
    CODBoolProperty orientation(OD_PROP_ENABLE_TEXT_ORIENTATION, FALSE);
    AddProperty(&orientation);
    RegisterProperties();
}

CODLabelComponent::CODLabelComponent(CODSymbolComponent* pOwner)
    : CODLabelComponent()
{
    m_pOwner = pOwner;
}

CODLabelComponent::CODLabelComponent(int nControlPoint)
    : CODLabelComponent()
{
    // The delegated constructor has stored FALSE, which this replaces. There is no owner yet, so
    // the label does not count as placed and neither call tries to move it.
    EnableTextOrientation(TRUE);
    SetControlPoint(nControlPoint);
}

CODLabelComponent::CODLabelComponent(const CODLabelComponent& src)
    : CODTextComponent(src)
    , m_pOwner(src.m_pOwner)
{
    RegisterProperties();
}

CODLabelComponent& CODLabelComponent::operator=(const CODLabelComponent& src)
{
    if (this != &src) {
        CODTextComponent::operator=(src);
        m_pOwner = src.m_pOwner;
    }
    return *this;
}

PropertyMap& CODLabelComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODLabelComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    SmartPtr<IEnumeration> pBool = new foundation::CBoolEnumeration;
    bool bDone = GetClassPropertyMap().Merge(CODTextComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_ORIENTATION, "Orientation",
            "Returns/sets values that determine the orientation properties of a component.", accessor, VT_EMPTY, 16)
        && RegisterProperty(OD_PROP_ENABLE_TEXT_ORIENTATION, 22232, 22233, accessor, VT_BOOL, 8, pBool);
    // A partial registration is thrown away, so the next label constructed repeats it in full.
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

BOOL CODLabelComponent::Create(CDC* pDC)
{
    CDC screen;
    // Without a context from the caller, a screen-compatible one is used for measuring. If that
    // cannot be made either, CreateAtPoint receives null.
    if (!pDC && screen.CreateCompatibleDC(nullptr))
        pDC = &screen;
    BOOL bCreated = CreateAtPoint(0, 0, pDC);
    // SetTypeAndName stands first in the condition so that the label is named even when
    // CreateAtPoint has failed.
    return SetTypeAndName(kLabelName) && bCreated;
}

void CODLabelComponent::SetControlPoint(int nControlPoint)
{
    CODOrientationProperties orientation;
    orientation.SetControlPoint(nControlPoint);
    SetProperty(&orientation);
}

void CODLabelComponent::EnableTextOrientation(BOOL bEnable)
{
    // An existing value is changed in place; a whole property object is set only when that does
    // not succeed.
    if (!SetIntValue(OD_PROP_ENABLE_TEXT_ORIENTATION, bEnable)) {
        CODBoolProperty orientation(OD_PROP_ENABLE_TEXT_ORIENTATION, bEnable);
        SetProperty(&orientation);
    }
}

BOOL CODLabelComponent::IsTextOrientationEnabled()
{
    int nValue = 0;
    return GetIntProperty(OD_PROP_ENABLE_TEXT_ORIENTATION, nValue) ? nValue : FALSE;
}

// The flag must be exactly 1. A record can bring in another nonzero value, and such a label stays
// where its own transform puts it.
bool CODLabelComponent::IsPlaced() { return m_pOwner && IsTextOrientationEnabled() == 1; }

int CODLabelComponent::MoveToOwnerPosition()
{
    if (!IsPlaced())
        return 0;
    // The owner's answer is where the top-left of the bounds should go, so m_rcBounds must be
    // current. With an answer of (120, 80) and bounds starting at (100, 50), the existing
    // transform is shifted by (20, 30). The bounds are not updated here; ComputeRegion does that
    // afterwards.
    CPoint pt = m_pOwner->GetLabelPosition(this);
    auto* pTransform = new CODTransform;
    CopyTransform(*pTransform);
    // Clamped: a loaded label or owner may lie anywhere in the int range.
    auto gap = [](long long a, long long b) { return int(std::clamp<long long>(a - b, INT_MIN, INT_MAX)); };
    pTransform->Translate(gap(pt.x, m_rcBounds.left), gap(pt.y, m_rcBounds.top));
    SetTransform(pTransform);
    return 1;
}

int CODLabelComponent::OffsetSpacing(int dx, int dy)
{
    int nHorz = 0, nVert = 0;
    GetIntProperty(OD_PROP_ORIENTATION_HORZSPACING, nHorz);
    GetIntProperty(OD_PROP_ORIENTATION_VERTSPACING, nVert);
    // The spacing grows by the drag, so 5 dragged by 10 becomes 15. A spacing that cannot be read
    // counts as 0. The label itself moves only when OnTransformChanged recomputes the region.
    SetIntValue(OD_PROP_ORIENTATION_HORZSPACING, AddClamped(nHorz, dx));
    SetIntValue(OD_PROP_ORIENTATION_VERTSPACING, AddClamped(nVert, dy));
    OnTransformChanged();
    return 1;
}

int CODLabelComponent::CanGroup(CODComponentSet*) { return 0; }

void CODLabelComponent::OnOrientationChanged(int nId)
{
    if ((nId == OD_PROP_ORIENTATION || nId == OD_PROP_LINE_ORIENTATION) && IsPlaced()) {
        UpdateRegion(TRUE);
        if (m_pOwner)
            m_pOwner->RecalcLabelBounds(this);
    }
}

void CODLabelComponent::SetProperty(const CODProperty* pProp)
{
    // ChangeProperty reacts to a successful change itself, so returning here avoids a second
    // reaction. Only when it returns 0 is the property set as a whole and the reaction started
    // below.
    if (!pProp || ChangeProperty(pProp, 0xFFFF))
        return;
    CODTextComponent::SetProperty(pProp);
    OnOrientationChanged(pProp->GetId());
}

int CODLabelComponent::ChangeProperty(const CODProperty* pProp, DWORD dwMask)
{
    int nResult = CODTextComponent::ChangeProperty(pProp, dwMask);
    if (nResult)
        OnOrientationChanged(pProp->GetId());
    return nResult;
}

const CODRgn& CODLabelComponent::UpdateRegion(BOOL bNotify)
{
    const CODRgn& rgn = CODTextComponent::UpdateRegion(bNotify);
    // The owner is told whatever bNotify says; the flag reaches only the base call.
    if (m_pOwner)
        m_pOwner->RecalcLabelBounds(this);
    return rgn;
}

const CODRgn& CODLabelComponent::ComputeRegion()
{
    // Kept because the region is computed twice below; the previous bounds must be those from
    // before the call, not the intermediate ones.
    const CRect rcBefore = GetBounds();
    // Where the label stands now gives its size, which the owner needs to place it.
    PushTransform();
    BuildRegion(m_rgn);
    PopTransform();
    // MoveToOwnerPosition reads these bounds, so they must be set before it runs. The base call
    // after it then computes the region at the new place.
    m_rcBounds = m_rgn.GetBounds();
    MoveToOwnerPosition();
    CODTextComponent::ComputeRegion();
    SetPreviousBounds(rcBefore);
    return m_rgn;
}

void CODLabelComponent::OnAdded(CODComponent* pParent)
{
    CODTextComponent::OnAdded(pParent);
    if (CODSymbolComponent* pOwner = m_pOwner) {
        pOwner->AppendLabel(this);
        pOwner->RecalcLabelBounds(this);
    }
}

void CODLabelComponent::OnRemoved(CODComponent* pParent)
{
    CODTextComponent::OnRemoved(pParent);
    // The local copy is needed because the owner clears m_pOwner when the label leaves its list,
    // yet it must still be told afterwards.
    if (CODSymbolComponent* pOwner = m_pOwner) {
        pOwner->RemoveLabel(this);
        pOwner->RecalcLabelBounds(this);
    }
}

void CODLabelComponent::OnTransformChanged()
{
    // The base version is called directly, since the override would tell the owner here as well.
    // The parent is told last, after the owner has recalculated.
    CODTextComponent::UpdateRegion(FALSE);
    if (m_pOwner)
        m_pOwner->RecalcLabelBounds(this);
    if (CODComponent* pParent = GetParent())
        pParent->OnChildRegionChanged(this);
}

CODComponent* CODLabelComponent::Clone() const { return new CODLabelComponent(*this); }

void CODLabelComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLabelSchema;
        CODTextComponent::Serialize(ar);
        return;
    }
    DWORD dwSchema;
    ar >> dwSchema;
    int nOldOrientation = 0;
    // The old flag precedes the text part in the record, so it is read now and held until that
    // part has been loaded.
    if (dwSchema <= 1)
        ar >> nOldOrientation;
    CODTextComponent::Serialize(ar);
    if (dwSchema <= 1) {
        CODBoolProperty orientation(OD_PROP_ENABLE_TEXT_ORIENTATION, nOldOrientation);
        AddProperty(&orientation);
    }
}
