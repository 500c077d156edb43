// Symbols: construction and copying, interfaces, making, ports, the overrides of the component and
// the record.
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/ODComponentStrings.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CMemFile.h"
#include <algorithm>
#include <climits>
#include <utility>

IMPLEMENT_SERIAL(CODSymbolComponent, CODComponent, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr DWORD kSymbolMarker = 0xFFFFFFFF;
constexpr DWORD kSymbolSchema = 2;
constexpr UINT kSymbolName = 22111;
constexpr UINT kComponentName = 22072;

// Reads a port or label that this symbol will own. One that a symbol lists already (another one, or
// this one in another of its lists) would have two owners: such a record is refused.
template <class T>
T* ReadOwnedPart(CArchive& ar, const CRuntimeClass* pClass)
{
    auto* pOb = static_cast<T*>(ar.ReadObject(pClass));
    if (pOb && pOb->GetOwner())
        AfxThrowArchiveException(CArchiveException::badIndex);
    return pOb;
}

int Clamp(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

DWORD ReadCount(CArchive& ar)
{
    DWORD nCount;
    ar >> nCount;
    // Each object reference takes at least two bytes.
    ar.CheckBytesLeft(ULONGLONG(nCount) * 2);
    return nCount;
}

} // namespace

CODSymbolComponent::CODSymbolComponent()
{
    CreateCenterPort();
    RegisterProperties();
}

CODSymbolComponent::CODSymbolComponent(const CODSymbolComponent& src)
    : CODSymbolComponent()
{
    CopyFrom(src);
}

CODSymbolComponent& CODSymbolComponent::operator=(const CODSymbolComponent& src)
{
    if (this != &src)
        CopyFrom(src);
    return *this;
}

CODSymbolComponent::~CODSymbolComponent()
{
    RemoveAllConnections();
    // Nobody is told about the ports: the centre port goes with them.
    ReleasePorts();
    DropCenterPort();
    RemoveAllLabels();
}

void CODSymbolComponent::CopyFrom(const CODSymbolComponent& src)
{
    CODComponent::operator=(src);
    if (m_pCenterPort && src.m_pCenterPort) {
        *m_pCenterPort = *src.m_pCenterPort;
        m_pCenterPort->SetOwner(this);
    }
    RemoveAllPorts();
    RemoveAllLabels();
    for (int i = 0; i < src.m_ports.GetCount(); ++i)
        AddPort(static_cast<CODPortComponent*>(src.m_ports.GetAt(i)->Clone()));
    for (int i = 0; i < src.m_labels.GetCount(); ++i)
        AppendLabel(static_cast<CODLabelComponent*>(src.m_labels.GetAt(i)->Clone()));
    // Adding the ports switched the centre port off; a copy keeps the source's choice.
    if (m_pCenterPort && src.m_pCenterPort)
        m_pCenterPort->EnablePort(src.m_pCenterPort->IsPortEnabled());
}

CODComponent* CODSymbolComponent::Clone() const { return new CODSymbolComponent(*this); }

BOOL CODSymbolComponent::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (CODComponent::QueryGuid(guid, ppvObj))
        return TRUE;
    if (guid == IID_IODConnectionEventListener) {
        *ppvObj = static_cast<IODConnectionEventListener*>(this);
        return TRUE;
    }
    if (guid == IID_IODNode) {
        *ppvObj = static_cast<IODNode*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

PropertyMap& CODSymbolComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODSymbolComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODComponent::GetClassPropertyMap());
}

// ---- Making

BOOL CODSymbolComponent::Create()
{
    if (m_pCenterPort)
        m_pCenterPort->Create(0, 0, 1);
    ODRegisterComponentStrings();
    FinishCreate(kSymbolName);
    return TRUE;
}

