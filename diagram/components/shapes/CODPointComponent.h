#pragma once
// A component whose shape is a list of vertices: the base of every drawn primitive (lines, boxes,
// curves, text, pictures, rulers, ports). The vertices are kept in local coordinates (before the own
// transform); beside them a list of drawing points of the same length holds them in model coordinates,
// refreshed from the top of the thread's transform stack by BuildRegion and PrepareDC only. The derived
// classes draw from the drawing points and add their own shapes and properties.
//
// The vertex faces (IODPoints, IODVertices) count on the component's one reference count.
#include "diagram/base/IODVertices.h"
#include "diagram/model/CODComponent.h"
#include "platform/base/SmallVector.h"
#include <vector>

class CODPointComponent : public CODComponent, public IODVertices {
    DECLARE_SERIAL(CODPointComponent)

public:
    // No vertices.
    CODPointComponent();
    CODPointComponent(const CODPointComponent& src);
    CODPointComponent& operator=(const CODPointComponent& src);
    ~CODPointComponent() override = default;

    // ---- Interfaces and counting
    // The vertex faces, else those of CODComponent; no reference is added.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return CODComponent::AddRef(); }
    ULONG Release() override { return CODComponent::Release(); }
    DWORD GetId() const override { return CODComponent::GetId(); }

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // ---- Making the shape
    // Storage for nCount vertices (not set) and as many drawing points; the old vertices are discarded.
    // Every Create of a derived class begins with it.
    void AllocateVertices(int nCount);
    // The last step of every Create: the vertices copied into the drawing points, the region computed
    // without telling the parent, Type and Name set to the string. FALSE when the string is missing
    // (the component is still usable).
    BOOL FinishCreate(UINT nStringId);
    // Moves every vertex by the offset as seen in the parent's coordinates (through the own transform);
    // the region is not recomputed.
    virtual void OffsetVertices(int dx, int dy);

    // ---- IODPoints / IODVertices (see IODVertices.h)
    int GetVertexCount() override { return int(m_vertices.size()); }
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
    // Moves the one vertex as OffsetVertices moves all; 3 for an index outside the vertices.
    int OffsetVertex(int nIndex, int dx, int dy) override;

    // ---- Component operations
    CODComponent* Clone() const override;
    void Serialize(CArchive& ar) override;
    // The base position plus the vertices.
    void GetPosition(CODComponentPosition& position) override;
    // The position's vertices (when it holds any), then the transform; the region is left as it is.
    void PlacePosition(const CODComponentPosition& position) override;
    // With bVertices the vertices in model coordinates, else the eight sizing handles.
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    // Appends the vertices in parent coordinates, then the children's.
    void GetVertices(CODPointArray& points, BOOL bFlag) override;
    // The closed outline of the vertices through the own transform (one segment per edge).
    void GetShapeRegion(CODRgn& rgn) const override;
    // The drawing points refreshed from the transform stack, and one polygon of them.
    void BuildRegion(CODRgn& rgn) override;
    void GetOwnExtent(CRect& rcExtent) const override;
    void PrepareDC(CDC* pDC) override;

    // The origin operations move the vertices, not the transform, and recompute the region without
    // telling the parent.
    CPoint MoveOrigin(int dx, int dy) override;
    CPoint SetOrigin(int x, int y) override;
    CPoint OffsetOrigin(int dx, int dy) override;

protected:
    int VertexCount() const { return int(m_vertices.size()); }
    // Local coordinates; GetVertexCount of them.
    POINT* GetVertexData() { return m_vertices.data(); }
    const POINT* GetVertexData() const { return m_vertices.data(); }
    // Model coordinates as of the last BuildRegion or PrepareDC; as many as the vertices.
    POINT* GetDrawingPoints() { return m_drawPoints.data(); }
    const POINT* GetDrawingPoints() const { return m_drawPoints.data(); }
    // The drawing points become the vertices mapped through the top of the thread's transform stack.
    void MapVerticesToDrawingPoints();
    // The vertices mapped through the own transform (parent coordinates).
    std::vector<POINT> GetParentVertices() const;
    // v moved by (dx, dy) as seen in the parent's coordinates.
    CPoint OffsetThroughTransform(const POINT& v, int dx, int dy) const;
    // The int value of an own property. FALSE, with nValue untouched, when the component lacks it or
    // holds it as another kind (a damaged record): drawing and routing then go on with their defaults.
    BOOL GetIntProperty(int nId, int& nValue);
    // The corner move of a box of four axis-aligned corners (0 top-left, 1 top-right, 2 bottom-right,
    // 3 bottom-left, local coordinates), by an offset in the parent's coordinates: the corner's two
    // sides move and the four corners are rewritten. Refused, with nothing changed, when the box would
    // be left without width (1), height (2) or both (3), and with 3 for an index outside the corners.
    // The box may turn inside out. The region is not recomputed.
    int OffsetBoxCorner(int nIndex, int dx, int dy);

private:
    void RegisterProperties();

    // Most shapes of a chart are ports of one vertex, kept in the component itself.
    SmallVector<POINT, 1> m_vertices;
    SmallVector<POINT, 1> m_drawPoints;
};
