#pragma once
// An open curve of cubic Bezier segments that share their end points: the vertices p0 p1 p2 p3, then
// p3 p4 p5 p6 and so on. Its region is the flattened curve, so that hit tests follow it.
#include "diagram/components/shapes/CODPointComponent.h"

class CODCurveComponent : public CODPointComponent {
    DECLARE_SERIAL(CODCurveComponent)

public:
    CODCurveComponent();
    CODCurveComponent(const CODCurveComponent& src);
    CODCurveComponent& operator=(const CODCurveComponent& src) = default;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // The whole segments of the points (3k + 1 of them; the rest are dropped), default line properties,
    // named "Curve". 1 to 3 points give a curve of one vertex that draws nothing. An empty list raises
    // CInvalidArgException. FALSE when the name is missing from the string table.
    BOOL Create(const POINT* pPoints, int nCount);
    BOOL CreateFromArray(const CODPointArray& points);

    int GetSegmentCount() const { return GetSegmentCount(VertexCount()); }
    static int GetSegmentCount(int nPoints) { return (nPoints - 1) / 3; }

    // Vertices are moved only; a curve keeps its segments.
    int CanInsertVertex() override { return 0; }
    int CanDeleteVertex() override { return 0; }
    // On a metafile the flattened curve (the region's pieces) as polygons, elsewhere the Bezier curve.
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;
    // The flattened curve through the vertices in parent coordinates.
    void GetShapeRegion(CODRgn& rgn) const override;
    void BuildRegion(CODRgn& rgn) override;
    // Record: schema 1, then the point part.
    void Serialize(CArchive& ar) override;

protected:
    // On a metafile each polygon of the region (so that a picture holds the flattened shape).
    bool DrawRegionPolygons(CDC* pDC);

private:
    void RegisterProperties();
};
