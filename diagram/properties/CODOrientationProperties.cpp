/*
 * Holds a handle number and two signed offsets, and carries them through storage, copying,
 * comparison and hashing. One table describes the three values, and the composite base's helpers
 * do the copying, comparing and hashing once the class is known to match. The real logic is in
 * Serialize, which turns the distances of older records into offsets, with left and up negative.
 */
#include "diagram/properties/CODOrientationProperties.h"
#include "platform/base/CArchive.h"
#include <climits>
#include <functional>

IMPLEMENT_SERIAL(CODOrientationProperties, CODProperty, VERSIONABLE_SCHEMA | 2)

namespace {
typedef CPropertyAccessor<CODOrientationProperties> Accessor;
typedef CODOrientationProperties Orientation;
constexpr int kLastHandle = 8;

// The opposite offset; the least int (only a damaged file holds it) has none and becomes the greatest.
int Opposite(int n) { return n == INT_MIN ? INT_MAX : -n; }
}

CODOrientationProperties::CODOrientationProperties(int nId) : CODCompositeProperty(nId) { }

CODOrientationProperties::CODOrientationProperties(const CODOrientationProperties& other)
    : CODCompositeProperty(other)
    , m_nControlPoint(other.m_nControlPoint)
    , m_nHorzSpacing(other.m_nHorzSpacing)
    , m_nVertSpacing(other.m_nVertSpacing)
{
}

CODOrientationProperties& CODOrientationProperties::operator=(const CODOrientationProperties& other)
{
    // Plain ints copy onto themselves without harm, so no test for self-assignment is needed.
    m_nControlPoint = other.m_nControlPoint;
    m_nHorzSpacing = other.m_nHorzSpacing;
    m_nVertSpacing = other.m_nVertSpacing;
    return *this;
}

PropertyMap& CODOrientationProperties::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

std::span<const CODOrientationProperties::SubProperty> CODOrientationProperties::SubProperties()
{
    // Both spacings carry the same mask bit, so a mask cannot choose one of them alone.
    static const SubProperty table[] = {
        { 1, 22186, 22187, Accessor(&Orientation::GetControlPoint, &Orientation::SetControlPoint), VT_INT,
            OD_PROPFLAG_CHOICE, SubMember(&Orientation::m_nControlPoint, SubUntyped), MaskControlPoint },
        { 2, 22188, 22189, Accessor(&Orientation::GetHorzSpacing, &Orientation::SetHorzSpacing), VT_INT,
            OD_PROPFLAG_VALUE, &Orientation::m_nHorzSpacing, MaskSpacing },
        { 3, 22190, 22191, Accessor(&Orientation::GetVertSpacing, &Orientation::SetVertSpacing), VT_INT,
            OD_PROPFLAG_VALUE, &Orientation::m_nVertSpacing, MaskSpacing },
    };
    return table;
}

void CODOrientationProperties::SetControlPoint(int nControlPoint)
{
    if (nControlPoint >= 0 && nControlPoint <= kLastHandle)
        m_nControlPoint = nControlPoint;
}

void CODOrientationProperties::Serialize(CArchive& ar)
{
    CODProperty::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(2) << m_nControlPoint << m_nHorzSpacing << m_nVertSpacing;
        return;
    }
    DWORD schema = 0;
    ar >> schema >> m_nControlPoint >> m_nHorzSpacing >> m_nVertSpacing;
    // Records of schema 2 hold signed offsets already; converting them again would flip their
    // signs.
    if (schema >= 2)
        return;
    // Older records keep the spacings as distances away from the owner: turn them into the
    // signed offsets of the control point's side.
    switch (m_nControlPoint) {
    // Top left: distances 5 and 3 become -5 and -3.
    case 0:
        m_nHorzSpacing = Opposite(m_nHorzSpacing);
        m_nVertSpacing = Opposite(m_nVertSpacing);
        break;
    // Top middle: no horizontal side, so 5 and 3 become 0 and -3.
    case 1:
        m_nHorzSpacing = 0;
        m_nVertSpacing = Opposite(m_nVertSpacing);
        break;
    // Top right: right is already positive, so 5 and 3 become 5 and -3.
    case 2:
        m_nVertSpacing = Opposite(m_nVertSpacing);
        break;
    // Right middle: only the horizontal distance counts, and it keeps its sign.
    case 3:
        m_nVertSpacing = 0;
        break;
    // Bottom middle: only the vertical distance counts, and down is positive.
    case 5:
        m_nHorzSpacing = 0;
        break;
    // Bottom left: 5 and 3 become -5 and 3.
    case 6:
        m_nHorzSpacing = Opposite(m_nHorzSpacing);
        break;
    // Left middle: 5 and 3 become -5 and 0.
    case 7:
        m_nHorzSpacing = Opposite(m_nHorzSpacing);
        m_nVertSpacing = 0;
        break;
    // The centre has no side to move away from, so both distances are dropped.
    case 8:
        m_nHorzSpacing = 0;
        m_nVertSpacing = 0;
        break;
    default: // 4, and values only a damaged file holds
        // At the bottom right both distances already have the right sign.
        break;
    }
}

void CODOrientationProperties::AssignFrom(const CODProperty* pProp, DWORD dwMask)
{
    // Null and objects of another class fail this test, so the cast is reached only for a matching
    // object.
    if (IsSameClass(pProp))
        AssignSubValues(*static_cast<const CODOrientationProperties*>(pProp), dwMask);
}

BOOL CODOrientationProperties::IsEqual(const CODProperty* pProp) const
{
    return CODProperty::IsEqual(pProp) && SubValuesEqual(*static_cast<const CODOrientationProperties*>(pProp));
}

size_t CODOrientationProperties::GetHashKey() const { return HashSubValues(CODProperty::GetHashKey()); }
