#pragma once
// The node of a diagram: a composite component whose children form its drawing, and which also owns
// connection points (ports, and one round centre port), the connections made at them, and labels
// placed around it. Person boxes, port symbols and links are symbols.
//
// Lists. Ports, connections and labels are counted by every list that names them. Ports and labels
// are not children: a port is drawn and measured through its owner; a label is a child of the
// symbol's parent, right after the symbol and the labels before it. A connection is listed by the
// symbols owning its two ports (for a port of a child symbol, by that child symbol).
//
// Graph. The symbol answers IODNode (the links attached to it and the symbols reached through them)
// and IODConnectionEventListener (a port at the far end of a connection moved or is going away).
// Moving a symbol queues port-moved events on its connections; whoever moved it then calls
// NotifyConnections, which delivers them so that links re-route and following symbols move along.
//
// The connection operations live in CODSymbolComponent.Connections.cpp, the graph view in
// CODSymbolComponent.Graph.cpp, the labels and regions in CODSymbolComponent.Labels.cpp.
#include "diagram/base/CCArray_T.h"
#include "diagram/base/IODNode.h"
#include "diagram/components/graph/IODConnectionEventListener.h"
#include "diagram/model/CODComponent.h"

class CODCirclePort;
class CODConnection;
class CODConnectionMap;
class CODLabelComponent;
class CODPortComponent;

typedef CCArray_T<CODPortComponent*, CODPortComponent*> CODPortArray;
typedef CCArray_T<CODConnection*, CODConnection*> CODConnectionArray;
typedef CCArray_T<CODLabelComponent*, CODLabelComponent*> CODLabelArray;

class CODSymbolComponent : public CODComponent, public IODNode, public IODConnectionEventListener {
    DECLARE_SERIAL(CODSymbolComponent)

public:
    // Empty, with its centre port (switched on, since there are no ports).
    CODSymbolComponent();
    // A copy without connections (CopyFrom).
    CODSymbolComponent(const CODSymbolComponent& src);
    CODSymbolComponent& operator=(const CODSymbolComponent& src);
    // Disconnects every connection at both ends, lets go of every port and label.
    ~CODSymbolComponent() override;

    // The component's values, the centre port's values, clones of the ports and labels; no connection.
    void CopyFrom(const CODSymbolComponent& src);

    // ---- Interfaces and counting (one count for every face)
    // The component's faces, then IODConnectionEventListener and IODNode.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return CODComponent::AddRef(); }
    ULONG Release() override { return CODComponent::Release(); }
    DWORD GetId() const override { return CODComponent::GetId(); }

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // The component as a symbol, or null. Asks the runtime class instead of casting: the walks over
    // a symbol's children ask it of every child, and most children are not symbols.
    static CODSymbolComponent* AsSymbol(CODComponent* pComp)
    {
        return pComp && pComp->IsKindOf(RUNTIME_CLASS(CODSymbolComponent)) ? static_cast<CODSymbolComponent*>(pComp)
                                                                           : nullptr;
    }

    // ---- Making
    // The centre port at (0, 0), named "Symbol".
    BOOL Create();
    // The set's members (when given) become the children in the set's order; the region is
    // recomputed and Type and Name become "Component".
    BOOL CreateFromSet(const CODComponentSet* pSet);
    // Reads one symbol record; a file that cannot be opened or read raises the class library's file or
    // archive exception.
    BOOL LoadFromFile(LPCTSTR lpszPath);
    // Reads one symbol record from a resource of type "Symbol" of the module (the program's own
    // without one); FALSE when there is no such resource or it is empty. A record that cannot be read
    // raises the class library's archive exception, as from a file.
    BOOL LoadFromResource(UINT nResourceId, HINSTANCE hInstance);
    BOOL LoadFromResource(UINT nResourceId);

    // ---- Ports
    // Null and a port already listed are refused.
    BOOL AddPort(CODPortComponent* pPort);
    // Outside the list raises CInvalidArgException.
    BOOL RemovePortAt(int nIndex);
    void RemoveAllPorts();
    // The own ports and those of the child symbols (recursively), not the centre port.
    int GetPortCount();
    // Numbered as GetAllPorts lists them; null outside.
    CODPortComponent* GetPortAt(int nIndex);
    void GetAllPorts(CODPortArray& ports);
    const CODPortArray& GetOwnPorts() const { return m_ports; }
    CODCirclePort* GetCenterPort() const { return m_pCenterPort; }
    void EnableCenterPort(BOOL bEnable);
    // Whether a link that ends at the centre port ends on the outline of the body (TRUE) or at the port
    // itself: a symbol that only marks where lines meet has no outline of its own for them to stop at.
    virtual BOOL LinksEndOnOutline() const { return TRUE; }
    // Visible (380) of each own port.
    void ShowPorts(BOOL bShow);
    virtual void OnPortsChanged();
    virtual CODPortComponent* FindNearestPort(const CPoint& pt, int nTolerance);
    // Moves the port and delivers its port-moved events.
    virtual BOOL MovePort(CODPortComponent* pPort, int dx, int dy);
    virtual CODCirclePort* CreateCenterPort();

