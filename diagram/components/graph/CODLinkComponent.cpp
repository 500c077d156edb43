// Links: construction, making, ends and connections, following, the shape line, labels along it, the
// graph edge and the record.
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/components/ODComponentStrings.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLineLinkShape.h"
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CODLinkComponent, CODSymbolComponent, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kLinkSchema = 1;
constexpr UINT kLinkName = 22098;
// The constructor adds the ports in this order, so these values are also the places of the ends in
// the own port list.
constexpr int kTail = 0;
constexpr int kHead = 1;

} // namespace

CODLinkComponent::CODLinkComponent()
{
    for (int i = 0; i < 2; ++i) {
        auto* pPort = new CODCirclePort(this);
        CODBoolProperty hidden(OD_PROP_VISIBLE, FALSE);
        pPort->SetProperty(&hidden);
        AddPort(pPort);
    }
    CODIntProperty spacing(OD_PROP_LINK_SPACING, 0);
    AddProperty(&spacing);
    // Inside the constructor this call reaches this class's own version, which ends in
    // ForceFollowing; that is how a new link gets its two following properties.
    ApplyProperties(nullptr);
    RegisterProperties();
}

CODLinkComponent::CODLinkComponent(const CODLinkComponent& src)
    : CODSymbolComponent(src)
{
    // The base copies the children but knows nothing of m_pShape, which would stay null without
    // this search.
    FindShape();
    RegisterProperties();
}

CODLinkComponent& CODLinkComponent::operator=(const CODLinkComponent& src)
{
    if (this != &src) {
        CODSymbolComponent::operator=(src);
        FindShape();
    }
    return *this;
}

CODLinkComponent::~CODLinkComponent()
{
    // The link holds a reference of its own besides the child list's. The member is emptied first,
    // so nothing run by the release can reach the shape through it.
    if (IODLinkShape* pShape = std::exchange(m_pShape, nullptr))
        pShape->Release();
}

CODComponent* CODLinkComponent::Clone() const { return new CODLinkComponent(*this); }

// The pointer leaves as void*, so each cast must choose the base that the asker will cast back to;
// a plain this would point at the wrong part of the object.
BOOL CODLinkComponent::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IODEdge) {
        *ppvObj = static_cast<IODEdge*>(this);
        return TRUE;
    }
    if (guid == IID_IODNode) {
        *ppvObj = static_cast<IODNode*>(this);
        return TRUE;
    }
    if (guid == IID_IODPoints || guid == IID_IODVertices) {
        *ppvObj = static_cast<IODVertices*>(this);
        return TRUE;
    }
    return CODSymbolComponent::QueryGuid(guid, ppvObj);
}

