#pragma once
// An open polyline with an optional decoration at each end (owned) and, while its Orthogonal property
// (280) holds a nonzero value, a path of horizontal and vertical segments kept by the routing below.
// The padding properties 330-333 say how far the routing keeps away from the ends. Also the base of
// the link shapes and of the program's double line.
//
// The decorations read the first two and the last two vertices; a line never gives up vertices below
// two through the vertex face, and one read with fewer draws and measures no decorations.
#include "diagram/components/shapes/CODPointComponent.h"

class CODEndpoint;

class CODLineComponent : public CODPointComponent {
    DECLARE_SERIAL(CODLineComponent)

public:
    // No decorations; Orthogonal FALSE and the four paddings 0.
    CODLineComponent();
    // The decorations are cloned.
    CODLineComponent(const CODLineComponent& src);
    CODLineComponent& operator=(const CODLineComponent& src);
    ~CODLineComponent() override;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    // Shared with the classes that copy a line's descriptors into their own maps.
    static PropertyMap& GetClassPropertyMap();

    // The points become the vertices (routed when the line is orthogonal), default line properties are
    // set and the line is named "Line". FALSE when the name is missing from the string table.
    BOOL Create(const POINT* pPoints, int nCount);
    BOOL CreateFromArray(const CODPointArray& points);
    // As Create, with the points kept as they are also when orthogonal: for a link's shape, which its
    // link lays out once the ends are connected.
    BOOL CreateUnrouted(const POINT* pPoints, int nCount);

    // Takes ownership of the decoration (null allowed) and deletes the one it replaces.
    void SetTailEndpoint(CODEndpoint* pEndpoint);
    void SetHeadEndpoint(CODEndpoint* pEndpoint);
    CODEndpoint* GetTailEndpoint() const { return m_pTailEndpoint; }
    CODEndpoint* GetHeadEndpoint() const { return m_pHeadEndpoint; }

    // Property 280; 0 when the line has none.
    int GetOrthogonal();
    void SetOrthogonal(int nOrthogonal);

    // ---- Measuring along the line
    // The length of the path in local units, each segment rounded; 0 with fewer than two vertices.
    int GetPolylineLength() const;
    // The point at the percentage of the path's length, in model coordinates, placed on a grid of
    // hundredths of its segment; the indexes receive the segment's ends. A percentage outside 0..100,
    // or a line with fewer than two vertices, answers the first vertex and leaves the indexes alone.
    CPoint FindPointAtPercent(int nPercent, int& nStart, int& nEnd);
    CPoint GetPointAtPercent(int nPercent);

    // ---- Orthogonal paths (model coordinates)
    // TRUE when every segment is horizontal or vertical (also without vertices).
    virtual BOOL IsPathOrthogonal();
    // The directions in which the path leaves the first vertex and arrives back from the last one,
    // from the ends alone. Only one coordinate of each is written: pass both as (0, 0).
    virtual void GetEndDirections(CPoint& ptStart, CPoint& ptEnd);
    // The point of the routing grid at (row code, column code) for the given padding.
    virtual CPoint GetRoutePoint(CPoint& pt, int nRow, int nColumn, const CRect& rcPadding);
    // Appends the orthogonal path from the first to the last vertex, leaving along ptStart and
    // arriving against ptEnd.
    virtual void BuildOrthogonalPath(CODPointArray& points, const CPoint& ptStart, const CPoint& ptEnd);
    // The path built and stored as the vertices; the region is not recomputed.
    void SetOrthogonalPath(const CPoint& ptStart, const CPoint& ptEnd);
    void RouteOrthogonally();
    // While orthogonal, the neighbours follow so that the path stays orthogonal and its end segments
    // keep their directions (offset in model coordinates); otherwise only the vertex moves.
    int OffsetVertex(int nIndex, int dx, int dy) override;
    // Refused (no change, (0, 0)) when it would leave fewer than two vertices.
    CPoint RemoveVertex(int nIndex) override;

    // ---- Drawing
    virtual void DrawTailEndpoint(CDC* pDC);
    virtual void DrawHeadEndpoint(CDC* pDC);
    // The polyline, then the decorations unless drawn as a tracking outline.
    void DrawContents(CDC* pDC) override;

    CODComponent* Clone() const override;
    int CanInsertVertex() override { return 1; }
    int CanDeleteVertex() override { return GetVertexCount() > 2; }
    // The closed outline of the vertices (parent coordinates) and the decorations there.
    void GetShapeRegion(CODRgn& rgn) const override;
    // The segments of the drawing points and the decorations there.
    void BuildRegion(CODRgn& rgn) override;
    // Record: schema 1, the tail and head decorations as objects (or null), then the point part.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
    // Default line properties and the name "Line".
    BOOL FinishLine();
    // The padding rectangle from the properties 330-333 (0 for each one missing).
    CRect GetPadding();
    // Sets the decoration's two points from points[from] and points[end] and adds its region.
    static void AddEndpointRegion(CODEndpoint* pEndpoint, const POINT& ptFrom, const POINT& ptEnd, CODRgn& rgn);

    CODEndpoint* m_pTailEndpoint = nullptr;
    CODEndpoint* m_pHeadEndpoint = nullptr;
};
