#pragma once
// The double line as the shape of a link between two ports: drawn as two strokes, laid out as the
// straight link shape lays itself out (its ends on the ports, or on a symbol's outline a spacing away,
// its inner vertices kept). The British descendant chart draws its marriage links with it.
#include "charts/components/CDoubleLineComp.h"
#include "diagram/components/graph/IODLinkShape.h"

class CDoubleLineLinkShape : public CDoubleLineComp, public IODLinkShape {
    DECLARE_SERIAL(CDoubleLineLinkShape)

public:
    CDoubleLineLinkShape();
    CDoubleLineLinkShape(const CDoubleLineLinkShape& src);

    // IODLinkShape, then the line's faces; no reference added.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return CDoubleLineComp::AddRef(); }
    ULONG Release() override { return CDoubleLineComp::Release(); }

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    CODComponent* GetComponent() override { return this; }
    CPoint GetStartPoint() override;
    CPoint GetEndPoint() override;
    BOOL Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort) override;
    BOOL MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort) override;

    CODComponent* Clone() const override;

private:
    void RegisterProperties();
};