PropertyMap& CODLinkComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODLinkComponent::RegisterProperties()
{
    // Set only after the merge and the three registrations all succeed. A failure empties the map,
    // so the next link constructed starts from nothing and not from a half-filled map.
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    SmartPtr<IEnumeration> pBool = new foundation::CBoolEnumeration;
    bool bDone = GetClassPropertyMap().Merge(CODSymbolComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_FOLLOW_CONNECTION, 22262, 22263, accessor, VT_BOOL, 8, pBool)
        && RegisterProperty(OD_PROP_ANCHOR_ENDPOINTS, 22264, 22265, accessor, VT_BOOL, 8, pBool)
        && RegisterProperty(OD_PROP_LINK_SPACING, 22280, 22281, accessor, VT_I4, 1);
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

void CODLinkComponent::ForceFollowing()
{
    // Turned on whatever an applied set held, because OnTransformChanged reads the anchor property
    // to choose between keeping the ends on their ports and announcing a move.
    for (int nId : { OD_PROP_FOLLOW_CONNECTION, OD_PROP_ANCHOR_ENDPOINTS }) {
        CODBoolProperty on(nId, TRUE);
        SetProperty(&on);
    }
}

void CODLinkComponent::ApplyProperties(const CODPropertySet* pProps)
{
    CODSymbolComponent::ApplyProperties(pProps);
    ForceFollowing();
}

// ---- Making

BOOL CODLinkComponent::CreateFromPorts(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    CODPointArray points;
    points.Add(pTailPort ? pTailPort->GetLocation() : CPoint(0, 0));
    points.Add(pHeadPort ? pHeadPort->GetLocation() : CPoint(0, 0));
    return CreateFromArray(&points, pTailPort, pHeadPort);
}

BOOL CODLinkComponent::CreateOrthogonal(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    // The path is laid out once, when both ends are connected: one laid out between the bare points
    // before would be thrown away.
    const POINT ends[2]
        = { pTailPort ? pTailPort->GetLocation() : CPoint(0, 0), pHeadPort ? pHeadPort->GetLocation() : CPoint(0, 0) };
    // The smart pointer keeps the new shape alive until SetLinkShape has taken its own reference.
    SmartPtr<CODOrthogonalLinkShape> pShape = new CODOrthogonalLinkShape;
    pShape->CreateUnrouted(ends, 2);
    SetLinkShape(pShape);
    // Null points tell CreateFromArray to leave the vertices of the shape just set as they are.
    return CreateFromArray(nullptr, pTailPort, pHeadPort);
}

BOOL CODLinkComponent::CreateOrthogonalPattern()
{
    // Each end port gets its enabled flag where connecting gives it one, before the flags that making
    // the ports adds: a copy that connects then lists its ports' properties as a link made connected.
    for (int nIndex : { kTail, kHead })
        EndPort(nIndex)->EnablePort(TRUE);
    return CreateOrthogonal(nullptr, nullptr);
}

BOOL CODLinkComponent::ConnectCopy(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    if (!pTailPort || !pHeadPort || !m_pShape)
        return FALSE;
    // ConnectEnds reports nothing back, so success is read afterwards from whether each end has a
    // connection.
    ConnectEnds(pTailPort, pHeadPort);
    // A made link keeps a refused end where the port is, and lists no enabled flag there.
    if (!EndConnection(kTail) || !EndConnection(kHead))
        return FALSE;
    // The layout that OnConnect would do was held back while the ends were connected, so it is
    // done here. The end ports are only moved, not made again.
    Reroute();
    SnapEndsToPorts();
    UpdateRegion(FALSE);
    return TRUE;
}

// The shape must be set before this is called: an unconnected end takes its place from m_pShape,
// which is not tested here.
void CODLinkComponent::CreateEndPorts(BOOL bUnselectable)
{
    // Where SnapEndsToPorts would put them; each end port is made there and its region built once.
    CODPortComponent* pTail = GetTailConnectedPort();
    CODPortComponent* pHead = GetHeadConnectedPort();
    const CPoint tailAt = pTail ? pTail->GetLocation() : m_pShape->GetStartPoint();
    const CPoint headAt = pHead ? pHead->GetLocation() : m_pShape->GetEndPoint();
    for (int nIndex : { kHead, kTail }) {
        const CPoint at = nIndex == kHead ? headAt : tailAt;
        auto* pPort = dynamic_cast<CODCirclePort*>(EndPort(nIndex));
        // An end port of another class has no circle to make, so it is only moved, and its edit
        // property stays as it is even with bUnselectable.
        if (!pPort) {
            EndPort(nIndex)->SetLocation(at);
            continue;
        }
        pPort->Create(at.x, at.y, 1);
        if (!bUnselectable)
            continue;
        // From the port's own edit object, so that it still cannot be rotated or scaled.
        CODEditProperties edit;
        if (auto* pEdit = dynamic_cast<CODEditProperties*>(pPort->FindProperty(OD_PROP_EDIT)))
            edit = *pEdit;
        edit.SetCanSelect(FALSE);
        pPort->SetProperty(&edit);
    }
}

BOOL CODLinkComponent::CreateFromArray(
    const CODPointArray* pPoints, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    // Without a shape a straight one is made, empty if pPoints is null. An existing shape keeps
    // its kind and takes the points, or keeps its own vertices if pPoints is null.
    if (!m_pShape) {
        SmartPtr<CODLineLinkShape> pShape = new CODLineLinkShape;
        CODPointArray none;
        pShape->CreateFromArray(pPoints ? *pPoints : none);
        SetLinkShape(pShape);
    } else if (pPoints) {
        if (IODVertices* pVertices = ShapeVertices())
            pVertices->SetVertices(*pPoints);
    }
    // The order counts: routing needs the connections, the end ports of unconnected ends are
    // placed from the routed shape, and the region is built last from the finished parts.
    ConnectEnds(pTailPort, pHeadPort);
    Reroute();
    CreateEndPorts(TRUE);
    UpdateRegion(FALSE);
    // The name is given by string id, so the strings are registered before it is used.
    ODRegisterComponentStrings();
    return SetTypeAndName(kLinkName);
}

BOOL CODLinkComponent::Create(const POINT* pPoints, int nCount, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    if (!m_pShape) {
        SmartPtr<CODLineLinkShape> pShape = new CODLineLinkShape;
        pShape->Create(pPoints, pPoints ? nCount : 0);
        SetLinkShape(pShape);
    } else if (IODVertices* pVertices = ShapeVertices()) {
        // Unlike CreateFromArray, a null list is passed on to an existing shape as zero points.
        pVertices->SetVertices(pPoints, pPoints ? nCount : 0);
    }
    ConnectEnds(pTailPort, pHeadPort);
    Reroute();
    CreateEndPorts(FALSE);
    UpdateRegion(FALSE);
    ODRegisterComponentStrings();
    return SetTypeAndName(kLinkName);
}

void CODLinkComponent::ConnectEnds(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    // Cleared also when a connection throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { m_bConnectingEnds };
    // Raised once the guard exists, so no way out can leave it up. A flag left up would make
    // OnConnect skip the layout for later connections.
    m_bConnectingEnds = true;
    if (pTailPort)
        ConnectTail(pTailPort);
    if (pHeadPort)
        ConnectHead(pHeadPort);
}

BOOL CODLinkComponent::SetLinkShape(IODLinkShape* pShape)
{
    if (!pShape)
        return FALSE;
    // The new one held first: it may be the current one.
    pShape->AddRef();
    // The member is emptied before the old component leaves the child list, so code run by the
    // removal finds no shape instead of one on its way out.
    if (IODLinkShape* pOld = std::exchange(m_pShape, nullptr)) {
        RemoveDirectChild(pOld->GetComponent());
        pOld->Release();
    }
    m_pShape = pShape;
    // Position 0 is part of the contract: after a copy or a load FindShape looks there and nowhere
    // else.
    return InsertChild(pShape->GetComponent(), 0);
}

// Called when the children have been replaced, so the old pointer is given up first. If child 0 is
// missing or is neither a link shape nor a line, m_pShape stays null, and Reroute and
// SnapEndsToPorts then do nothing.
void CODLinkComponent::FindShape()
{
    if (IODLinkShape* pOld = std::exchange(m_pShape, nullptr))
        pOld->Release();
    CODComponent* pFirst = GetChild(0);
    void* pv = nullptr;
    if (pFirst && pFirst->QueryGuid(IID_IODLinkShape, &pv) && pv) {
        m_pShape = static_cast<IODLinkShape*>(pv);
        // QueryGuid adds no reference, so the one that the destructor releases is taken here.
        m_pShape->AddRef();
    } else if (auto* pLine = dynamic_cast<CODLineComponent*>(pFirst)) {
        // A plain line of an older chart: the same line as a straight shape.
        auto* pShape = new CODLineLinkShape(*pLine);
        // The line may go only now: its values were copied above, and removing it may destroy it.
        RemoveChild(0);
        m_pShape = pShape;
        m_pShape->AddRef();
        InsertChild(pShape, 0);
    }
}

// ---- Ends and connections

CODPortComponent* CODLinkComponent::EndPort(int nIndex)
{
    // A short port list raises an exception instead of being read past its end, so callers need no
    // null test. Only kTail and kHead are passed in.
    if (nIndex >= GetOwnPorts().GetCount())
        AfxThrowInvalidArgException();
    return GetOwnPorts().GetAt(nIndex);
}

CODPortComponent* CODLinkComponent::GetTailPort() { return EndPort(kTail); }

CODPortComponent* CODLinkComponent::GetHeadPort() { return EndPort(kHead); }

CODConnection* CODLinkComponent::ConnectTail(CODPortComponent* pPort) { return Connect(EndPort(kTail), pPort); }

CODConnection* CODLinkComponent::ConnectHead(CODPortComponent* pPort) { return Connect(EndPort(kHead), pPort); }

CODConnection* CODLinkComponent::EndConnection(int nIndex)
{
    // The first as GetPortConnectionsAt lists them, without listing them: the own list comes first,
    // and a link asks for its ends' connections whenever it is made, connected or laid out.
    CODPortComponent* pEnd = EndPort(nIndex);
    const CODConnectionArray& own = GetOwnConnections();
    for (int i = 0; i < own.GetCount(); ++i) {
        CODConnection* pConnection = own.GetAt(i);
        if (pConnection->GetFirstPort() == pEnd || pConnection->GetSecondPort() == pEnd)
            return pConnection;
    }
    // Reached only when no connection in the own list touches this port; the full listing may
    // still find one held elsewhere.
    CODConnectionArray connections;
    GetPortConnectionsAt(nIndex, connections);
    return connections.GetCount() > 0 ? connections.GetAt(0) : nullptr;
}

CODPortComponent* CODLinkComponent::ConnectedPort(int nIndex)
{
    CODConnection* pConnection = EndConnection(nIndex);
    return pConnection ? GetOtherPort(pConnection) : nullptr;
}

void CODLinkComponent::DisconnectTail()
{
    // The far port is needed to name the pair to part; an end without a connection gives null and
    // nothing happens.
    if (CODPortComponent* pFar = ConnectedPort(kTail))
        DisconnectPorts(EndPort(kTail), pFar);
}

void CODLinkComponent::DisconnectHead()
{
    if (CODPortComponent* pFar = ConnectedPort(kHead))
        DisconnectPorts(EndPort(kHead), pFar);
}

CODPortComponent* CODLinkComponent::GetTailConnectedPort() { return ConnectedPort(kTail); }

CODPortComponent* CODLinkComponent::GetHeadConnectedPort() { return ConnectedPort(kHead); }

CODSymbolComponent* CODLinkComponent::GetTailSymbol()
{
    CODPortComponent* pPort = GetTailConnectedPort();
    return pPort ? pPort->GetOwner() : nullptr;
}

CODSymbolComponent* CODLinkComponent::GetHeadSymbol()
{
    CODPortComponent* pPort = GetHeadConnectedPort();
    return pPort ? pPort->GetOwner() : nullptr;
}

// Either argument may be the link's port, so both are compared with each end. With the tail free
// and the head taken, joining the tail to another symbol's port gives TRUE and joining the head
// gives FALSE. Ports of the link beyond its two ends are not limited here.
BOOL CODLinkComponent::CanConnect(CODPortComponent* pPort, CODPortComponent* pOther)
{
    auto mine = [this](CODPortComponent* p) { return p && p->GetOwner() == this; };
    if (mine(pPort) && mine(pOther))
        return FALSE;
    auto free = [this](int nIndex) { return EndConnection(nIndex) == nullptr; };
    CODPortComponent* pTail = EndPort(kTail);
    CODPortComponent* pHead = EndPort(kHead);
    if (pPort == pTail || pOther == pTail)
        return free(kTail);
    if (pPort == pHead || pOther == pHead)
        return free(kHead);
    return TRUE;
}

void CODLinkComponent::Reroute()
{
    // An unconnected end reaches the shape as a null port.
    if (m_pShape)
        m_pShape->Route(GetTailConnectedPort(), GetHeadConnectedPort());
}

void CODLinkComponent::SnapEndsToPorts()
{
    // EndPort throws for a missing port, so the count is tested first. Where a route is due it
    // must run before this call, since an unconnected end port takes the shape's end point.
    if (!m_pShape || GetOwnPorts().GetCount() < 2)
        return;
    CODPortComponent* pTail = GetTailConnectedPort();
    CODPortComponent* pHead = GetHeadConnectedPort();
    EndPort(kTail)->SetLocation(pTail ? pTail->GetLocation() : m_pShape->GetStartPoint());
    EndPort(kHead)->SetLocation(pHead ? pHead->GetLocation() : m_pShape->GetEndPoint());
}

void CODLinkComponent::OnConnect(CODConnection* pConnection)
{
    if (GetOwnConnections().IndexOf(pConnection) < 0)
        return;
    CODPortComponent* pOwn = GetOwnPort(pConnection);
    // A taken end port is disabled, and OnDisconnect enables it again. The index test limits this
    // to the two ends; further ports on the link keep their state.
    if (pOwn && GetOwnPorts().IndexOf(pOwn) >= 0 && GetOwnPorts().IndexOf(pOwn) < 2)
        pOwn->EnablePort(FALSE);
    if (m_bConnectingEnds)
        return;
    Reroute();
    SnapEndsToPorts();
}

void CODLinkComponent::OnDisconnect(CODConnection* pConnection)
{
    // Only the port's state is restored. No route runs, so the line stays where it was when the
    // connection ended.
    CODPortComponent* pOwn = GetOwnPort(pConnection);
    if (pOwn && GetOwnPorts().IndexOf(pOwn) >= 0 && GetOwnPorts().IndexOf(pOwn) < 2)
        pOwn->EnablePort(TRUE);
}

namespace {

struct DeferredLinks {
    int nDepth = 0;
    // The reference keeps a waiting link alive until it is laid out, even if it leaves its parent
    // in the meantime.
    std::vector<SmartPtr<CODLinkComponent>> links; // each held once
};
// One per thread, so a scope open on one thread does not hold back links followed on another.
thread_local DeferredLinks t_deferred;

} // namespace

CODLinkComponent::DeferredRoutes::DeferredRoutes() { ++t_deferred.nDepth; }

CODLinkComponent::DeferredRoutes::~DeferredRoutes()
{
    // Scopes nest: with two open, the inner one takes the depth from 2 to 1 and returns, and the
    // outer one takes it to 0 and lays out the links.
    if (--t_deferred.nDepth > 0)
        return;
    // The list is moved out first, because laying a link out may lead to further links being
    // deferred, and adding to the vector being walked would break the loop.
    std::vector<SmartPtr<CODLinkComponent>> links;
    links.swap(t_deferred.links);
    for (const SmartPtr<CODLinkComponent>& pLink : links) {
        // Lowered before the layout, so that the link can be listed again by a later scope.
        pLink->m_bRouteDeferred = false;
        pLink->FollowPorts();
    }
}

BOOL CODLinkComponent::FollowConnection(CODConnection* pConnection)
{
    if (!pConnection || GetOwnConnections().IndexOf(pConnection) < 0)
        return FALSE;
    // TRUE is returned in both cases, so it says that the connection is the link's own and not
    // that the layout has already happened.
    if (t_deferred.nDepth == 0)
        FollowPorts();
    else
        DeferRoute();
    return TRUE;
}

void CODLinkComponent::DeferRoute()
{
    // When both ends of a link move, this runs twice: the first call raises the flag and lists the
    // link, the second finds it raised and adds nothing.
    if (!std::exchange(m_bRouteDeferred, true))
        t_deferred.links.emplace_back(this);
}

void CODLinkComponent::FollowPorts()
{
    Reroute();
    SnapEndsToPorts();
    UpdateRegion(FALSE);
}

BOOL CODLinkComponent::OnPortRemoved(CODConnection* pConnection)
{
    if (!pConnection || GetOwnConnections().IndexOf(pConnection) < 0)
        return TRUE;
    CODProperty* pProp = FindProperty(OD_PROP_REMOVE_WITH_PORT, TRUE);
    int nValue = 0;
    // A value that cannot be read as a number counts as 0, so the link stays.
    try {
        if (pProp)
            pProp->GetIntValue(nValue);
    } catch (CODPropertyConversionException&) {
        nValue = 0;
    }
    CODComponent* pParent = GetParent();
    // TRUE means that the link stays. Only the value 1 removes it, so 2 does not, and a link
    // without a parent has nothing to leave.
    if (nValue != 1 || !pParent)
        return TRUE;
    // The delivery that called this holds a reference on the link until it returns.
    pParent->RemoveDirectChild(this);
    return FALSE;
}

BOOL CODLinkComponent::MovePort(CODPortComponent* pPort, int dx, int dy)
{
    BOOL bMoved = CODSymbolComponent::MovePort(pPort, dx, dy);
    // The end vertex goes along with its port: vertex 0 for the tail, vertex 3 for the head of a
    // four-vertex shape. This calls the shape directly, since the link's own MoveVertex would
    // adjust the ends as well. The route that follows deals with a connected end, and any other
    // port moves no vertex.
    if (IODVertices* pVertices = ShapeVertices()) {
        const int n = pVertices->GetVertexCount();
        if (pPort == EndPort(kTail))
            pVertices->MoveVertex(0, dx, dy);
        else if (pPort == EndPort(kHead))
            pVertices->MoveVertex(n - 1, dx, dy);
    }
    Reroute();
    SnapEndsToPorts();
    return bMoved;
}

void CODLinkComponent::OnTransformChanged()
{
    int nAnchor = 0;
    CODProperty* pProp = FindProperty(OD_PROP_ANCHOR_ENDPOINTS);
    // An unreadable anchor value counts as not anchored, so the ports announce the move.
    try {
        if (pProp)
            pProp->GetIntValue(nAnchor);
    } catch (CODPropertyConversionException&) {
        nAnchor = 0;
    }
    // In a deferred scope the link is only queued: its route, end ports and region stay out of
    // date until the outermost scope ends.
    if (nAnchor && t_deferred.nDepth > 0) {
        // The deferred route builds the region once the edit is over.
        DeferRoute();
        return;
    }
    if (nAnchor) {
        Reroute();
        SnapEndsToPorts();
    } else {
        PostPortEvents(0, 0);
    }
    UpdateRegion(TRUE);
}

// ---- Shape line and drawing

CODLineComponent* CODLinkComponent::GetLineComponent() const
{
    // Takes the first line in child order, which is the shape itself whenever the shape is a line,
    // as it sits at position 0.
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pLine = dynamic_cast<CODLineComponent*>(GetChild(i)))
            return pLine;
    }
    return nullptr;
}

