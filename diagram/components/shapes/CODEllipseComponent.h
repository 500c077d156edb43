#pragma once
// An ellipse given by a rectangle and drawn as four Bezier arcs. Vertices 0 to 3 are the rectangle's
// corners in local coordinates (0 left-top, 1 right-top, 2 right-bottom, 3 left-bottom; only 0 and 2
// are read); the ellipse keeps 13 vertex slots, and the drawing points hold the 13 Bezier points of the
// outline in model coordinates, computed from the rectangle whenever it is drawn or measured. Its
// vertex handles are the middles of the four sides: dragging one moves that side.
#include "diagram/components/shapes/CODPointComponent.h"

class CODEllipseComponent : public CODPointComponent {
    DECLARE_SERIAL(CODEllipseComponent)

public:
    enum { kOutlinePoints = 13 };

    CODEllipseComponent();
    CODEllipseComponent(const CODEllipseComponent& src);
    CODEllipseComponent& operator=(const CODEllipseComponent& src) = default;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // The rectangle's corners, default line and fill properties, named "Ellipse". FALSE when the name
    // is missing from the string table.
    BOOL Create(int left, int top, int right, int bottom);
    // Vertices 0 to 3 become the rectangle's corners.
    void SetRect(const RECT& rc);
    // The outline's 13 Bezier points for the rectangle: four quarter arcs from the lower right diagonal,
    // each touching the middle of one side.
    static void GetBezierPoints(const RECT& rc, float* px, float* py);
    // The outline points mapped through the top of the thread's transform stack into the drawing points.
    // Nothing without a rectangle and 13 slots (only a damaged record lacks them).
    void ComputeDrawingPoints();

    void PrepareDC(CDC* pDC) override;
    // The outline as a stroked and filled path (on a metafile its flattened polygon).
    void DrawContents(CDC* pDC) override;
    void BuildRegion(CODRgn& rgn) override;
    void GetShapeRegion(CODRgn& rgn) const override;
    // With bVertices the middles of the top, right, bottom and left sides of the outline, in model
    // coordinates; else the eight sizing handles.
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    // Indexes 0 to 3 move the top, right, bottom and left side; a side dragged onto the opposite one,
    // or any other index, is refused with 3.
    int OffsetVertex(int nIndex, int dx, int dy) override;
    CODComponent* Clone() const override;
    // Record: schema 2, then the point part with the 13 vertices. Older records held the outline points
    // themselves; the rectangle is then taken from them.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
    bool HasOutline() const { return VertexCount() >= kOutlinePoints; }
    // The rectangle from vertex 0 to vertex 2, sides in order.
    CRect GetRect() const;
    // The bounding box of the flattened outline (local coordinates); the rectangle up to rounding.
    CRect GetOutlineBox() const;
};
