#pragma once
// A connection point of a symbol: a point component of one vertex, listed by its owner (not a child
// of it). Its location is the vertex through its own transform and the owner's composite transform.
// A port whose bool property 80 is FALSE is passed over by port searches; Visible (380) hides it.
//
// The owner is not counted: the owner clears it when the port leaves its lists, so it never dangles.
#include "diagram/components/shapes/CODPointComponent.h"

class CODSymbolComponent;

class CODPortComponent : public CODPointComponent {
    DECLARE_SERIAL(CODPortComponent)

public:
    // One vertex at (0, 0), outline flag 0.
    explicit CODPortComponent(CODSymbolComponent* pOwner = nullptr);
    // The point values and the outline flag; no owner until a symbol adds the copy.
    CODPortComponent(const CODPortComponent& src);
    CODPortComponent& operator=(const CODPortComponent& src);

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    CODSymbolComponent* GetOwner() const { return m_pOwner; }
    void SetOwner(CODSymbolComponent* pOwner) { m_pOwner = pOwner; }
    // 1: a link ending here ends on the outline of the owner's body instead (a symbol's centre port).
    int GetOutlineFlag() const { return m_nOutline; }
    void SetOutlineFlag(int nOutline) { m_nOutline = nOutline; }
    // Property 80: FALSE keeps the port out of port searches; TRUE when the port has none.
    BOOL IsPortEnabled();
    void EnablePort(BOOL bEnable);

    // The owner's answer; FALSE without an owner.
    BOOL CanConnectTo(CODPortComponent* pOther);
    // Model coordinates, rounded.
    CPoint GetLocation() const;
    // Stores the point as the vertex and recomputes the region (inside a region computation of the
    // owner, only this port's).
    void SetLocation(const CPoint& pt);
    // The bounds grown by the tolerance contain the point.
    BOOL HitTest(const CPoint& pt, int nTolerance) const;
    // Placed at the point, not to be rotated or scaled, named "Port".
    BOOL Create(const CPoint& pt);
    // A copy added to the symbol and placed at the point (model coordinates): the port that making a
    // new one with the same values there gives, without building its properties again. The symbol
    // holds the reference.
    CODPortComponent* CopyTo(CODSymbolComponent* pOwner, const CPoint& pt) const;

    // The transform that maps the vertex to model coordinates: the owner's composite, then the own.
    void GetLocationTransform(CODTransform& transform) const;
    // A port owned by a symbol but not in a tree computes its region through its owner's transforms.
    const CODRgn& UpdateRegion(BOOL bNotify = TRUE) override;
    // No sizing handles.
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    // A plain port draws nothing.
    void DrawContents(CDC* pDC) override;
    CODComponent* Clone() const override;
    // Record: schema 1, the outline flag, then the point part. The owner is not written.
    void Serialize(CArchive& ar) override;

    // Stores the point as the vertex and leaves the region as it is: for an owner that places many
    // ports and builds their regions with its own right after.
    void PlaceVertex(const CPoint& pt);

private:
    void RegisterProperties();

    CODSymbolComponent* m_pOwner = nullptr;
    int m_nOutline = 0;
};