BOOL CODSymbolComponent::CreateFromSet(const CODComponentSet* pSet)
{
    if (pSet) {
        while (GetChildCount() > 0)
            RemoveChild(GetChildCount() - 1);
        // A copy: appending calls hooks that could change the caller's set.
        CODComponentSet members;
        members.Copy(*pSet);
        for (int i = 0; i < members.GetCount(); ++i)
            AppendChild(members.GetAt(i));
    }
    UpdateRegion(FALSE);
    ODRegisterComponentStrings();
    return SetTypeAndName(kComponentName);
}

BOOL CODSymbolComponent::LoadFromFile(LPCTSTR lpszPath)
{
    CFile file(lpszPath, CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
    file.Close();
    return TRUE;
}

BOOL CODSymbolComponent::LoadFromResource(UINT nResourceId, HINSTANCE hInstance)
{
    DWORD nSize = 0;
    const BYTE* pBytes = LockResourceBytes(hInstance, nResourceId, "Symbol", nSize);
    if (!pBytes)
        return FALSE;
    // Read only: a memory file that cannot grow never writes to the resource's bytes.
    CMemFile file(const_cast<BYTE*>(pBytes), UINT(nSize), 0);
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
    return TRUE;
}

BOOL CODSymbolComponent::LoadFromResource(UINT nResourceId)
{
    return LoadFromResource(nResourceId, AfxGetResourceHandle());
}

// ---- Ports

CODCirclePort* CODSymbolComponent::CreateCenterPort()
{
    DropCenterPort();
    m_pCenterPort = new CODCirclePort(this);
    m_pCenterPort->AddRef();
    m_pCenterPort->SetOutlineFlag(1);
    return m_pCenterPort;
}

void CODSymbolComponent::DropCenterPort()
{
    if (CODCirclePort* pPort = std::exchange(m_pCenterPort, nullptr)) {
        pPort->SetOwner(nullptr);
        pPort->Release();
    }
}

BOOL CODSymbolComponent::AddPort(CODPortComponent* pPort)
{
    if (!pPort || m_ports.IndexOf(pPort) >= 0)
        return FALSE;
    m_ports.Add(pPort);
    pPort->AddRef();
    pPort->SetOwner(this);
    OnPortsChanged();
    return TRUE;
}

BOOL CODSymbolComponent::RemovePortAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_ports.GetCount())
        AfxThrowInvalidArgException();
    CODPortComponent* pPort = m_ports.GetAt(nIndex);
    m_ports.RemoveAt(nIndex);
    if (!pPort)
        return FALSE;
    pPort->SetOwner(nullptr);
    pPort->Release();
    OnPortsChanged();
    return TRUE;
}

void CODSymbolComponent::RemoveAllPorts()
{
    if (ReleasePorts())
        OnPortsChanged();
}

bool CODSymbolComponent::ReleasePorts()
{
    // The list is emptied first, so that no port going away finds itself or the others still listed;
    // the centre port is told once, not once for every port.
    CODPortArray ports;
    ports.Copy(m_ports);
    m_ports.RemoveAll();
    for (int i = 0; i < ports.GetCount(); ++i) {
        if (CODPortComponent* pPort = ports.GetAt(i)) {
            pPort->SetOwner(nullptr);
            pPort->Release();
        }
    }
    return ports.GetCount() > 0;
}

int CODSymbolComponent::GetPortCount()
{
    // Counted without listing them: every port added or removed asks for the count.
    int nCount = m_ports.GetCount();
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pSymbol = AsSymbol(GetChild(i)))
            nCount += pSymbol->GetPortCount();
    }
    return nCount;
}

CODPortComponent* CODSymbolComponent::GetPortAt(int nIndex)
{
    CODPortArray ports;
    GetAllPorts(ports);
    return nIndex >= 0 && nIndex < ports.GetCount() ? ports.GetAt(nIndex) : nullptr;
}

void CODSymbolComponent::GetAllPorts(CODPortArray& ports)
{
    ports.Append(m_ports);
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pSymbol = AsSymbol(GetChild(i)))
            pSymbol->GetAllPorts(ports);
    }
}

void CODSymbolComponent::EnableCenterPort(BOOL bEnable)
{
    if (m_pCenterPort)
        m_pCenterPort->EnablePort(bEnable);
}