void CODLinkComponent::SetTailEndpoint(CODEndpoint* pEndpoint)
{
    if (CODLineComponent* pLine = GetLineComponent())
        pLine->SetTailEndpoint(pEndpoint);
}

void CODLinkComponent::SetHeadEndpoint(CODEndpoint* pEndpoint)
{
    if (CODLineComponent* pLine = GetLineComponent())
        pLine->SetHeadEndpoint(pEndpoint);
}

CODEndpoint* CODLinkComponent::GetTailEndpoint() const
{
    CODLineComponent* pLine = GetLineComponent();
    return pLine ? pLine->GetTailEndpoint() : nullptr;
}

CODEndpoint* CODLinkComponent::GetHeadEndpoint() const
{
    CODLineComponent* pLine = GetLineComponent();
    return pLine ? pLine->GetHeadEndpoint() : nullptr;
}

CODLabelComponent* CODLinkComponent::AddLabel(LPCTSTR lpszText, int nControlPoint, CDC* pDC)
{
    CODLabelComponent* pLabel = CODSymbolComponent::AddLabel(lpszText, nControlPoint, pDC);
    if (pLabel) {
        // This property is what makes GetLabelPosition place the label along the line; a label
        // without it gets the symbol's usual position.
        CODLineOrientation along;
        along.SetPercentAlong(50);
        along.SetAnchor(8);
        along.SetDistance(0);
        pLabel->SetProperty(&along);
    }
    return pLabel;
}