    // ---- Labels
    BOOL AppendLabel(CODLabelComponent* pLabel);
    BOOL InsertLabel(CODLabelComponent* pLabel, int nIndex);
    // Outside the list raises CInvalidArgException.
    BOOL RemoveLabelAt(int nIndex);
    BOOL RemoveLabel(CODLabelComponent* pLabel);
    void RemoveAllLabels();
    int GetLabelCount() const { return m_labels.GetCount(); }
    // Null outside the list.
    CODLabelComponent* GetLabelAt(int nIndex) const;
    // A label for the control point, sized through the device context; null when it cannot be made.
    virtual CODLabelComponent* AddLabel(LPCTSTR lpszText, int nControlPoint, CDC* pDC);
    virtual CODLabelComponent* AddDefaultLabel(LPCTSTR lpszText, CDC* pDC);
    // Where the label's top-left corner belongs.
    virtual CPoint GetLabelPosition(CODLabelComponent* pLabel);
    // The region becomes the body with every label's current region.
    virtual void RecalcLabelBounds(CODLabelComponent* pLabel);

    // ---- Connections (CODSymbolComponent.Connections.cpp)
    virtual BOOL CanConnect(CODPortComponent* pPort, CODPortComponent* pOther);
    // pPort must belong to this symbol or a child symbol; null when refused or already connected.
    virtual CODConnection* Connect(CODPortComponent* pPort, CODPortComponent* pOther);
    virtual void Disconnect(CODConnection* pConnection);
    virtual void DisconnectPorts(CODPortComponent* pPort, CODPortComponent* pOther);
    virtual void DisconnectSymbol(CODSymbolComponent* pSymbol);
    // Disconnects every connection not leading to one of the components; answers how many.
    int DisconnectAllExcept(const CODComponentSet* pComps);
    void RemoveAllConnections();
    virtual BOOL AddConnection(CODConnection* pConnection);
    virtual BOOL RemoveConnection(CODConnection* pConnection);
    virtual BOOL AttachAtOtherEnd(CODConnection* pConnection);
    virtual BOOL DetachAtOtherEnd(CODConnection* pConnection);
    void AttachConnectionsAtOtherEnds();
    void DetachConnectionsAtOtherEnds();
    CODConnection* FindConnection(CODPortComponent* pPort, CODPortComponent* pOther);
    CODPortComponent* GetOwnPort(CODConnection* pConnection);
    CODPortComponent* GetOtherPort(CODConnection* pConnection);
    BOOL IsFirstPortOwner(CODConnection* pConnection);
    const CODConnectionArray& GetOwnConnections() const { return m_connections; }
    // The own list and the caller's change places whole, order and references with them: a symbol is
    // written without some of its connections this way and given them back just as they were, and an
    // undone delete gives a neighbour its list back in the order it had.
    void SwapOwnConnections(CODConnectionArray& connections);
    void GetAllConnections(CODConnectionArray& connections);
    void GetPortConnections(CODPortComponent* pPort, CODConnectionArray& connections);
    // Outside the own ports raises CInvalidArgException.
    void GetPortConnectionsAt(int nIndex, CODConnectionArray& connections);
    int GetConnectionsTo(CODSymbolComponent* pSymbol, CODConnectionArray& connections);
    // The whole connected part of the graph, links included (the symbol itself when a path leads
    // back to it).
    virtual void GetConnectedSymbols(CODComponentSet& symbols);
    // The connections, reaching through the symbols at far ends that follow connections.
    virtual void GetConnections(CODConnectionArray& connections);
    void ClearConnectionEvents();
    // Posts one event for the port on every own connection that ends at it; FALSE when none took it.
    BOOL PostPortEvent(CODPortComponent* pPort, int nCode, int nPriority);
    BOOL PostPortEvents(int nCode, int nPriority);
    // Delivers the queued events of every connection once per round (null: a round of its own).
    virtual void NotifyConnections(CODConnectionMap* pMap);
    // Moves the symbol so that its port meets the far port.
    virtual BOOL FollowConnection(CODConnection* pConnection);
    virtual void OnConnect(CODConnection* pConnection);
    virtual void OnDisconnect(CODConnection* pConnection);

