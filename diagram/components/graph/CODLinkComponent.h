#pragma once
// The line that joins two symbols: a symbol whose two ports are its ends (port 0 the tail, port 1 the
// head, round and hidden), whose child 0 is its shape line, and whose connections tie its ends to
// ports of other symbols. When a connected symbol moves, the link hears of it through its connections
// and lays its shape out again between the ports (IODLinkShape). It is the edge of the diagram graph
// and offers its shape's vertices as its own.
//
// The vertex operations of a link keep its ends on their ports where the shape's own do not; setting
// vertices directly does not. The vertex operations are in CODLinkComponent.Vertices.cpp.
#include "diagram/base/IODEdge.h"
#include "diagram/base/IODVertices.h"
#include "diagram/components/graph/CODSymbolComponent.h"

class CODEndpoint;
class CODLineComponent;
class IODLinkShape;

class CODLinkComponent : public CODSymbolComponent, public IODVertices, public IODEdge {
    DECLARE_SERIAL(CODLinkComponent)

public:
    // The two end ports, Link spacing 0, FollowConnection and AnchorEndpoints TRUE; no shape yet.
    CODLinkComponent();
    // The copy finds its shape as child 0 and is not connected.
    CODLinkComponent(const CODLinkComponent& src);
    CODLinkComponent& operator=(const CODLinkComponent& src);
    ~CODLinkComponent() override;

