#pragma once
// Where a label sits around the bounds of its owner (property 60, "Orientation"): the handle of
// the bounds it is aligned to (0..7 clockwise from the top-left corner, 8 the centre) and two
// spacings added to its position. Sub-properties 1 ControlPoint (variant path only),
// 2 HorzSpacing, 3 VertSpacing.
#include "diagram/properties/CODCompositeProperty.h"

class CODOrientationProperties
    : public CODCompositeProperty<CODOrientationProperties, CPropertyAccessor<CODOrientationProperties>> {
    DECLARE_SERIAL(CODOrientationProperties)
    friend class CODCompositeProperty<CODOrientationProperties, CPropertyAccessor<CODOrientationProperties>>;

public:
    enum { kSubCount = 3 };
    // Mask bits of AssignFrom.
    enum { MaskControlPoint = 0x1, MaskSpacing = 0x2 };

    explicit CODOrientationProperties(int nId = 60);
    CODOrientationProperties(const CODOrientationProperties& other);
    // Takes the three values; the id stays.
    CODOrientationProperties& operator=(const CODOrientationProperties& other);

    static PropertyMap& GetClassPropertyMap();

    int GetControlPoint() const { return m_nControlPoint; }
    int GetHorzSpacing() const { return m_nHorzSpacing; }
    int GetVertSpacing() const { return m_nVertSpacing; }
    // 0 to 8; other values are ignored.
    void SetControlPoint(int nControlPoint);
    void SetHorzSpacing(int nSpacing) { m_nHorzSpacing = nSpacing; }
    void SetVertSpacing(int nSpacing) { m_nVertSpacing = nSpacing; }

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODOrientationProperties(*this); }
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

private:
    static std::span<const SubProperty> SubProperties();

    int m_nControlPoint = 8;
    int m_nHorzSpacing = 0;
    int m_nVertSpacing = 0;
};