    // ---- IODConnectionEventListener
    BOOL HandleEvent(IEvent* pEvent) override;
    BOOL OnPortMoved(CODConnection* pConnection) override;
    BOOL OnPortRemoved(CODConnection* pConnection) override;

    // ---- IODNode (CODSymbolComponent.Graph.cpp). The answers and the walks count references on the
    // symbols they pass, so they are for symbols that a tree or another counted holder keeps.
    IODEdge* FindEdge(DWORD id) override;
    int GetEdgeCount() override;
    int GetOutEdgeCount() override;
    int GetInEdgeCount() override;
    int GetEdges(IODEdgeCollection* pEdges) override;
    int GetOutEdges(IODEdgeCollection* pEdges) override;
    int GetInEdges(IODEdgeCollection* pEdges) override;
    IODNode* GetOtherNode(IODEdge* pEdge) override;
    int GetAdjacentNodes(IODNodeCollection* pNodes) override;
    int GetSuccessors(IODNodeCollection* pNodes) override;
    int GetPredecessors(IODNodeCollection* pNodes) override;
    int GetReachableNodes(IODNodeCollection* pNodes) override;
    int GetDescendantNodes(IODNodeCollection* pNodes) override;
    int GetAncestorNodes(IODNodeCollection* pNodes) override;

    // ---- Overrides of the component
    CODComponent* Clone() const override;
    void InitChildEditProperties(CODComponent* pChild) override;
    // Labels keep their size; their centres go where the scaling carries them.
    void Scale(float sx, float sy, float cx, float cy) override;
    int GetDependents(CODComponentSet& comps) override;
    // The children, then the own ports; not the centre port.
    void DrawContents(CDC* pDC) override;
    void DrawPorts(CDC* pDC);
    void GetShapeRegion(CODRgn& rgn) const override;
    // The body (children and ports), the centre port put on its centre, then the labels.
    const CODRgn& ComputeRegion() override;
    // The body rebuilt from the children's current regions, then the labels again.
    void OnChildRegionChanged(CODComponent* pChild) override;
    // The drawing without the labels: handles, moves and positions work on it.
    const CODRgn& GetBodyRegion() const override { return m_bodyRgn; }
    // The body and the labels; the body itself while the own region holds nothing (no labels, or
    // nothing drawn at all).
    const CODRgn& GetRegion() const override { return m_rgn.GetPolygonCount() > 0 ? m_rgn : m_bodyRgn; }
    // The eight handles of the body, so that labels set apart never widen the selection.
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    void OnAdded(CODComponent* pParent) override;
    void OnRemoved(CODComponent* pParent) override;
    void OnTransformChanged() override;
    void OnGroup(CODComponent* pGroup) override;
    // The own ports move with the children.
    CPoint SetOrigin(int x, int y) override;
    CPoint OffsetOrigin(int dx, int dy) override;
    // Record: the labels, ports, centre port and connections, then the component part.
    void Serialize(CArchive& ar) override;

protected:
    // The node face of a component, or null.
    static IODNode* NodeOf(CODComponent* pComp);
    // The far owner of each connection whose far port does not belong to this symbol.
    void GetFarOwners(std::vector<CODSymbolComponent*>& owners);
    // Whether the port's owner is this symbol or one of its descendants.
    BOOL Owns(const CODPortComponent* pPort) const;
    // Whether the own ports' regions belong to the body and the extent (not a link's end ports).
    virtual BOOL PortsInBody() const { return TRUE; }
    // The body and extent from the own shape, the children's and the ports' regions (recomputed, or
    // as they are), with the ancestors' and the own transforms on the stack.
    void BuildBody(BOOL bRecompute);
    // The region from the body and the labels' regions (recomputed, or as they are).
    void UniteLabels(BOOL bRecompute);
    // The own region from the body and the labels' current regions, kept empty without labels; the
    // bounds from the region.
    void UniteLabelRegions();
    // The centre port on the centre of the body; a move is announced to its connections.
    void RecenterCenterPort();

    CODRgn m_bodyRgn;

private:
    void RegisterProperties();
    void DropCenterPort();
    // Lets go of the own ports without telling the centre port; TRUE when there were any.
    bool ReleasePorts();
    void EmptyForLoading();
    void ReadLists(CArchive& ar);
    int ParentIndex(CODComponent* pParent) const;
    // Removes every occurrence from the own list and releases one reference for each.
    int RemoveOwnEntries(CODConnection* pConnection);
    // Every edge at a far end, as the walks of the graph view see them.
    template <class Test>
    int CollectEdges(IODEdgeCollection* pEdges, Test test);
    template <class Test>
    int CountEdges(Test test);

    CODPortArray m_ports;
    CODCirclePort* m_pCenterPort = nullptr;
    CODConnectionArray m_connections;
    CODLabelArray m_labels;
};