void CODSymbolComponent::ShowPorts(BOOL bShow)
{
    for (int i = 0; i < m_ports.GetCount(); ++i) {
        CODPortComponent* pPort = m_ports.GetAt(i);
        if (!pPort->SetIntValue(OD_PROP_VISIBLE, bShow)) {
            CODBoolProperty visible(OD_PROP_VISIBLE, bShow);
            pPort->SetProperty(&visible);
        }
    }
}

void CODSymbolComponent::OnPortsChanged()
{
    // A symbol with ports of its own has ports: its parts are asked only when it has none.
    if (m_pCenterPort)
        EnableCenterPort(m_ports.GetCount() == 0 && GetPortCount() == 0);
}

CODPortComponent* CODSymbolComponent::FindNearestPort(const CPoint& pt, int nTolerance)
{
    CODPortComponent* pBest = nullptr;
    int nBest = INT_MAX;
    auto distance = [&](CODPortComponent* pPort) {
        CPoint at = pPort->GetLocation();
        return GetDistance(at.x, at.y, pt.x, pt.y);
    };
    for (int i = 0; i < m_ports.GetCount(); ++i) {
        CODPortComponent* pPort = m_ports.GetAt(i);
        if (!pPort->IsPortEnabled() || !pPort->HitTest(pt, nTolerance))
            continue;
        int d = distance(pPort);
        if (d < nBest) {
            pBest = pPort;
            nBest = d;
        }
    }
    if (m_pCenterPort && m_pCenterPort->IsPortEnabled()) {
        // A point anywhere inside a symbol without ports finds its centre port.
        if (!pBest && BoundsContainPoint(pt))
            return m_pCenterPort;
        if (m_pCenterPort->HitTest(pt, nTolerance) && distance(m_pCenterPort) < nBest)
            pBest = m_pCenterPort;
    }
    for (int i = 0; !pBest && i < GetChildCount(); ++i) {
        if (auto* pSymbol = AsSymbol(GetChild(i)))
            pBest = pSymbol->FindNearestPort(pt, nTolerance);
    }
    return pBest;
}

BOOL CODSymbolComponent::MovePort(CODPortComponent* pPort, int dx, int dy)
{
    if (!pPort)
        return FALSE;
    CPoint at = pPort->GetLocation();
    pPort->SetLocation(CPoint(AddClamped(at.x, dx), AddClamped(at.y, dy)));
    PostPortEvent(pPort, 0, 1);
    CODConnectionMap map;
    map.AddSymbolConnections(this);
    NotifyConnections(&map);
    return TRUE;
}

// ---- Overrides of the component

void CODSymbolComponent::InitChildEditProperties(CODComponent* pChild)
{
    CODEditProperties edit;
    if (auto* pEdit = dynamic_cast<CODEditProperties*>(pChild->FindProperty(OD_PROP_EDIT)))
        edit = *pEdit;
    edit.SetCanSelect(FALSE);
    pChild->SetProperty(&edit);
}

void CODSymbolComponent::Scale(float sx, float sy, float cx, float cy)
{
    CODTransform scaling;
    scaling.ScaleAt(sx, sy, cx, cy);
    // A copy: moving a label may make its owner recompute, which does not change the list, but a
    // derived class's hooks might.
    CODLabelArray labels;
    labels.Copy(m_labels);
    for (int i = 0; i < labels.GetCount(); ++i) {
        CODLabelComponent* pLabel = labels.GetAt(i);
        if (!pLabel)
            continue;
        const CRect rc = pLabel->GetBounds();
        const long long w = static_cast<long long>(rc.right) - rc.left, h = static_cast<long long>(rc.bottom) - rc.top;
        CPoint centre = scaling.TransformPoint(Clamp(rc.left + w / 2), Clamp(rc.top + h / 2));
        pLabel->SetOrigin(Clamp(centre.x - w / 2), Clamp(centre.y - h / 2));
    }
    CODComponent::Scale(sx, sy, cx, cy);
}