CODLabelComponent* CODLinkComponent::AddDefaultLabel(LPCTSTR lpszText, CDC* pDC) { return AddLabel(lpszText, 8, pDC); }

CPoint CODLinkComponent::GetLabelPosition(CODLabelComponent* pLabel)
{
    auto* pAlong = dynamic_cast<CODLineOrientation*>(pLabel->FindProperty(OD_PROP_LINE_ORIENTATION));
    CODLineComponent* pLine = GetLineComponent();
    if (!pAlong || !pLine)
        return CODSymbolComponent::GetLabelPosition(pLabel);
    int i = 0, j = 0;
    // Besides the point, i and j receive the vertices of the segment it lies on, which give the
    // direction for the offset below.
    CPoint p = pLine->FindPointAtPercent(pAlong->GetPercentAlong(), i, j);
    const CPoint a = pLine->GetVertex(i), b = pLine->GetVertex(j);
    const int nAngle = GetLineAngle(a.x, a.y, b.x, b.y);
    // The angle is in tenths of a degree and is turned into radians. The distance is then measured
    // across the segment: for an angle of 0 and a distance of 20, t is about 3.14159, so x stays
    // and y falls by 20; for an angle of 900, x grows by 20 and y stays.
    const float t = float(1800 - nAngle) / 10.0f * 0.017453279f;
    const float d = float(pAlong->GetDistance());
    p.x = AddClamped(p.x, RoundToInt(d * std::sin(t)));
    p.y = AddClamped(p.y, RoundToInt(d * std::cos(t)));
    if (auto* pOrientation = dynamic_cast<CODOrientationProperties*>(pLabel->FindProperty(OD_PROP_ORIENTATION))) {
        p.x = AddClamped(p.x, pOrientation->GetHorzSpacing());
        p.y = AddClamped(p.y, pOrientation->GetVertSpacing());
    }
    const CRect rc = pLabel->GetBounds();
    // The label's size as a rectangle at the origin, so that the handle point below is an offset.
    // The width is taken in 64 bits: from -2000000000 to 2000000000 it is 4000000000, which int
    // cannot hold, and it is clamped to INT_MAX.
    const CRect size(0, 0, int(std::clamp<long long>(static_cast<long long>(rc.right) - rc.left, INT_MIN, INT_MAX)),
        int(std::clamp<long long>(static_cast<long long>(rc.bottom) - rc.top, INT_MIN, INT_MAX)));
    // The label is shifted so that its anchor lands on the point. An 80 by 20 label anchored at
    // its centre has the offset (40, 10), so a point at (100, 50) gives the position (60, 40).
    const CPoint h = GetHandlePoint(size, pAlong->GetAnchor());
    return CPoint(int(std::clamp<long long>(static_cast<long long>(p.x) - h.x, INT_MIN, INT_MAX)),
        int(std::clamp<long long>(static_cast<long long>(p.y) - h.y, INT_MIN, INT_MAX)));
}

