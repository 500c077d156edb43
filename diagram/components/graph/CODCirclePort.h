#pragma once
// A round port: drawn as a cross in a circle of its radius around the vertex, the radius in device
// units whatever the transforms. Every symbol has one as its centre port and every link two as its
// ends; free ports of the charts are round ports too.
#include "diagram/components/graph/CODPortComponent.h"

class CODCirclePort : public CODPortComponent {
    DECLARE_SERIAL(CODCirclePort)

public:
    // Radius 1.
    explicit CODCirclePort(CODSymbolComponent* pOwner = nullptr);
    CODCirclePort(const CODCirclePort& src);
    // The port values, the outline flag and the radius; the owner stays.
    CODCirclePort& operator=(const CODCirclePort& src);

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    int GetRadius() const { return m_nRadius; }
    // Recomputes the region and tells the parent.
    void SetRadius(int nRadius);
    // At (x, y) in model coordinates with the radius, hollow, named "Port".
    BOOL Create(int x, int y, int nRadius);

    // The base, then a transparent fill: a round port is always drawn hollow.
    void ApplyProperties(const CODPropertySet* pProps) override;
    void DrawContents(CDC* pDC) override;
    // The square of side 2 * radius around the vertex.
    void BuildRegion(CODRgn& rgn) override;
    CODComponent* Clone() const override;
    // Record: schema 1, the radius, then the port part.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();

    int m_nRadius = 1;
};