int CODSymbolComponent::GetDependents(CODComponentSet& comps)
{
    int nAdded = CODComponent::GetDependents(comps);
    for (int i = 0; i < m_labels.GetCount(); ++i) {
        CODLabelComponent* pLabel = m_labels.GetAt(i);
        if (pLabel && comps.IndexOf(pLabel) < 0) {
            comps.Add(pLabel);
            ++nAdded;
        }
    }
    return nAdded;
}

void CODSymbolComponent::DrawContents(CDC* pDC)
{
    CODComponent::DrawContents(pDC);
    DrawPorts(pDC);
}

void CODSymbolComponent::DrawPorts(CDC* pDC)
{
    for (int i = 0; i < m_ports.GetCount(); ++i)
        m_ports.GetAt(i)->Draw(pDC);
}

void CODSymbolComponent::GetShapeRegion(CODRgn& rgn) const
{
    // The parts' own shapes (in this symbol's coordinates), not their stored regions (in model
    // coordinates), so that nothing stored is disturbed. Without a transform they are gathered in rgn
    // itself; its bounds are then their union, as a copy's would be.
    const CODTransform* pTransform = GetTransform();
    CODRgn gathered;
    CODRgn& shape = pTransform ? gathered : rgn;
    shape.RemoveAll();
    CODRgn part;
    for (int i = 0; i < GetChildCount(); ++i) {
        GetChild(i)->GetShapeRegion(part);
        shape.AddRgn(part);
    }
    for (int i = 0; i < m_ports.GetCount(); ++i) {
        m_ports.GetAt(i)->GetShapeRegion(part);
        shape.AddRgn(part);
    }
    if (pTransform)
        rgn = shape.Transform(pTransform);
}

void CODSymbolComponent::OnAdded(CODComponent* pParent)
{
    CODComponent::OnAdded(pParent);
    if (pParent) {
        // A copy: inserting a label runs its hooks, which come back to this list.
        CODLabelArray labels;
        labels.Copy(m_labels);
        for (int i = 0; i < labels.GetCount(); ++i) {
            CODLabelComponent* pLabel = labels.GetAt(i);
            int nIndex = ParentIndex(pParent);
            if (nIndex >= 0 && pParent->GetChildIndex(pLabel) < 0)
                pParent->InsertChild(pLabel, std::min(nIndex + i + 1, pParent->GetChildCount()));
        }
    }
    AttachConnectionsAtOtherEnds();
}

void CODSymbolComponent::OnRemoved(CODComponent* pParent)
{
    CODComponent::OnRemoved(pParent);
    {
        CODConnectionMap map;
        map.AddSymbolConnections(this);
        PostPortEvents(1, 1);
        NotifyConnections(&map);
        DetachConnectionsAtOtherEnds();
        if (pParent) {
            for (int i = 0; i < m_labels.GetCount(); ++i) {
                CODLabelComponent* pLabel = m_labels.GetAt(i);
                // Out of the list and ownerless for the removal, so that it does not reach back here.
                SmartPtr<CODLabelComponent> hold(pLabel);
                m_labels.SetAt(i, nullptr);
                pLabel->SetOwner(nullptr);
                pParent->RemoveDirectChild(pLabel);
                m_labels.SetAt(i, pLabel);
                pLabel->SetOwner(this);
            }
        }
    }
}

void CODSymbolComponent::OnTransformChanged()
{
    UpdateRegion(TRUE);
    PostPortEvents(0, 1);
}

void CODSymbolComponent::OnGroup(CODComponent* pGroup)
{
    CODComponent::OnGroup(pGroup);
    if (pGroup && !dynamic_cast<CODSymbolComponent*>(pGroup))
        DisconnectAllExcept(pGroup->GetChildren());
}