// ---- IODEdge

int CODLinkComponent::GetNodes(IODNode** ppTail, IODNode** ppHead)
{
    // Either out pointer may be null. Each node handed out carries a reference that the caller
    // must release. The result counts the ends that have a node, whether asked for or not: 1 with
    // only the tail joined.
    IODNode* pTail = NodeOf(GetTailSymbol());
    IODNode* pHead = NodeOf(GetHeadSymbol());
    if (ppTail) {
        *ppTail = pTail;
        if (pTail)
            pTail->AddRef();
    }
    if (ppHead) {
        *ppHead = pHead;
        if (pHead)
            pHead->AddRef();
    }
    return (pTail ? 1 : 0) + (pHead ? 1 : 0);
}

IODNode* CODLinkComponent::GetTailNode()
{
    // The reference added here belongs to the caller, who must release it.
    IODNode* pNode = NodeOf(GetTailSymbol());
    if (pNode)
        pNode->AddRef();
    return pNode;
}

IODNode* CODLinkComponent::GetHeadNode()
{
    IODNode* pNode = NodeOf(GetHeadSymbol());
    if (pNode)
        pNode->AddRef();
    return pNode;
}

// ---- Overrides of the component

void CODLinkComponent::GetPosition(CODComponentPosition& position)
{
    // The base fills in the symbol's part, then the shape's points are added so that PlacePosition
    // can put the line back.
    CODSymbolComponent::GetPosition(position);
    void* pv = nullptr;
    if (m_pShape && m_pShape->GetComponent()->QueryGuid(IID_IODPoints, &pv))
        position.SetPoints(static_cast<IODPoints*>(pv));
}

