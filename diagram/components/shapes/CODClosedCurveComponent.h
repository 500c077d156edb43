#pragma once
// A curve closed from its last vertex back to the first, stroked and filled.
#include "diagram/components/shapes/CODCurveComponent.h"

class CODClosedCurveComponent : public CODCurveComponent {
    DECLARE_SERIAL(CODClosedCurveComponent)

public:
    CODClosedCurveComponent();
    CODClosedCurveComponent(const CODClosedCurveComponent& src);
    CODClosedCurveComponent& operator=(const CODClosedCurveComponent& src) = default;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // As the curve's, with default fill properties, named "Closed Curve". FALSE when the curve could not
    // be made or named (it is still usable).
    BOOL Create(const POINT* pPoints, int nCount);
    BOOL CreateFromArray(const CODPointArray& points);

    // The curve (or on a metafile its flattened outline) as one path, closed by a straight line when
    // its ends differ, stroked and filled.
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;
    void GetShapeRegion(CODRgn& rgn) const override;
    void BuildRegion(CODRgn& rgn) override;
    // Record: schema 1, then the curve's record.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
};