    // ---- Interfaces and counting (one count for every face)
    // IODEdge, IODNode, IODPoints and IODVertices first, then the symbol's.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return CODSymbolComponent::AddRef(); }
    ULONG Release() override { return CODSymbolComponent::Release(); }
    DWORD GetId() const override { return CODSymbolComponent::GetId(); }

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // ---- Making (what the chart builders and the controller call)
    // A link from the tail port's location to the head port's ((0, 0) for a missing port), connected
    // to both; named "Link".
    BOOL CreateFromPorts(CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
    // The same with an orthogonal shape.
    BOOL CreateOrthogonal(CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
    BOOL CreateFromArray(const CODPointArray* pPoints, CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
    // An orthogonal link without ends, to be copied: each copy joined by ConnectCopy is the link
    // CreateOrthogonal makes between the same ports, for much less than making it.
    BOOL CreateOrthogonalPattern();
    // This copy of a pattern connected to both ports and laid out between them. FALSE, with the copy
    // to be thrown away, for a null port or an end that does not connect.
    BOOL ConnectCopy(CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
    // As CreateFromArray, from a point list, with the end ports' own edit properties left as making
    // them gives them (they may be selected).
    BOOL Create(const POINT* pPoints, int nCount, CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
    // While a create call connects the ends: the link is being made and may not even be held yet.
    BOOL IsConnectingEnds() const { return m_bConnectingEnds; }
    // Refuses null; the shape's component becomes child 0 in place of the old one.
    virtual BOOL SetLinkShape(IODLinkShape* pShape);
    IODLinkShape* GetLinkShape() const { return m_pShape; }

    // ---- Ends and connections (an end port missing from the list raises CInvalidArgException)
    CODPortComponent* GetTailPort();
    CODPortComponent* GetHeadPort();
    virtual CODConnection* ConnectTail(CODPortComponent* pPort);
    virtual CODConnection* ConnectHead(CODPortComponent* pPort);
    virtual void DisconnectTail();
    virtual void DisconnectHead();
    CODPortComponent* GetTailConnectedPort();
    CODPortComponent* GetHeadConnectedPort();
    CODSymbolComponent* GetTailSymbol();
    CODSymbolComponent* GetHeadSymbol();
    CODComponent* GetTailComponent() { return GetTailSymbol(); }
    CODComponent* GetHeadComponent() { return GetHeadSymbol(); }
    // Each end holds at most one connection, and the two ends never join each other.
    BOOL CanConnect(CODPortComponent* pPort, CODPortComponent* pOther) override;
    // The shape laid out between the connected ports.
    virtual void Reroute();
    // The end ports onto the connected ports (or the shape's ends where not connected).
    virtual void SnapEndsToPorts();
    BOOL FollowConnection(CODConnection* pConnection) override;
    // While one lives, a link told that a connected port moved lays itself out once, when the
    // outermost one ends, rather than once for each end that moved: a whole chart moved or restored.
    class DeferredRoutes {
    public:
        DeferredRoutes();
        ~DeferredRoutes();
        DeferredRoutes(const DeferredRoutes&) = delete;
        DeferredRoutes& operator=(const DeferredRoutes&) = delete;
    };
    // With property 90 holding 1 (on the link or an ancestor) the link leaves its parent.
    BOOL OnPortRemoved(CODConnection* pConnection) override;
    BOOL MovePort(CODPortComponent* pPort, int dx, int dy) override;
    void OnConnect(CODConnection* pConnection) override;
    void OnDisconnect(CODConnection* pConnection) override;

    // ---- Shape line and drawing
    CODLineComponent* GetLineComponent() const;
    void SetTailEndpoint(CODEndpoint* pEndpoint);
    void SetHeadEndpoint(CODEndpoint* pEndpoint);
    CODEndpoint* GetTailEndpoint() const;
    CODEndpoint* GetHeadEndpoint() const;
    // A label along the line: at half its length, anchored at its centre.
    CODLabelComponent* AddLabel(LPCTSTR lpszText, int nControlPoint, CDC* pDC) override;
    CODLabelComponent* AddDefaultLabel(LPCTSTR lpszText, CDC* pDC) override;
    CPoint GetLabelPosition(CODLabelComponent* pLabel) override;

    // ---- IODVertices: the shape's, with the ends kept on their ports where noted
    int GetVertexCount() override;
    void GetVertices(CArray<CPoint, CPoint>& points) override;
    int CopyVertices(POINT* pPoints) override;
    void SetVertices(const CArray<CPoint, CPoint>& points) override;
    void SetVertices(const POINT* pPoints, int nCount) override;
    CPoint GetVertex(int nIndex) override;
    CPoint SetVertex(int nIndex, const CPoint& pt) override;
    void AddVertex(const CPoint& pt) override;
    void InsertVertex(int nIndex, const CPoint& pt) override;
    CPoint RemoveVertex(int nIndex) override;
    int MoveVertex(int nIndex, int dx, int dy) override;
    int OffsetVertex(int nIndex, int dx, int dy) override;
    using CODComponent::GetVertices;

    // ---- IODEdge
    int GetNodes(IODNode** ppTail, IODNode** ppHead) override;
    IODNode* GetTailNode() override;
    IODNode* GetHeadNode() override;
    int Reserved() override { return 0; }

    // ---- Overrides of the component
    CODComponent* Clone() const override;
    // The base, then FollowConnection and AnchorEndpoints TRUE again.
    void ApplyProperties(const CODPropertySet* pProps) override;
    void GetPosition(CODComponentPosition& position) override;
    void PlacePosition(const CODComponentPosition& position) override;
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    int CanInsertVertex() override;
    int CanDeleteVertex() override;
    void GetShapeRegion(CODRgn& rgn) const override;
    // With AnchorEndpoints the ends stay on their ports; otherwise the ports announce the move.
    void OnTransformChanged() override;
    // Record: schema 1, then the symbol's; the shape is found again as child 0.
    void Serialize(CArchive& ar) override;

protected:
    // The end ports' regions are computed but do not count in the body or the bounds.
    BOOL PortsInBody() const override { return FALSE; }

private:
    void RegisterProperties();
    CODPortComponent* EndPort(int nIndex);
    // The first connection at the end port, or null.
    CODConnection* EndConnection(int nIndex);
    CODPortComponent* ConnectedPort(int nIndex);
    // The vertex faces of the shape, or null.
    IODVertices* ShapeVertices() const;
    // Finds the shape as child 0; a plain line there becomes a straight shape.
    void FindShape();
    void ForceFollowing();
    // The end ports with radius 1 on the connected ports (or the shape's ends where not connected),
    // with bUnselectable not to be selected on their own. After the shape is laid out.
    void CreateEndPorts(BOOL bUnselectable);
    // The given ends connected without laying the shape out at each: the maker lays it out once.
    void ConnectEnds(CODPortComponent* pTailPort, CODPortComponent* pHeadPort);
    // The shape laid out between the connected ports, the ends on them, the region built.
    void FollowPorts();
    // Listed for FollowPorts when the outermost deferred routes end.
    void DeferRoute();

    IODLinkShape* m_pShape = nullptr;
    // While ConnectEnds runs.
    bool m_bConnectingEnds = false;
    // Waiting for the deferred routes to end.
    bool m_bRouteDeferred = false;
};