void CODLinkComponent::PlacePosition(const CODComponentPosition& position)
{
    // The vertices go in before the base places the symbol, so anything the base works out from
    // the shape sees the restored line. A position without points leaves the vertices alone.
    if (IODVertices* pVertices = ShapeVertices(); pVertices && position.GetPointCount() > 0)
        pVertices->SetVertices(position.GetPoints(), position.GetPointCount());
    CODSymbolComponent::PlacePosition(position);
}

void CODLinkComponent::GetHandles(CODPointArray& points, BOOL bVertices)
{
    // The handles are those of the shape, not of the symbol's box; without a shape the list is
    // emptied, so no old points remain in it.
    if (m_pShape)
        m_pShape->GetComponent()->GetHandles(points, bVertices);
    else
        points.RemoveAll();
}

int CODLinkComponent::CanInsertVertex() { return m_pShape ? m_pShape->GetComponent()->CanInsertVertex() : FALSE; }

int CODLinkComponent::CanDeleteVertex() { return m_pShape ? m_pShape->GetComponent()->CanDeleteVertex() : FALSE; }

void CODLinkComponent::GetShapeRegion(CODRgn& rgn) const { rgn = GetRegion(); }

void CODLinkComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLinkSchema;
        CODSymbolComponent::Serialize(ar);
        return;
    }
    DWORD dwSchema;
    ar >> dwSchema;
    CODSymbolComponent::Serialize(ar);
    // Every operation on a link addresses its two end ports: a record without them is not a link's.
    if (GetOwnPorts().GetCount() < 2)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Comes last because it needs the children that the symbol's record has just restored; the
    // shape pointer itself is not stored.
    FindShape();
}
