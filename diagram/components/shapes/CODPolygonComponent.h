#pragma once
// A closed polygon: the vertices in order, the outline closing from the last back to the first.
#include "diagram/components/shapes/CODPointComponent.h"

class CODPolygonComponent : public CODPointComponent {
    DECLARE_SERIAL(CODPolygonComponent)

public:
    CODPolygonComponent();
    CODPolygonComponent(const CODPolygonComponent& src);
    CODPolygonComponent& operator=(const CODPolygonComponent& src) = default;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // The points, default line and fill properties, named "Polygon". FALSE when the name is missing
    // from the string table.
    BOOL Create(const POINT* pPoints, int nCount);
    BOOL CreateFromArray(const CODPointArray& points);

    int CanInsertVertex() override { return 1; }
    int CanDeleteVertex() override { return GetVertexCount() > 3; }
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;
    // Record: schema 1, then the point part.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
};
