#pragma once
// An axis-aligned rectangle of four corner vertices in local coordinates: 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left. Dragging a corner moves its two sides.
#include "diagram/components/shapes/CODPointComponent.h"

class CODRectComponent : public CODPointComponent {
    DECLARE_SERIAL(CODRectComponent)

public:
    CODRectComponent();
    CODRectComponent(const CODRectComponent& src);
    CODRectComponent& operator=(const CODRectComponent& src) = default;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // The four corners, default line and fill properties, named "Rectangle". FALSE when the name is
    // missing from the string table.
    BOOL Create(int left, int top, int right, int bottom);
    // The same corners and name without setting any property object (the caller sets its own).
    BOOL CreateWithoutProperties(int left, int top, int right, int bottom);

    // A status as for every box corner move (see OffsetBoxCorner).
    int OffsetVertex(int nIndex, int dx, int dy) override { return OffsetBoxCorner(nIndex, dx, dy); }
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;
    // Record: schema 1, then the point part.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
    void SetCorners(int left, int top, int right, int bottom);
};
