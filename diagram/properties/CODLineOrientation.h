#pragma once
// Where a label sits along a link (property 260): the point at PercentAlong of the link's line,
// moved Distance away from it, with the label's Anchor handle (0..8) on that point.
// Sub-properties 1 PercentAlong, 2 Anchor (variant path only), 3 Distance.
#include "diagram/properties/CODCompositeProperty.h"

class CODLineOrientation : public CODCompositeProperty<CODLineOrientation, CPropertyAccessor<CODLineOrientation>> {
    DECLARE_SERIAL(CODLineOrientation)
    friend class CODCompositeProperty<CODLineOrientation, CPropertyAccessor<CODLineOrientation>>;

public:
    enum { kSubCount = 3 };

    explicit CODLineOrientation(int nId = 260);
    CODLineOrientation(const CODLineOrientation& other);
    // Takes the three values; the id stays.
    CODLineOrientation& operator=(const CODLineOrientation& other);

    static PropertyMap& GetClassPropertyMap();

    int GetPercentAlong() const { return m_nPercentAlong; }
    int GetAnchor() const { return m_nAnchor; }
    int GetDistance() const { return m_nDistance; }
    void SetPercentAlong(int nPercent) { m_nPercentAlong = nPercent; }
    // 0 to 8; other values are ignored.
    void SetAnchor(int nAnchor);
    void SetDistance(int nDistance) { m_nDistance = nDistance; }

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODLineOrientation(*this); }
    // Takes all three values whatever the mask.
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

private:
    static std::span<const SubProperty> SubProperties();

    int m_nPercentAlong = 50;
    int m_nAnchor = 8;
    int m_nDistance = 0;
};
