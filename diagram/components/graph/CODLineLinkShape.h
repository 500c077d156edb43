#pragma once
// The straight link shape: it keeps the vertices it was given and only puts its two ends on the ports
// (or, for a port with the outline flag, on the outline of the port's symbol, a spacing away). A
// two-vertex shape is a straight connector.
#include "diagram/components/graph/IODLinkShape.h"
#include "diagram/components/shapes/CODLineComponent.h"

class CODLineLinkShape : public CODLineComponent, public IODLinkShape {
    DECLARE_SERIAL(CODLineLinkShape)

public:
    CODLineLinkShape();
    // The line's values (vertices, decorations, properties): a plain line of an older chart becomes a
    // link shape.
    explicit CODLineLinkShape(const CODLineComponent& line);
    CODLineLinkShape(const CODLineLinkShape& src);

    // IODLinkShape, then the line's faces; no reference added.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return CODLineComponent::AddRef(); }
    ULONG Release() override { return CODLineComponent::Release(); }

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    CODComponent* GetComponent() override { return this; }
    CPoint GetStartPoint() override;
    CPoint GetEndPoint() override;
    // The end vertices on the ports; the interior vertices stay.
    BOOL Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort) override;
    // After the vertex next to an end moved, that end aims at it again from the outline.
    BOOL MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort) override;

    CODComponent* Clone() const override;

private:
    void RegisterProperties();
};
