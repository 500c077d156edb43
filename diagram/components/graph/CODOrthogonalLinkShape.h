#pragma once
// The orthogonal link shape: its whole path is rebuilt of horizontal and vertical segments on every
// route, leaving each symbol in the main direction toward the other one (or through the side facing
// an ordinary port), and going around symbols that touch or overlap.
#include "diagram/components/graph/IODLinkShape.h"
#include "diagram/components/shapes/CODLineComponent.h"

class CODOrthogonalLinkShape : public CODLineComponent, public IODLinkShape {
    DECLARE_SERIAL(CODOrthogonalLinkShape)

public:
    // Orthogonal (280) set to 1.
    CODOrthogonalLinkShape();
    CODOrthogonalLinkShape(const CODOrthogonalLinkShape& src);

    // IODLinkShape, then the line's faces; no reference added.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return CODLineComponent::AddRef(); }
    ULONG Release() override { return CODLineComponent::Release(); }

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    CODComponent* GetComponent() override { return this; }
    CPoint GetStartPoint() override;
    CPoint GetEndPoint() override;
    BOOL Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort) override;
    // The path is rebuilt on every route: nothing to correct.
    BOOL MoveEnd(int, CODPortComponent*, CODPortComponent*) override { return FALSE; }

    CODComponent* Clone() const override;

private:
    void RegisterProperties();
    // The end's place and its direction, as the end's port asks for.
    void PlaceEnd(int nVertex, CODPortComponent* pPort, CPoint& direction, int nSpacing);
};
