// Copying a component and its archive record.
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The schema word of the current record layout.
constexpr DWORD kComponentSchema = 2;

// The room a list read from a record makes at once. More than a chart's records hold in any list but
// the model's own children, so that theirs take exactly the room they need in one allocation; few
// enough that records nested in one another's lists, each claiming far more than it holds, take room
// of the order of their own bytes (a component's record takes 36 before its children).
constexpr DWORD kRoomAhead = 16;

void ReleaseHeldProperty(CObject* pOb) { static_cast<CODProperty*>(pOb)->Release(); }

// Reads one property reference. A new property object is also held by the archive until the file is
// read: the model renumbers a loaded child's tab index as soon as the child is attached, which lets
// go of the loaded object while a later component may still name it by a back-reference.
CODProperty* ReadProperty(CArchive& ar)
{
    DWORD nLoaded = ar.GetLoadCount();
    auto* pProp = static_cast<CODProperty*>(ar.ReadObject(RUNTIME_CLASS(CODProperty)));
    if (pProp && ar.GetLoadCount() != nLoaded) {
        ar.HoldLoadedObject(pProp, ReleaseHeldProperty);
        pProp->AddRef();
    }
    return pProp;
}

void WriteRect(CArchive& ar, const CRect& rc) { ar << int(rc.left) << int(rc.top) << int(rc.right) << int(rc.bottom); }

CRect ReadRect(CArchive& ar)
{
    int l, t, r, b;
    ar >> l >> t >> r >> b;
    return CRect(l, t, r, b);
}

} // namespace

CODComponent& CODComponent::operator=(const CODComponent& src)
{
    if (this == &src)
        return *this;
    // Everything taken from the source first: src may lie in the subtree that is about to be removed.
    std::vector<SmartPtr<CODProperty>> properties = src.m_properties;
    CODTransform* pTransform = src.m_pTransform ? new CODTransform(*src.m_pTransform) : nullptr;
    std::vector<CODComponent*> clones;
    for (int i = 0; i < src.m_children.GetCount(); ++i) {
        if (const CODComponent* pChild = src.m_children.GetAt(i))
            clones.push_back(pChild->Clone());
    }
    DWORD dwId = src.m_dwId;
    BOOL bTracking = src.m_bTracking;
    CRect rcBounds = src.m_rcBounds;

    GeometryChange change(this);
    m_dwId = dwId;
    m_bTracking = bTracking;
    m_rcBounds = rcBounds;
    RemoveAllChildren();
    SetAttached(nullptr);
    SetTransform(pTransform);
    // The same objects in the same order: a lookup of an id held twice finds the same one in the copy.
    m_properties = std::move(properties);
    NoteAllProperties();
    for (CODComponent* pClone : clones)
        AppendChild(pClone);
    return *this;
}

CODComponent* CODComponent::Clone() const { return new CODComponent(*this); }

void CODComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kComponentSchema << m_dwId;
        WriteRect(ar, m_rcBounds);
        ar << static_cast<const CObject*>(m_pTransform);
        ar << DWORD(m_properties.size());
        for (const SmartPtr<CODProperty>& pProp : m_properties)
            ar << static_cast<const CObject*>(static_cast<CODProperty*>(pProp));
        int nChildren = 0;
        for (int i = 0; i < m_children.GetCount(); ++i)
            nChildren += m_children.GetAt(i) != nullptr;
        ar << DWORD(nChildren);
        for (int i = 0; i < m_children.GetCount(); ++i) {
            if (const CODComponent* pChild = m_children.GetAt(i))
                ar << static_cast<const CObject*>(pChild);
        }
        ar << m_pAttached;
        return;
    }

    GeometryChange change(this);
    DWORD dwSchema;
    ar >> dwSchema;
    // A later layout is unknown: reading it as this one would misread every field after the header.
    if (dwSchema > kComponentSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_properties.clear();
    ar >> m_dwId;
    if (dwSchema >= 2) {
        m_rcBounds = ReadRect(ar);
        SetTransform(static_cast<CODTransform*>(ar.ReadOwnedObject(RUNTIME_CLASS(CODTransform))));
    } else {
        ReadLegacyHeader(ar);
    }

    DWORD nProps;
    ar >> nProps;
    // Each object reference takes at least two bytes.
    ar.CheckBytesLeft(ULONGLONG(nProps) * 2);
    // The list of a new component has room for more than most records hold: a chart's hundreds of
    // thousands of components keep only the room their records need.
    const size_t nRoom = m_properties.size() + RoomAhead(nProps);
    if (m_properties.capacity() != nRoom) {
        std::vector<SmartPtr<CODProperty>> exact;
        exact.reserve(nRoom);
        std::move(m_properties.begin(), m_properties.end(), std::back_inserter(exact));
        m_properties.swap(exact);
    }
    for (DWORD i = 0; i < nProps; ++i) {
        CODProperty* pProp = ReadProperty(ar);
        // Counted objects may be shared; a null entry (a damaged record) is dropped.
        if (pProp)
            AppendProperty(pProp);
    }

    DWORD nChildren;
    ar >> nChildren;
    ar.CheckBytesLeft(ULONGLONG(nChildren) * 2);
    RemoveAllChildren();
    m_children.SetSize(0, RoomAhead(nChildren));
    for (DWORD i = 0; i < nChildren; ++i) {
        CODComponent* pChild = static_cast<CODComponent*>(ar.ReadObject(RUNTIME_CLASS(CODComponent)));
        if (!pChild)
            continue; // a damaged record: the tree never holds null children
        // A new object always qualifies; a back-reference to a component already in a tree would
        // have a second owner (the archive refuses one whose record is still being read).
        if (!CanAdopt(pChild))
            AfxThrowArchiveException(CArchiveException::badIndex);
        AttachLoadedChild(pChild);
    }

    ReadAttached(ar);
}

DWORD CODComponent::RoomAhead(DWORD nClaimed) { return std::min(nClaimed, kRoomAhead); }

void CODComponent::ReadLegacyHeader(CArchive& ar)
{
    CString strType, strName;
    ar >> strType;
    AppendProperty(new CODStringProperty(OD_PROP_TYPE, strType));
    ar >> strName;
    AppendProperty(new CODStringProperty(OD_PROP_NAME, strName));
    m_rcBounds = ReadRect(ar);
    SetTransform(static_cast<CODTransform*>(ar.ReadOwnedObject(RUNTIME_CLASS(CODTransform))));
    int nVisible;
    ar >> nVisible;
    AppendProperty(new CODBoolProperty(OD_PROP_VISIBLE, nVisible));
}