CPoint CODSymbolComponent::SetOrigin(int x, int y)
{
    GeometryChange change(this);
    const CPoint origin = GetOrigin();
    const int dx = Clamp(static_cast<long long>(x) - origin.x), dy = Clamp(static_cast<long long>(y) - origin.y);
    CODComponent::SetOrigin(x, y);
    // Each child symbol moves its own ports.
    for (int i = 0; i < m_ports.GetCount(); ++i)
        m_ports.GetAt(i)->OffsetOrigin(dx, dy);
    return origin;
}

CPoint CODSymbolComponent::OffsetOrigin(int dx, int dy)
{
    GeometryChange change(this);
    CPoint origin = CODComponent::OffsetOrigin(dx, dy);
    for (int i = 0; i < m_ports.GetCount(); ++i)
        m_ports.GetAt(i)->OffsetOrigin(dx, dy);
    return origin;
}

int CODSymbolComponent::ParentIndex(CODComponent* pParent) const
{
    return pParent ? pParent->GetChildIndex(this) : -1;
}

// ---- Record

void CODSymbolComponent::EmptyForLoading()
{
    RemoveAllConnections();
    // Nobody is told about the ports: the centre port goes with them.
    ReleasePorts();
    DropCenterPort();
    RemoveAllLabels();
}

void CODSymbolComponent::ReadLists(CArchive& ar)
{
    DWORD nLabels;
    ar >> nLabels;
    if (nLabels == kSymbolMarker) {
        DWORD dwSchema;
        ar >> dwSchema >> nLabels;
    }
    ar.CheckBytesLeft(ULONGLONG(nLabels) * 2);
    for (DWORD i = 0; i < nLabels; ++i) {
        CODLabelComponent* pLabel = ReadOwnedPart<CODLabelComponent>(ar, RUNTIME_CLASS(CODLabelComponent));
        if (pLabel) {
            pLabel->AddRef();
            m_labels.Add(pLabel);
            pLabel->SetOwner(this);
        }
    }
    // The arrays take the room of a symbol's whole lists at the first entry, rather than growing by a
    // few at a time.
    const DWORD nPorts = ReadCount(ar);
    m_ports.SetSize(0, RoomAhead(nPorts));
    for (DWORD i = 0; i < nPorts; ++i) {
        CODPortComponent* pPort = ReadOwnedPart<CODPortComponent>(ar, RUNTIME_CLASS(CODPortComponent));
        if (pPort) {
            pPort->AddRef();
            m_ports.Add(pPort);
            pPort->SetOwner(this);
        }
    }
    // Every symbol has its centre port: a record without one is not a symbol's.
    CODCirclePort* pCenter = ReadOwnedPart<CODCirclePort>(ar, RUNTIME_CLASS(CODCirclePort));
    if (!pCenter)
        AfxThrowArchiveException(CArchiveException::genericException);
    pCenter->AddRef();
    m_pCenterPort = pCenter;
    pCenter->SetOwner(this);
    const DWORD nConnections = ReadCount(ar);
    m_connections.SetSize(0, RoomAhead(nConnections));
    for (DWORD i = 0; i < nConnections; ++i) {
        auto* pConnection = static_cast<CODConnection*>(ar.ReadObject(RUNTIME_CLASS(CODConnection)));
        if (pConnection) {
            pConnection->AddRef();
            m_connections.Add(pConnection);
        }
    }
}

void CODSymbolComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSymbolMarker << kSymbolSchema << DWORD(m_labels.GetCount());
        for (int i = 0; i < m_labels.GetCount(); ++i)
            ar << static_cast<const CObject*>(m_labels.GetAt(i));
        ar << DWORD(m_ports.GetCount());
        for (int i = 0; i < m_ports.GetCount(); ++i)
            ar << static_cast<const CObject*>(m_ports.GetAt(i));
        ar << static_cast<const CObject*>(m_pCenterPort);
        ar << DWORD(m_connections.GetCount());
        for (int i = 0; i < m_connections.GetCount(); ++i)
            ar << static_cast<const CObject*>(m_connections.GetAt(i));
        CODComponent::Serialize(ar);
        return;
    }
    EmptyForLoading();
    ReadLists(ar);
    CODComponent::Serialize(ar);
}
